// The element commands of the element menu: define, generate a row, modify, delete, query.
#pragma once

#include "input/screen/input_state.h"

namespace kova::input {

// "F4 ELEM DEF": current material, define, generate a row, modify, delete, query.
extern const InputMenu kElementMenu;
void ElementMenu(InputState& state);
// "F4 MODIFY": CHG MATL and CHG NODES; each may also return to the element menu.
using ModifyCommand = bool (*)(InputState&);
extern const Menu<ModifyCommand> kElementModifyMenu;
void ElementModifyMenu(InputState& state);

void DefineElements(InputState& state);
void GenerateElementRow(InputState& state);
void DeleteElements(InputState& state);
void QueryElements(InputState& state);
// CHG MATL of the modify menu; false returns to the element menu.
bool ChangeElementMaterial(InputState& state);
// CHG NODES of the modify menu; false returns to the element menu.
bool ChangeElementNodes(InputState& state);

}  // namespace kova::input
