// The menu tree of kovaip: the menus that only dispatch, and (through the headers of their
// command families) every other menu of the tree.
#pragma once

#include "input/commands/display_options.h"
#include "input/commands/elements.h"
#include "input/commands/file_menu.h"
#include "input/commands/geometry.h"
#include "input/commands/loads.h"
#include "input/commands/nodes.h"
#include "input/commands/restraints.h"
#include "input/commands/type_and_materials.h"
#include "input/commands/view.h"
#include "input/screen/input_state.h"
#include "toolkit/interaction/menus.h"

namespace kova::input {

// "F2 MODEL DATA": element type, materials and the editing menus.
extern const InputMenu kModelDataMenu;

void ModelDataMenu(InputState& state);

}  // namespace kova::input
