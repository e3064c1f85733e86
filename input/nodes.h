// The node commands of the node menu: define, generate a row, move, delete, query.
#pragma once

#include "input/input_state.h"

namespace kova::input {

void DefineNodes(InputState& state);
void GenerateNodeRow(InputState& state);
void MoveNode(InputState& state);
void DeleteNodes(InputState& state);
void QueryNodes(InputState& state);

}  // namespace kova::input
