// The element commands of the element menu: define, generate a row, modify, delete, query.
#include "input/commands/elements.h"

#include <algorithm>

#include "common/fixed_format.h"
#include "input/commands/display_options.h"
#include "input/commands/type_and_materials.h"
#include "input/commands/view.h"
#include "input/editing/model_edits.h"
#include "input/screen/drawing.h"
#include "input/screen/model_steps.h"
#include "input/screen/picking.h"
#include "input/screen/prompts.h"
#include "input/screen/screen_frame.h"
#include "toolkit/interaction/answers.h"
#include "toolkit/interaction/input_line.h"

namespace kova::input {
namespace {

const std::string kDetectElement = "DETECT ELEMENT";
const std::string kSameAsNode1Or2 = "SAME AS NODE 1 OR NODE 2 - RESTART";
const char* const kNodePrompts[] = {"DETECT FIRST NODE", "DETECT SECOND NODE", "DETECT THIRD NODE",
                                    "DETECT FOURTH NODE"};

// A new element drawn over the picture, with its number when element labels are on.
void drawNewElement(InputState& state, int element) {
  // The element is drawn in the drawing viewport, and the screen viewport is put back before
  // returning, so that what the callers write next, such as the status, does not land in the
  // drawing's coordinates.
  SetDrawingViewport(state);
  DrawElement(state, element, kElementColour);
  if (state.model.LabelSwitch[kElementNumbers]) {
    DrawElementNumber(state, element, kElementColour);
  }
  SetScreenViewport(state);
}

// How many nodes the user picks for an element of the model's current type. With 2, the third and
// fourth entries of a caller's node array keep the zeros they started with.
int nodeCount(const ModelStore& m) {
  return IsQuadrilateralType(m.ElementType) ? 4 : 2;
}

// Packs picked node numbers in the order of picking. The explicit casts are needed because brace
// initialisation refuses to narrow an int. The last value is a plain 0, as no pick supplies it.
Element elementOf(const int (&nodes)[4]) {
  return {static_cast<std::int16_t>(nodes[0]), static_cast<std::int16_t>(nodes[1]),
          static_cast<std::int16_t>(nodes[2]), static_cast<std::int16_t>(nodes[3]), 0};
}

// The nodes of one element picked in order, with the checks of a definition. False when the
// user backed out; `complete` is false after a miss or a refused node (message shown).
bool pickDefinitionNodes(InputState& state, int (&nodes)[4], bool& complete) {
  // Cleared first, so that every early return below reports an unfinished element; only the end of
  // the loop sets it.
  complete = false;
  const int count = nodeCount(state.model);
  for (int k = 0; k < count; ++k) {
    int node = 0;
    if (!DetectStep(state, kNodePrompts[k], PickNode, kNoNodeDetected, node)) return false;
    // A miss gives up the whole element, not just this node: the caller starts again from the
    // first node.
    if (node == kNothingPicked) return true;
    if (k == 1 && node == nodes[0]) {
      ShowMessage(state.ui, "SAME NODE DETECTED - RESTART");
      return true;
    }
    // Node 4 is not compared with node 3, which is how a triangle is entered: picks 5, 6, 7, 7
    // pass, while 5, 6, 7, 5 are refused. The second message is therefore shown for the fourth
    // node only.
    if (k >= 2 && (node == nodes[0] || node == nodes[1])) {
      ShowMessage(state.ui, kSameAsNode1Or2);
      if (k == 3) ShowMessage(state.ui, "IT MAY BE THE SAME AS NODE 3 TO FORM A TRIANGLE ELEMENT");
      return true;
    }
    nodes[k] = node;
  }
  complete = true;
  return true;
}

}  // namespace

const InputMenu kElementMenu{9,
                             {{1, "F1 SELEC MATL", SelectCurrentMaterial},
                              {2, "F2 DEFINE    ", DefineElements},
                              {3, "F3 GEN ROW   ", GenerateElementRow},
                              {4, "F4 MODIFY    ", ElementModifyMenu},
                              {5, "F5 DELETE    ", DeleteElements},
                              {6, "F6 QUERY     ", QueryElements},
                              {8, "F8 VIEW OPTS ", ViewOptionsMenu},
                              {9, "F9 DSPLY OPTS", DisplayOptionsMenu},
                              {10, "F10 PREV MENU"}}};

const Menu<ModifyCommand> kElementModifyMenu{2,
                                             {{1, "F1 CHG MATL  ", ChangeElementMaterial},
                                              {2, "F2 CHG NODES ", ChangeElementNodes},
                                              {10, "F10 PREV MENU"}}};

void ElementMenu(InputState& state) {
  RunMenu(state.ui, kElementMenu, state);
}

// Stays in this menu while the commands return true; a command that returns false leads back to
// the element menu, as F10 does. A key without a command just asks again.
void ElementModifyMenu(InputState& state) {
  for (;;) {
    const std::uint16_t key = kElementModifyMenu.select(state.ui);
    if (key == 10) return;
    if (const ModifyCommand run = kElementModifyMenu.command(key); run && !run(state)) return;
  }
}

void DefineElements(InputState& state) {
  ModelStore& m = state.model;
  // The type decides whether two or four nodes are asked for, so it is chosen before the first
  // pick.
  if (m.ElementType == ElementType::kNone) {
    SelectElementType(state);
    UpdateStatus(state);
  }
  for (;;) {
    // Tested before each element, so that nobody picks nodes for an element that has no room.
    if (m.ElementCount >= kMaxElements) {
      ShowMessage(state.ui, "MAX ELEMENTS EXCEEDED");
      return;
    }
    int nodes[4] = {0, 0, 0, 0};
    bool complete = false;
    if (!pickDefinitionNodes(state, nodes, complete)) return;
    if (!complete) continue;
    AddElement(m, elementOf(nodes));
    // The new element is the last one, so the count after the addition is also its number.
    drawNewElement(state, m.ElementCount);
    UpdateStatus(state);
    RecordStep(state, "ELEMENT " + std::to_string(m.ElementCount) + " DEFINED");
  }
}

void GenerateElementRow(InputState& state) {
  ModelStore& m = state.model;
  for (;;) {
    int lead = 0;
    if (!DetectStep(state, "DETECT LEAD ELEMENT", PickElement, kNoElementDetected, lead)) return;
    if (lead == kNothingPicked) continue;
    const CountAnswer count = AskCount(state, "NO. OF ELEMS TO GENERATE = ", 0);
    // An empty answer or 0 ends the command, whereas a refused answer goes back to picking the
    // lead element.
    if (count.empty || (!count.refused && count.value == 0)) return;
    if (count.refused) continue;
    // Compares with the room left instead of adding to the count, so a huge answer cannot overflow
    // a sum. It also bounds the value before it is cast to int below.
    if (count.value > kMaxElements - m.ElementCount) {
      ShowMessage(state.ui, "MAX ALLOWED ELEMENTS WOULD BE EXCEEDED");
      return;
    }
    const CountAnswer increment = AskCount(state, "NODE NO. INCR TO GEN ELEMS = ", 0);
    if (increment.empty) return;
    if (increment.refused) continue;
    // Any increment beyond the node range leads to an undefined node; the cap keeps it an int.
    const int step = static_cast<int>(std::clamp(increment.value, 1LL, 1000LL));
    // The new elements are found by comparing the counts before and after, not from the number
    // asked for, since a row can end at an undefined node. With 12 before and 15 after, elements
    // 13 to 15 are drawn and recorded.
    const int before = m.ElementCount;
    const ElementRow row = GenerateElements(m, lead, static_cast<int>(count.value), step);
    for (int k = before + 1; k <= m.ElementCount; ++k) drawNewElement(state, k);
    UpdateStatus(state);
    const std::string first = std::to_string(before + 1);
    RecordStep(state,
               m.ElementCount == before + 1
                   ? "ELEMENT " + first + " GENERATED"
                   : "ELEMENTS " + first + " TO " + std::to_string(m.ElementCount) + " GENERATED");
    if (row.undefinedNode) {
      ShowMessage(state.ui, "UNDEFINED NODE");
      return;
    }
  }
}

// Only an empty answer to the material question returns false. A bad number, a miss or backing out
// of a pick returns true and so stays in the modify menu.
bool ChangeElementMaterial(InputState& state) {
  ModelStore& m = state.model;
  const std::string answer = InputLine(state.ui, "ENTER NEW MATL # = ");
  if (answer.empty()) return false;
  const auto material = ParseWholeInteger(answer);
  if (!material) {
    ShowMessage(state.ui, InputErrorText(answer));
    return true;
  }
  if (*material < 1 || *material > m.MaterialCount) {
    ShowMessage(state.ui, "UNDEFINED MATERIAL SET");
    return true;
  }
  // The material is asked for once and then given to one picked element after another.
  for (;;) {
    int element = 0;
    if (!DetectStep(state, kDetectElement, PickElement, kNoElementDetected, element)) return true;
    if (element == kNothingPicked) return true;
    SetElementMaterial(m, element, static_cast<int>(*material));
    RecordStep(state, "ELEMENT " + std::to_string(element) + " MATERIAL CHANGED");
  }
}

bool ChangeElementNodes(InputState& state) {
  ModelStore& m = state.model;
  for (;;) {
    int element = 0;
    if (!DetectStep(state, kDetectElement, PickElement, kNoElementDetected, element)) return true;
    if (element == kNothingPicked) return true;
    // The picks are gathered here and stored only when the last one is made, so a miss or backing
    // out halfway leaves the element with its old nodes.
    int nodes[4] = {0, 0, 0, 0};
    for (int k = 0; k < nodeCount(m); ++k) {
      if (!DetectStep(state, kNodePrompts[k], PickNode, kNoNodeDetected, nodes[k])) return true;
      if (nodes[k] == kNothingPicked) return true;
    }
    SetElementNodes(m, element, elementOf(nodes));
    // The whole picture is redrawn because the element's old outline is still on it; drawing the
    // new one over it would leave both.
    Redraw(state);
    RecordStep(state, "ELEMENT " + std::to_string(element) + " NODES CHANGED");
  }
}

void DeleteElements(InputState& state) {
  for (;;) {
    int element = 0;
    if (!DetectStep(state, kDetectElement, PickElement, kNoElementDetected, element)) return;
    // Here a miss asks for another element; only backing out of the pick ends the command.
    if (element == kNothingPicked) continue;
    DeleteElement(state.model, element);
    Redraw(state);
    RecordStep(state, "ELEMENT " + std::to_string(element) + " DELETED");
  }
}

void QueryElements(InputState& state) {
  const ModelStore& m = state.model;
  for (;;) {
    int element = 0;
    if (!DetectStep(state, kDetectElement, PickElement, kNoElementDetected, element)) return;
    if (element == kNothingPicked) continue;
    const Element& e = m.Elements[element];
    // The number and node lines go down from round(280 sy) in steps of round(20 sy), which on
    // a screen of another height is not round((280 + 20 k) sy); the material line keeps its
    // own place, round(380 sy), for every type.
    const int step = DesignY(state, 20);
    int y = DesignY(state, 280);
    std::vector<QueryLine> lines = {{y, "NUMBER " + FormatInteger(element, 4)}};
    // Each line moves y on before using it, so the order of these additions sets the places on the
    // screen.
    lines.push_back({y += step, "NODE I " + FormatInteger(e.NodeI, 4)});
    lines.push_back({y += step, "NODE J " + FormatInteger(e.NodeJ, 4)});
    if (IsQuadrilateralType(m.ElementType)) {
      lines.push_back({y += step, "NODE K " + FormatInteger(e.NodeK, 4)});
      lines.push_back({y += step, "NODE L " + FormatInteger(e.NodeL, 4)});
    }
    // At sy = 1 this follows directly on NODE L at 360; a two-node element ends with NODE J at 320
    // and leaves a gap.
    lines.push_back({DesignY(state, 380), "MATL # " + FormatInteger(e.Material, 3)});
    ShowQuery(state, lines);
  }
}

}  // namespace kova::input
