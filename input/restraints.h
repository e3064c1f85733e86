// The restraint commands: set boundary conditions and inclined rollers, delete them.
#pragma once

#include "input/input_state.h"

namespace kova::input {

void SetRestraints(InputState& state);
void DeleteRestraints(InputState& state);

}  // namespace kova::input
