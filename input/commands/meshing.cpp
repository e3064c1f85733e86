// GENMESH: the dialogue of automatic 2-D mesh generation. The grid work itself (placement,
// fill, smoothing, numbering) is in mesh_grid; this file prompts, picks, labels and previews.
#include "input/commands/meshing.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "input/commands/type_and_materials.h"
#include "input/editing/geometry_edits.h"
#include "input/editing/mesh_grid.h"
#include "input/screen/drawing.h"
#include "input/screen/model_steps.h"
#include "input/screen/picking.h"
#include "input/screen/prompts.h"
#include "input/screen/screen_frame.h"
#include "toolkit/interaction/answers.h"
#include "toolkit/interaction/input_line.h"
#include "toolkit/interaction/parsers.h"

namespace kova::input {
namespace {

constexpr const char* kMoreIterations = "MORE MESH ITERATION (Y OR N)# ";
constexpr const char* kOkToKeep = "OK TO KEEP (Y OR N)# ";

bool validPoint(int point) {
  return point >= 1 && point <= kMaxPoints;
}

// A curve of the boundary as the walk uses it: line +k or arc -k of PickLineOrArc.
struct Curve {
  bool isLine = true;
  int number = 0;
  int start = 0, end = 0;  // point numbers, in the stored sense
};

Curve curveOf(const ModelStore& m, int picked) {
  Curve c;
  c.isLine = picked > 0;
  c.number = std::abs(picked);
  if (c.isLine) {
    c.start = m.Lines[c.number].StartPoint;
    c.end = m.Lines[c.number].EndPoint;
  } else {
    c.start = m.Arcs[c.number].StartPoint;
    c.end = m.Arcs[c.number].EndPoint;
  }
  return c;
}

// The node positions of n elements along a curve, from its start point to its end point.
CurveNodes nodesOf(const ModelStore& m, const Curve& c, int n) {
  const Point& s = m.Points[c.start];
  const Point& e = m.Points[c.end];
  if (c.isLine) return LineNodes(s.x, s.y, e.x, e.y, n);
  const Arc& a = m.Arcs[c.number];
  const Point& centre = m.Points[validPoint(a.CenterPoint) ? a.CenterPoint : 0];
  const ArcGeometry& g = m.ArcGeom[c.number];
  return ArcNodes(s.x, s.y, e.x, e.y, centre.x, centre.y, g.radius, g.angle, n);
}

// Where a curve's label goes: the midpoint of a line, the mid point of an arc.
void labelPosition(const ModelStore& m, const Curve& c, double& x, double& y) {
  if (c.isLine) {
    x = (m.Points[c.start].x + m.Points[c.end].x) / 2;
    y = (m.Points[c.start].y + m.Points[c.end].y) / 2;
    return;
  }
  const int mid = m.Arcs[c.number].MidPoint;
  const Point& p = m.Points[validPoint(mid) ? mid : 0];
  x = p.x;
  y = p.y;
}

// The label n/d of a curve, justified left and bottom at its label position; entry 0 erases.
void drawLabel(InputState& state, const Curve& c, const std::string& text, int entry) {
  double x = 0, y = 0;
  labelPosition(state.model, c, x, y);
  std::int32_t sx = 0, sy = 0;
  state.ui.view.WorldToScreen(x, y, sx, sy);
  Platform& p = state.platform();
  SetDrawingViewport(state);
  state.colour(entry);
  p.settextjustify(kLeftText, kBottomText);
  p.outtextxy(sx, sy, text);
  p.settextjustify(kLeftText, kTopText);
  SetScreenViewport(state);
}

// A whole number from `lowest` to `highest`, asked until it is one; no value for an empty
// answer. The answer is read as one integer field: one that does not convert (an integer
// beyond -32768 to 32767 among them) gets the input error message, blanks alone read 0, and a
// value above or below the range gets its own message.
std::optional<int> askInRange(InputState& state, const char* question, int lowest, int highest,
                              const char* tooHigh, const char* tooLow) {
  for (;;) {
    const std::string answer = InputLine(state.ui, question);
    if (answer.empty()) return std::nullopt;
    const OneInteger typed = ParseOneInteger(answer);
    if (!typed.ok()) {
      ShowMessage(state.ui, InputErrorText(answer));
    } else if (typed.value > highest) {
      ShowMessage(state.ui, tooHigh);
    } else if (typed.value < lowest) {
      ShowMessage(state.ui, tooLow);
    } else {
      return typed.value;
    }
  }
}

std::optional<int> askElementCount(InputState& state) {
  return askInRange(state, "ENTER NUMBER OF ELEMENTS #", 1, kMaxCurveElements,
                    "NO. OF ELEMENTS EXCEEDS ALLOWABLE RANGE", "NO. OF ELEMENTS MUST BE POSITIVE");
}

std::optional<int> askDirection(InputState& state) {
  constexpr const char* kBadDirection = "DIRECTION MUST BE 1, 2, 3, OR 4";
  return askInRange(state, "ENTER DIRECTION #", kAlongPlusI, kAlongMinusJ, kBadDirection,
                    kBadDirection);
}

// The walk around the region from the start point until the user closes it (Enter at the
// pick). Every refusal leaves the grid and the current cell as they were.
void walkBoundary(InputState& state, MeshGrid& grid, int current) {
  ModelStore& m = state.model;
  for (;;) {
    const Pick pick = Detect(state, "DETECT LINE OR ARC", PickLineOrArc);
    if (pick.backedOut()) return;
    if (pick.entity == 0) {
      ShowMessage(state.ui, "NO LINE OR ARC DETECTED");
      continue;
    }
    Curve curve = curveOf(m, pick.entity);
    if (curve.start != current && curve.end == current) {
      if (curve.isLine) {
        ReverseLine(m, curve.number);
      } else {
        ReverseArc(m, curve.number);
      }
      RecordStep(state, (curve.isLine ? "LINE " : "ARC ") + std::to_string(curve.number) +
                            " TURNED ROUND");
      curve = curveOf(m, pick.entity);
    }
    if (curve.start != current || !validPoint(curve.end)) {
      ShowMessage(state.ui, kGridMessageText[kNotConnected]);
      continue;
    }
    // The current point moves to the curve's end while its numbers are asked; an empty
    // answer puts it back at the start.
    const std::optional<int> n = askElementCount(state);
    if (!n) continue;
    const std::optional<int> d = askDirection(state);
    if (!d) {
      ShowMessage(state.ui, "NO DIRECTION INPUT - RESTART WITH LINE OR ARC DETECTION");
      continue;
    }
    const std::string label = std::to_string(*n) + "/" + std::to_string(*d);
    drawLabel(state, curve, label, kTextColour);
    const GridMessage refusal = PlaceCurve(grid, nodesOf(m, curve, *n), *d);
    if (refusal != kGridOk) {
      ShowMessage(state.ui, kGridMessageText[refusal]);
      drawLabel(state, curve, label, kBackground);
      continue;
    }
    current = curve.end;
  }
}

// "MORE MESH ITERATION (Y OR N)# " until the answer begins with Y or N.
bool askMoreIterations(InputState& state) {
  for (;;) {
    const std::string answer = InputLine(state.ui, kMoreIterations);
    if (answer.empty()) continue;
    if (answer[0] == 'Y' || answer[0] == 'y') return true;
    if (answer[0] == 'N' || answer[0] == 'n') return false;
  }
}

}  // namespace

void ShowMeshPreview(InputState& state, const MeshPreview& mesh) {
  Platform& p = state.platform();
  const WorldView& view = state.ui.view;
  SetDrawingViewport(state);
  p.clearviewport();
  state.colour(kNodeColour);
  p.settextjustify(kCenterText, kCenterText);
  for (int n = 1; n <= mesh.nodeCount; ++n) {
    std::int32_t sx = 0, sy = 0;
    view.WorldToScreen(mesh.nodes[n].x, mesh.nodes[n].y, sx, sy);
    p.outtextxy(sx, sy, "*");
  }
  p.settextjustify(kLeftText, kTopText);
  state.colour(kElementColour);
  for (int e = 1; e <= mesh.elementCount; ++e) {
    const Element& el = mesh.elements[e];
    const Triple& first = mesh.nodes[el.NodeI];
    view.WorldMoveTo(p, first.x, first.y);
    for (int node : {el.NodeJ, el.NodeK, el.NodeL, el.NodeI}) {
      view.WorldLineTo(p, mesh.nodes[node].x, mesh.nodes[node].y);
    }
  }
  SetScreenViewport(state);
}

void GenerateMesh(InputState& state) {
  ModelStore& m = state.model;
  Ui& ui = state.ui;

  if (m.ElementType == ElementType::kNone) {
    SelectElementType(state);
    UpdateStatus(state);
  }
  if (m.ElementType == ElementType::kNone || m.ElementType == ElementType::kTruss ||
      m.ElementType == ElementType::kBeam) {
    ShowMessage(ui, kGridMessageText[kFourNodeRequired]);
    return;
  }
  if (m.MaterialCount > 1) {
    AskCurrentMaterial(state);
    if (m.CurrentMaterial == 0 || m.CurrentMaterial > m.MaterialCount) {
      ShowMessage(ui, "UNDEFINED MATERIAL");
      m.CurrentMaterial = 1;
    }
    UpdateStatus(state);
    RecordStep(state, "CURRENT MATERIAL SET TO " + std::to_string(m.CurrentMaterial));
  }

  const Pick start = Detect(state, "DETECT START POINT OF BOUNDARY DEFINITION", PickPoint);
  if (start.backedOut()) return;
  if (start.entity == kNothingPicked) {
    ShowMessage(ui, "NO POINT DETECTED");
    return;
  }
  ShowMessage(ui, "Define the mesh boundary by connecting lines and arcs CCW around the region. ");
  ShowMessage(ui, " When closed press the rgt mouse button or ENTER key at the DETECT LINE prompt");

  MeshGrid grid;
  walkBoundary(state, grid, start.entity);
  if (!grid.closed()) {
    ShowMessage(ui, kGridMessageText[kNotClosed]);
    Redraw(state);
    return;
  }
  FillInterior(grid);

  MeshPreview mesh;
  do {
    for (int sweep = 0; sweep < kSweepsPerRound; ++sweep) SmoothSweep(grid);
    const NumberingResult numbered = NumberMesh(grid, m.CurrentMaterial, mesh);
    if (numbered != NumberingResult::kNumbered) {
      ShowMessage(ui, numbered == NumberingResult::kTooManyNodes
                          ? "MAX ALLOWED # OF NODES EXCEEDED, REDO MESH"
                          : "MAX ALLOWED # OF ELEMENTS EXCEEDED, REDO MESH");
      Redraw(state);
      return;
    }
    ShowMeshPreview(state, mesh);
  } while (askMoreIterations(state));

  // Only a kept mesh touches the finite element model; discarding it leaves the model as it was.
  const bool kept = IsYes(AskUntilAnswered(ui, kOkToKeep));
  if (kept) ReplaceModelByMesh(m, mesh);
  Redraw(state);
  if (kept) RecordStep(state, "MESH KEPT");
}

}  // namespace kova::input
