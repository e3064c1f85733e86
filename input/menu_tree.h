// The menu tree of kovaip: the menus that only dispatch, and (through the headers of their
// command families) every other menu of the tree.
#pragma once

#include "input/display_options.h"
#include "input/elements.h"
#include "input/file_menu.h"
#include "input/geometry.h"
#include "input/input_state.h"
#include "input/loads.h"
#include "input/nodes.h"
#include "input/restraints.h"
#include "input/type_and_materials.h"
#include "input/view.h"
#include "toolkit/menus.h"

namespace kova::input {

// "F2 MODEL DATA": element type, materials and the editing menus.
extern const InputMenu kModelDataMenu;

void ModelDataMenu(InputState& state);

}  // namespace kova::input
