// Automatic 2-D mesh generation over a region outlined by lines and arcs.
#pragma once

#include "input/input_state.h"

namespace kova::input {

void GenerateMesh(InputState& state);

}  // namespace kova::input
