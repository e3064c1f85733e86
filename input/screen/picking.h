// Picking an entity on the drawing: the seven pick operations and the pick marker.
//
// Each pick lets the user point with LocateCursor and returns the entity whose reference
// position is nearest to the place pointed at, closer than the pick radius (PickRadius). A
// successful pick marks the entity with the letter "o"; the mark stays until the next redraw.
#pragma once

#include <string>

#include "input/screen/input_state.h"
#include "toolkit/interaction/cursor.h"

namespace kova::input {

// The outcome of a pick: the key that ended LocateCursor (kSelectKey 32, or kFinishKey 13 when
// the user backs out) and the entity found. `entity` means something only when the key is 32;
// it is kNothingPicked (-1) when no candidate was near (PickLineOrArc gives 0 instead).
struct Pick {
  int key = 0;
  int entity = -1;
  bool found = false;  // a candidate was near
  bool backedOut() const { return key != kSelectKey; }
  bool missed() const { return !backedOut() && !found; }
};

inline constexpr int kNothingPicked = -1;

// How far from the place pointed at a candidate may lie: the width of the autoscale window. An
// autoscale of a column of nodes leaves that width 0, and one of an empty model makes it
// negative; the radius is then the window's height if that is positive, and otherwise the width
// of the view window, which is never below 0.01. So a radius is never 0 or negative.
double PickRadius(const ModelStore& model, const WorldView& view);

// Points 1 .. NextPoint - 1 whose Active is above 0, measured to the point.
Pick PickPoint(InputState& state);
// Lines 1 .. NextLine - 1 with Active 1, measured to the midpoint of their two points.
Pick PickLine(InputState& state);
// Arcs 1 .. NextArc - 1 with Active 1, measured to their mid point.
Pick PickArc(InputState& state);
// The lines, then the arcs: +k for line k, -k for arc k, 0 when none is near.
Pick PickLineOrArc(InputState& state);
// The defined nodes 1 .. MaxNode.
Pick PickNode(InputState& state);
// Elements 1 .. ElementCount, measured to ElementReference (the mean of the four node entries
// for the 2-D types, so a triangle's third node counts twice).
Pick PickElement(InputState& state);
// Entries 1 .. EdgeCount of the boundary edge list, measured to the midpoint of their nodes.
Pick PickEdge(InputState& state);

// The messages of the editing commands for a pick of a node, an element or an edge that found
// nothing.
inline constexpr const char* kNoNodeDetected = "NO NODE DETECTED";
inline constexpr const char* kNoElementDetected = "NO ELEMENT DETECTED";
inline constexpr const char* kNoEdgeDetected = "NO ELEMENT EDGE DETECTED";

// The calling pattern of every detect step: writes the prompt on the prompt line, picks, and
// erases the prompt again.
Pick Detect(InputState& state, const std::string& prompt, Pick (*pick)(InputState&));
// As Detect, and a pick that found nothing shows `miss` with ShowMessage.
Pick DetectOrMiss(InputState& state, const std::string& prompt, Pick (*pick)(InputState&),
                  const std::string& miss);
// A detect step of a command that goes on after a miss: false when the user backed out;
// otherwise `entity` is the entity picked, or kNothingPicked after a miss (message shown).
bool DetectStep(InputState& state, const std::string& prompt, Pick (*pick)(InputState&),
                const std::string& miss, int& entity);
// A detect step of a command that ends at a miss as at Enter: true only when an entity was
// picked, which is then in `entity`.
bool DetectFound(InputState& state, const std::string& prompt, Pick (*pick)(InputState&),
                 const std::string& miss, int& entity);

// The pick marker: "o" centred on a world position, in colour table entry 15.
void DrawPickMarker(InputState& state, double x, double y);

}  // namespace kova::input
