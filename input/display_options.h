// The display options of kovaip: entity and label switches and mono / colour drawing.
#pragma once

#include "input/input_state.h"

namespace kova::input {

void DisplayOptionsMenu(InputState& state);
void EntitySwitchMenu(InputState& state);
void LabelSwitchMenu(InputState& state);
// Asks whether to switch between mono and colour, rebuilds the colour table and redraws.
void MonoColour(InputState& state);

}  // namespace kova::input
