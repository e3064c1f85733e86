// The load commands: nodal forces and moments, edge pressures, their deletion and queries.
#pragma once

#include "input/screen/input_state.h"

namespace kova::input {

// "F6 LOADS": node forces and edge pressures, their deletion and queries.
extern const InputMenu kLoadsMenu;
void LoadsMenu(InputState& state);

void ApplyNodeForce(InputState& state);
void ApplyPressure(InputState& state);
void DeleteNodeForce(InputState& state);
void DeletePressure(InputState& state);
void QueryNodeForce(InputState& state);
void QueryPressure(InputState& state);

}  // namespace kova::input
