// The display options of kovaip: entity and label switches and mono / colour drawing.
#pragma once

#include "input/screen/input_state.h"

namespace kova::input {

// "F9 DSPLY OPTS": the entity and label switch menus and mono / colour.
extern const InputMenu kDisplayOptionsMenu;
// The switch menus: key k asks whether to invert switch k (no command of their own).
extern const InputMenu kEntitySwitchMenu;
extern const InputMenu kLabelSwitchMenu;
void DisplayOptionsMenu(InputState& state);
void EntitySwitchMenu(InputState& state);
void LabelSwitchMenu(InputState& state);
// Asks whether to switch between mono and colour, rebuilds the colour table and redraws.
void MonoColour(InputState& state);

}  // namespace kova::input
