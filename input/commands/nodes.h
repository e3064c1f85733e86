// The node commands of the node menu: define, generate a row, move, delete, query.
#pragma once

#include "input/screen/input_state.h"

namespace kova::input {

// "F3 NODE DEF": define, generate a row, move, delete, query; F10 goes back.
extern const InputMenu kNodeMenu;
void NodeMenu(InputState& state);

void DefineNodes(InputState& state);
void GenerateNodeRow(InputState& state);
void MoveNode(InputState& state);
void DeleteNodes(InputState& state);
void QueryNodes(InputState& state);

}  // namespace kova::input
