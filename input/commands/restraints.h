// The restraint commands: set boundary conditions and inclined rollers, delete them.
#pragma once

#include "input/screen/input_state.h"

namespace kova::input {

// "F5 RESTRAINTS": set values, delete; and the direction menus of a setting (FREE, FIXED and
// for X also ANGLE), whose keys the setting reads itself.
extern const InputMenu kRestraintMenu;
extern const InputMenu kXDirectionMenu;
extern const InputMenu kYZDirectionMenu;
void RestraintMenu(InputState& state);

void SetRestraints(InputState& state);
void DeleteRestraints(InputState& state);

}  // namespace kova::input
