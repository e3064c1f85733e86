// The menu tree of kovaip: the menus that only dispatch, and (through the headers of their
// command families) every other menu of the tree.
#pragma once

#include "input/display_options.h"
#include "input/elements.h"
#include "input/file_menu.h"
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

inline const MenuLabels kAutomeshMenu = {
    "F1 POINT     ", "F2 LINE      ", "F3 ARC       ", "F4 GENMESH   ", "", "", "",
    "F8 VIEW OPTS ", "F9 DSPLY OPTS", "F10 PREV MENU"};
inline const MenuLabels kEntityCommandMenu = {
    "F1 CREATE    ", "F2 MODIFY    ", "F3 DELETE    ", "", "", "F6 QUERY  ", "",
    "F8 VIEW OPTS ", "F9 DSPLY OPTS", "F10 PREV MENU"};
// The geometry entity kinds of the automatic meshing menu.
enum class EntityKind { kPoint, kLine, kArc };

void ModelDataMenu(InputState& state);
void AutomeshMenu(InputState& state);
void EntityCommandMenu(InputState& state, EntityKind kind);

}  // namespace kova::input
