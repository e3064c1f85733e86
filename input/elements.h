// The element commands of the element menu: define, generate a row, modify, delete, query.
#pragma once

#include "input/input_state.h"

namespace kova::input {

void DefineElements(InputState& state);
void GenerateElementRow(InputState& state);
void DeleteElements(InputState& state);
void QueryElements(InputState& state);
// CHG MATL of the modify menu; false returns to the element menu.
bool ChangeElementMaterial(InputState& state);
// CHG NODES of the modify menu; false returns to the element menu.
bool ChangeElementNodes(InputState& state);

}  // namespace kova::input
