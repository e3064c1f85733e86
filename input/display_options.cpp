// The display options of kovaip: entity and label switches and mono / colour drawing.
#include "input/display_options.h"

#include "input/answers.h"
#include "input/drawing.h"
#include "input/menu_tree.h"
#include "toolkit/input_line.h"

namespace kova::input {
namespace {

// An empty answer counts as yes.
bool yesByDefault(const std::string& answer) {
  return answer.empty() || IsYes(answer);
}

// The switch menu loop: entry k inverts switch k on a yes; leaving redraws once.
template <std::size_t N>
void switchMenu(InputState& state, const MenuLabels& labels, std::array<bool, N>& switches,
                std::uint16_t entries) {
  for (;;) {
    std::uint16_t choice = entries;
    SelectFunctionKey(state.ui, labels, choice);
    if (choice > entries) break;
    bool& on = switches[choice];
    const std::string question = on ? "OK TO SWITCH OFF [Y]# " : "OK TO SWITCH ON [Y]# ";
    if (yesByDefault(InputLine(state.ui, question))) on = !on;
  }
  Redraw(state);
}

}  // namespace

void EntitySwitchMenu(InputState& state) {
  switchMenu(state, kEntitySwitchMenu, state.model.EntitySwitch, kEntitySwitches);
}

void LabelSwitchMenu(InputState& state) {
  switchMenu(state, kLabelSwitchMenu, state.model.LabelSwitch, 2);
}

void MonoColour(InputState& state) {
  ColourTable& colours = state.ui.colours;
  const std::string question =
      colours.monoMode ? "OK TO SWITCH MONO TO COLOR [Y]? " : "OK TO SWITCH COLOR TO MONO [Y]? ";
  bool mono = colours.monoMode;
  if (yesByDefault(InputLine(state.ui, question))) mono = !mono;
  colours.monoMode = mono;
  colours.build(mono);
  Redraw(state);
}

void DisplayOptionsMenu(InputState& state) {
  for (;;) {
    std::uint16_t choice = 4;
    SelectFunctionKey(state.ui, kDisplayOptionsMenu, choice);
    if (choice > 4) return;
    if (choice == 1) EntitySwitchMenu(state);
    if (choice == 2) LabelSwitchMenu(state);
    if (choice == 4) MonoColour(state);
  }
}

}  // namespace kova::input
