// The menu tree of kovaip: the menus that only dispatch, the labels of the editing menus, and
// (through the headers of their command families) every other menu of the tree.
#pragma once

#include "input/display_options.h"
#include "input/file_menu.h"
#include "input/geometry.h"
#include "input/input_state.h"
#include "input/type_and_materials.h"
#include "input/view.h"
#include "toolkit/menus.h"

namespace kova::input {

// "F2 MODEL DATA": element type, materials and the editing menus.
extern const InputMenu kModelDataMenu;

inline const MenuLabels kNodeMenu = {
    "F1 DEFINE    ", "F2 GEN ROW   ", "F3 MOVE      ", "", "F5 DELETE    ", "F6 QUERY     ", "",
    "F8 VIEW OPTS ", "F9 DSPLY OPTS", "F10 PREV MENU"};
inline const MenuLabels kElementMenu = {"F1 SELEC MATL",
                                        "F2 DEFINE    ",
                                        "F3 GEN ROW   ",
                                        "F4 MODIFY    ",
                                        "F5 DELETE    ",
                                        "F6 QUERY     ",
                                        "",
                                        "F8 VIEW OPTS ",
                                        "F9 DSPLY OPTS",
                                        "F10 PREV MENU"};
inline const MenuLabels kElementModifyMenu = {
    "F1 CHG MATL  ", "F2 CHG NODES ", "", "", "", "", "", "", "", "F10 PREV MENU"};
inline const MenuLabels kRestraintMenu = {
    "F1 SET VALUES", "", "", "", "F5 DELETE    ", "", "", "F8 VIEW OPTS ", "F9 DSPLY OPTS",
    "F10 PREV MENU"};
inline const MenuLabels kXDirectionMenu = {
    "F1 FREE      ", "F2 FIXED     ", "F3 ANGLE     ", "", "", "", "", "", "", ""};
inline const MenuLabels kYZDirectionMenu = {
    "F1 FREE      ", "F2 FIXED     ", "", "", "", "", "", "", "", ""};
inline const MenuLabels kLoadsMenu = {"F1 NODE FORCE", "F2 PRESSURE  ", "",
                                      "F4 DELET FORC", "F5 DELET PRES", "F6 QUERY FORC",
                                      "F7 QUERY PRES", "F8 VIEW OPTS ", "F9 DSPLY OPTS",
                                      "F10 PREV MENU"};

void ModelDataMenu(InputState& state);
void NodeMenu(InputState& state);
void ElementMenu(InputState& state);
void ElementModifyMenu(InputState& state);
void RestraintMenu(InputState& state);
void LoadsMenu(InputState& state);

}  // namespace kova::input
