// The load commands: nodal forces and moments, edge pressures, their deletion and queries.
#include "input/commands/loads.h"

#include "common/fixed_format.h"
#include "input/commands/display_options.h"
#include "input/commands/view.h"
#include "input/editing/model_edits.h"
#include "input/screen/drawing.h"
#include "input/screen/model_steps.h"
#include "input/screen/picking.h"
#include "input/screen/prompts.h"
#include "toolkit/interaction/input_line.h"

namespace kova::input {
namespace {

const std::string kDetectNode = "DETECT NODE";
const std::string kDetectEdge = "DETECT ELEMENT EDGE";
const std::string kNotSolidToHavePressure = "ELEMENT MUST BE 2-D SOLID TO HAVE PRESSURE LOADING";

bool solid(const ModelStore& m) {
  return IsQuadrilateralType(m.ElementType);
}

// A force value: an empty answer stands for 0.
double askForce(InputState& state, const std::string& question) {
  return AskReal(state, question).value_or(0.0);
}

// Whether a node's force has arrows: the node defined and FX or FY not 0 (a moment alone has
// none). The force commands draw and erase them whatever the display switches and the
// autoscale window say, which only the redraw follows.
bool hasArrows(const ModelStore& m, int node) {
  const Triple& f = m.NodeForce[node];
  return m.NodeDefined[node] && (f.x != 0 || f.y != 0);
}

// The arrows of every node with a force, in one colour table entry.
void drawAllForces(InputState& state, int entry) {
  SetDrawingViewport(state);
  for (int k = 1; k <= state.model.MaxNode; ++k) {
    if (hasArrows(state.model, k)) DrawForce(state, k, entry);
  }
  SetScreenViewport(state);
}

// One node's arrows, if it has any.
void drawForce(InputState& state, int node, int entry) {
  if (!hasArrows(state.model, node)) return;
  SetDrawingViewport(state);
  DrawForce(state, node, entry);
  SetScreenViewport(state);
}

void drawPressure(InputState& state, int edge, int entry) {
  SetDrawingViewport(state);
  DrawPressure(state, edge, entry);
  SetScreenViewport(state);
}

// Builds the boundary edge list when the elements changed since it was made. False when the
// mesh has more free sides than the list holds (the old list stays, and stays stale).
bool ensureEdgeList(InputState& state) {
  ModelStore& m = state.model;
  if (!m.EdgesStale) return true;
  const std::string wait = "COMPUTING LIST OF ELEMENT EDGES - Please wait";
  WritePrompt(state, wait);
  const EdgeRebuild rebuild = RebuildEdgeList(m);
  ErasePrompt(state, wait);
  if (rebuild.refused) {
    ShowMessage(state.ui, "MORE THAN 250 FREE ELEMENT EDGES (" + std::to_string(rebuild.freeSides) +
                              ") - EDGE LIST NOT BUILT");
    return false;
  }
  if (rebuild.pressuresRemoved > 0) {
    ShowMessage(state.ui, std::to_string(rebuild.pressuresRemoved) +
                              " PRESSURE LOAD(S) REMOVED - EDGE NO LONGER FREE");
    Redraw(state);
    RecordStep(state, std::to_string(rebuild.pressuresRemoved) + " PRESSURE LOAD(S) REMOVED");
  }
  return true;
}

// An edge by its two nodes, as the undo steps name it: "3-4".
std::string edgeName(const ModelStore& m, int edge) {
  return std::to_string(m.Edges[edge].Node1) + "-" + std::to_string(m.Edges[edge].Node2);
}

// An edge or a node picked: false when the user backed out or missed (the miss with its
// message).
bool detectEdge(InputState& state, int& edge) {
  return DetectFound(state, kDetectEdge, PickEdge, kNoEdgeDetected, edge);
}

bool detectNode(InputState& state, int& node) {
  return DetectFound(state, kDetectNode, PickNode, kNoNodeDetected, node);
}

}  // namespace

const InputMenu kLoadsMenu{9,
                           {{1, "F1 NODE FORCE", ApplyNodeForce},
                            {2, "F2 PRESSURE  ", ApplyPressure},
                            {4, "F4 DELET FORC", DeleteNodeForce},
                            {5, "F5 DELET PRES", DeletePressure},
                            {6, "F6 QUERY FORC", QueryNodeForce},
                            {7, "F7 QUERY PRES", QueryPressure},
                            {8, "F8 VIEW OPTS ", ViewOptionsMenu},
                            {9, "F9 DSPLY OPTS", DisplayOptionsMenu},
                            {10, "F10 PREV MENU"}}};

void LoadsMenu(InputState& state) {
  RunMenu(state.ui, kLoadsMenu, state);
}

void ApplyNodeForce(InputState& state) {
  ModelStore& m = state.model;
  Triple force;
  force.x = askForce(state, "ENTER X FORCE = ");
  force.y = askForce(state, "ENTER Y FORCE = ");
  if (m.ElementType == ElementType::kBeam) force.z = askForce(state, "ENTER Z MOMENT = ");
  if (force.x == 0 && force.y == 0 && force.z == 0) return;
  const double scale = NewForceScale(m, force.x, force.y);
  if (scale != m.ForceScale) {
    drawAllForces(state, kBackground);
    m.ForceScale = scale;
    drawAllForces(state, kLoadColour);
  }
  for (int node = 0; detectNode(state, node);) {
    drawForce(state, node, kBackground);  // the arrow of the force it replaces
    ApplyForce(m, node, force);
    drawForce(state, node, kLoadColour);
    RecordStep(state, "FORCE SET ON NODE " + std::to_string(node));
  }
}

void ApplyPressure(InputState& state) {
  ModelStore& m = state.model;
  if (!solid(m)) {
    ShowMessage(state.ui, "ELEMENT MUST BE 2-D SOLID FOR PRESSURE LOADING");
    return;
  }
  if (!ensureEdgeList(state)) return;
  const auto pressure = AskReal(state, "ENTER ELEMENT EDGE PRESSURE = ");
  if (!pressure) return;
  for (int edge = 0; detectEdge(state, edge);) {
    if (!ApplyEdgePressure(m, edge, *pressure)) {
      ShowMessage(state.ui, "DETECTED EDGE ALREADY HAS A PRESSURE LOAD - PICK AGAIN");
      continue;
    }
    drawPressure(state, edge, kLoadColour);
    RecordStep(state, "PRESSURE SET ON EDGE " + edgeName(m, edge));
  }
}

void DeleteNodeForce(InputState& state) {
  for (int node = 0; detectNode(state, node);) {
    drawForce(state, node, kBackground);
    RemoveForce(state.model, node);
    RecordStep(state, "FORCE REMOVED FROM NODE " + std::to_string(node));
  }
}

void DeletePressure(InputState& state) {
  ModelStore& m = state.model;
  if (!solid(m)) {
    ShowMessage(state.ui, kNotSolidToHavePressure);
    return;
  }
  ensureEdgeList(state);
  for (int edge = 0; detectEdge(state, edge);) {
    if (m.EdgePressure[edge] != 0) drawPressure(state, edge, kBackground);
    RemoveEdgePressure(m, edge);
    RecordStep(state, "PRESSURE REMOVED FROM EDGE " + edgeName(m, edge));
  }
}

void QueryNodeForce(InputState& state) {
  const ModelStore& m = state.model;
  for (int node = 0; detectNode(state, node);) {
    const Triple& f = m.NodeForce[node];
    std::vector<QueryLine> lines = {{DesignY(state, 280), "N0DE # " + FormatInteger(node, 4)},
                                    {DesignY(state, 300), "Fx= " + FormatFixedAtLeast(f.x, 8, 3)},
                                    {DesignY(state, 320), "Fy= " + FormatFixedAtLeast(f.y, 8, 3)}};
    if (m.ElementType == ElementType::kBeam) {
      lines.push_back({DesignY(state, 340), "Mz= " + FormatFixedAtLeast(f.z, 8, 3)});
    }
    ShowQuery(state, lines);
  }
}

void QueryPressure(InputState& state) {
  const ModelStore& m = state.model;
  if (!solid(m)) {
    ShowMessage(state.ui, kNotSolidToHavePressure);
    return;
  }
  ensureEdgeList(state);
  for (int edge = 0; detectEdge(state, edge);) {
    const Edge& e = m.Edges[edge];
    ShowQuery(state,
              {{DesignY(state, 280), "EDGE N0DES "},
               {DesignY(state, 300),
                "  " + FormatInteger(e.Node1, 3) + " to " + FormatInteger(e.Node2, 3)},
               {DesignY(state, 320), "Pres=" + FormatFixedAtLeast(m.EdgePressure[edge], 8, 1)}});
  }
}

}  // namespace kova::input
