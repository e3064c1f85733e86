// The restraint commands: set boundary conditions and inclined rollers, delete them.
#include "input/restraints.h"

#include <optional>

#include "toolkit/answers.h"
#include "input/drawing.h"
#include "input/menu_tree.h"
#include "input/model_edits.h"
#include "input/picking.h"
#include "input/prompts.h"
#include "toolkit/input_line.h"
#include "toolkit/menus.h"

namespace kova::input {
namespace {

// Builds a restraint code from the direction menus and applies it to one picked node after
// another. SetRestraints asks for the code before the first pick, so one choice serves the whole
// loop; DeleteRestraints writes 0 instead. Both loops end when the user backs out or a pick finds
// no node, and nodes already handled keep their change.
const std::string kDetectNode = "DETECT NODE";

// One of the direction menus under its heading: 1 FREE, 2 FIXED, 3 ANGLE (X only), 10 back.
std::uint16_t chooseDirection(InputState& state, const std::string& heading,
                              const MenuLabels& labels, std::uint16_t highest) {
  WritePrompt(state, heading);
  // The variable goes in holding the highest direction choice and comes back holding the key
  // taken, where 10 means back.
  std::uint16_t choice = highest;
  SelectFunctionKey(state.ui, labels, choice);
  ErasePrompt(state, heading);
  return choice;
}

// The inclined roller's code from the typed angle; no value for an empty answer.
std::optional<std::int32_t> askInclinedCode(InputState& state) {
  for (;;) {
    const std::string answer =
        InputLine(state.ui, "ENTER INCLINED BOUNDARY ANGLE (-89.99 to +89.99 DEG. FROM X) = ");
    if (answer.empty()) return std::nullopt;
    const auto angle = ParseOneReal(answer);
    if (!angle) {
      ShowMessage(state.ui, InputErrorText(answer));
    } else if (!InclinedAngleAllowed(*angle)) {
      ShowMessage(state.ui, answer + " IS OUTSIDE OF -89.99 TO +89.99 RANGE, TRY AGAIN");
    } else {
      // An angle of 30 becomes -(30 + 90) x 100 = -12000. The allowed range maps to -1 down to
      // -17999, so an inclined code is never 0, the value that stands for no restraint.
      return InclinedRestraintCode(*angle);
    }
  }
}

// The restraint code chosen in the direction menus; no value when the user went back.
std::optional<std::int32_t> chooseCode(InputState& state) {
  const std::uint16_t x =
      chooseDirection(state, "SET X-TRANSLATION BOUNDARY CONDITION", kXDirectionMenu, 3);
  if (x == 10) return std::nullopt;
  // An inclined roller is a complete code by itself, so the Y and Z menus are not shown.
  if (x == 3) return askInclinedCode(state);
  const std::uint16_t y =
      chooseDirection(state, "SET Y-TRANSLATION BOUNDARY CONDITION", kYZDirectionMenu, 2);
  if (y == 10) return std::nullopt;
  // Stays 1, FREE, for element types other than the beam, which are not asked about rotation.
  std::uint16_t z = 1;
  if (state.model.ElementType == kBeam) {
    z = chooseDirection(state, "SET Z-ROTATION BOUNDARY CONDITION", kYZDirectionMenu, 2);
    if (z == 10) return std::nullopt;
  }
  return RestraintFromChoices(x, y, z);
}

void drawRestraint(InputState& state, int node, int entry) {
  SetDrawingViewport(state);
  DrawRestraint(state, node, entry);
  SetScreenViewport(state);
}

}  // namespace

void SetRestraints(InputState& state) {
  const auto code = chooseCode(state);
  if (!code) return;
  for (;;) {
    const Pick pick = Detect(state, kDetectNode, PickNode);
    if (pick.backedOut()) return;
    if (pick.entity == kNothingPicked) {
      ShowMessage(state.ui, "NO NODE DETECTED");
      return;
    }
    // Stored before drawing, because DrawRestraint takes the symbol's shape from the stored code.
    SetRestraint(state.model, pick.entity, *code);
    drawRestraint(state, pick.entity, kRestraintColour);
  }
}

void DeleteRestraints(InputState& state) {
  for (;;) {
    const Pick pick = Detect(state, kDetectNode, PickNode);
    if (pick.backedOut()) return;
    if (pick.entity == kNothingPicked) {
      ShowMessage(state.ui, "NO NODE DETECTED");
      return;
    }
    // The symbol is erased while its code is still stored; after the code is set to 0 its shape
    // could no longer be found.
    drawRestraint(state, pick.entity, kBackground);
    SetRestraint(state.model, pick.entity, 0);
  }
}

}  // namespace kova::input
