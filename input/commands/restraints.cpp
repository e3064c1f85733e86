// The restraint commands: set boundary conditions and inclined rollers, delete them.
#include "input/commands/restraints.h"

#include <optional>

#include "input/commands/display_options.h"
#include "input/commands/view.h"
#include "input/editing/model_edits.h"
#include "input/screen/drawing.h"
#include "input/screen/model_steps.h"
#include "input/screen/picking.h"
#include "input/screen/prompts.h"
#include "toolkit/interaction/answers.h"
#include "toolkit/interaction/input_line.h"
#include "toolkit/interaction/menus.h"

namespace kova::input {
namespace {

const std::string kDetectNode = "DETECT NODE";

// One of the direction menus under its heading: 1 FREE, 2 FIXED, 3 ANGLE (X only), 10 back.
std::uint16_t chooseDirection(InputState& state, const std::string& heading,
                              const InputMenu& menu) {
  WritePrompt(state, heading);
  const std::uint16_t choice = menu.select(state.ui);
  ErasePrompt(state, heading);
  return choice;
}

// The inclined roller's code from the typed angle; no value for an empty answer.
std::optional<std::int32_t> askInclinedCode(InputState& state) {
  const auto angle = AskRealInRange(
      state, "ENTER INCLINED BOUNDARY ANGLE (-89.99 to +89.99 DEG. FROM X) = ", kLowestInclined,
      kHighestInclined, " IS OUTSIDE OF -89.99 TO +89.99 RANGE, TRY AGAIN");
  if (!angle) return std::nullopt;
  return InclinedRestraintCode(*angle);
}

// The restraint code chosen in the direction menus; no value when the user went back.
std::optional<std::int32_t> chooseCode(InputState& state) {
  const std::uint16_t x =
      chooseDirection(state, "SET X-TRANSLATION BOUNDARY CONDITION", kXDirectionMenu);
  if (x == 10) return std::nullopt;
  if (x == 3) return askInclinedCode(state);
  const std::uint16_t y =
      chooseDirection(state, "SET Y-TRANSLATION BOUNDARY CONDITION", kYZDirectionMenu);
  if (y == 10) return std::nullopt;
  std::uint16_t z = 1;
  if (state.model.ElementType == ElementType::kBeam) {
    z = chooseDirection(state, "SET Z-ROTATION BOUNDARY CONDITION", kYZDirectionMenu);
    if (z == 10) return std::nullopt;
  }
  return RestraintFromChoices(x, y, z);
}

void drawRestraint(InputState& state, int node, int entry) {
  SetDrawingViewport(state);
  DrawRestraint(state, node, entry);
  SetScreenViewport(state);
}

// Repeats "DETECT NODE" until Enter or a miss (shown as "NO NODE DETECTED"), handing every
// node picked to `change`.
template <class Change>
void forEachPickedNode(InputState& state, Change change) {
  for (int node = 0; DetectFound(state, kDetectNode, PickNode, kNoNodeDetected, node);) {
    change(node);
  }
}

}  // namespace

const InputMenu kRestraintMenu{9,
                               {{1, "F1 SET VALUES", SetRestraints},
                                {5, "F5 DELETE    ", DeleteRestraints},
                                {8, "F8 VIEW OPTS ", ViewOptionsMenu},
                                {9, "F9 DSPLY OPTS", DisplayOptionsMenu},
                                {10, "F10 PREV MENU"}}};
const InputMenu kXDirectionMenu{3,
                                {{1, "F1 FREE      "}, {2, "F2 FIXED     "}, {3, "F3 ANGLE     "}}};
const InputMenu kYZDirectionMenu{2, {{1, "F1 FREE      "}, {2, "F2 FIXED     "}}};

void RestraintMenu(InputState& state) {
  RunMenu(state.ui, kRestraintMenu, state);
}

void SetRestraints(InputState& state) {
  const auto code = chooseCode(state);
  if (!code) return;
  forEachPickedNode(state, [&](int node) {
    SetRestraint(state.model, node, *code);
    drawRestraint(state, node, kRestraintColour);
    RecordStep(state, "RESTRAINT SET ON NODE " + std::to_string(node));
  });
}

void DeleteRestraints(InputState& state) {
  forEachPickedNode(state, [&](int node) {
    drawRestraint(state, node, kBackground);
    SetRestraint(state.model, node, 0);
    RecordStep(state, "RESTRAINT REMOVED FROM NODE " + std::to_string(node));
  });
}

}  // namespace kova::input
