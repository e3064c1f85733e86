// The display options of kovaip: entity and label switches and mono / colour drawing.
#include "input/commands/display_options.h"

#include "input/screen/drawing.h"
#include "toolkit/interaction/answers.h"
#include "toolkit/interaction/input_line.h"

namespace kova::input {
namespace {

// The switch menu loop: entry k inverts switch k on a yes; leaving redraws once.
template <std::size_t N>
void switchMenu(InputState& state, const InputMenu& menu, std::array<bool, N>& switches) {
  // A choice above the menu's highest entry, such as F10 in the label menu, ends the loop; after
  // an answer of either kind the same menu comes up again.
  for (;;) {
    const std::uint16_t choice = menu.select(state.ui);
    if (choice > menu.highest) break;
    // The key number is the array index without an offset, so F1 flips switches[1]. The reference
    // makes the inversion below change the model's own switch.
    bool& on = switches[choice];
    const std::string question = on ? "OK TO SWITCH OFF [Y]# " : "OK TO SWITCH ON [Y]# ";
    if (AskYesByDefault(state.ui, question)) on = !on;
  }
  // Redrawing waits until the menu is left, so flipping several switches costs one redraw.
  Redraw(state);
}

}  // namespace

// The entries carry no commands because switchMenu acts on the key number itself; an entry's
// number must therefore match its switch's index.
const InputMenu kEntitySwitchMenu{kEntitySwitches,
                                  {{1, "F1 POINTS    "},
                                   {2, "F2 LINES     "},
                                   {3, "F3 ARCS      "},
                                   {4, "F4 NODES     "},
                                   {5, "F5 ELEMENTS  "},
                                   {6, "F6 RESTRAINTS"},
                                   {7, "F7 LOADS     "},
                                   {10, "F10 PREV MENU"}}};
const InputMenu kLabelSwitchMenu{
    2, {{1, "F1 NODE NOS  "}, {2, "F2 ELEMNT NOS"}, {10, "F10 PREV MENU"}}};

void EntitySwitchMenu(InputState& state) {
  switchMenu(state, kEntitySwitchMenu, state.model.EntitySwitch);
}

void LabelSwitchMenu(InputState& state) {
  switchMenu(state, kLabelSwitchMenu, state.model.LabelSwitch);
}

// The redraw follows whatever the user answers.
void MonoColour(InputState& state) {
  AskMonoColour(state.ui);
  Redraw(state);
}

// Key 3 has no entry, so the highest key is 4 although there are three commands.
const InputMenu kDisplayOptionsMenu{4,
                                    {{1, "F1 ENTITY SW ", EntitySwitchMenu},
                                     {2, "F2 LABEL SW  ", LabelSwitchMenu},
                                     {4, "F4 MONO/COLOR", MonoColour},
                                     {10, "F10 PREV MENU"}}};

void DisplayOptionsMenu(InputState& state) {
  RunMenu(state.ui, kDisplayOptionsMenu, state);
}

}  // namespace kova::input
