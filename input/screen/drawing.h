// The model drawing of kovaip: the redraw and the symbols of every entity.
//
// The symbol functions draw in the given colour table entry (entry 0 erases) and expect the
// viewport to be the drawing area; Redraw sets it and sets the whole screen back afterwards.
#pragma once

#include "input/editing/arc_construction.h"
#include "input/screen/input_state.h"

namespace kova::input {

// Clears the drawing area, draws every entity whose switch is on, then runs UpdateStatus.
void Redraw(InputState& state);

void DrawPoint(InputState& state, int point, int entry);
void DrawLine(InputState& state, int line, int entry);
void DrawArc(InputState& state, int arc, int entry);
void DrawNode(InputState& state, int node, int entry);
void DrawElement(InputState& state, int element, int entry);
void DrawNodeNumber(InputState& state, int node, int entry);
void DrawElementNumber(InputState& state, int element, int entry);
// The restraint symbols of a node's RestraintCode.
void DrawRestraint(InputState& state, int node, int entry);
// The force arrows of a node's FX and FY, and the moment symbol of a beam model's MZ.
void DrawForce(InputState& state, int node, int entry);
void DrawPressure(InputState& state, int edge, int entry);

// Where an element's number is written: the midpoint of NodeI and NodeJ for two-node types
// (and while no type is chosen), the mean of the four node entries for the 2-D types.
void ElementReference(const ModelStore& model, int element, double& x, double& y);

}  // namespace kova::input
