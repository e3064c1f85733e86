// The menu tree of kovaip: every menu's labels, and the loops of the menus that only dispatch.
#pragma once

#include "input/input_state.h"
#include "toolkit/menus.h"

namespace kova::input {

inline const MenuLabels kMainMenu = {
    "F1 FILES     ", "F2 MODEL DATA", "F3 2D AUTOMSH", "F4 TITLE     ", "",
    "F6 CLEAR MEM ", "F7 EXIT      ", "F8 VIEW OPTS ", "F9 DSPLY OPTS", ""};
inline const MenuLabels kFileMenu = {
    "F1 RCL FN.MOD", "F2 STO FN.MOD", "     & FN.ANA", "", "", "", "", "", "", "F10 PREV MENU"};
inline const MenuLabels kModelDataMenu = {"F1 ELEM TYPE ",
                                          "F2 MATL PROP ",
                                          "F3 NODE DEF  ",
                                          "F4 ELEM DEF  ",
                                          "F5 RESTRAINTS",
                                          "F6 LOADS     ",
                                          "",
                                          "F8 VIEW OPTS ",
                                          "F9 DSPLY OPTS",
                                          "F10 PREV MENU"};
inline const MenuLabels kElementTypeMenu = {"F1 TRUSS     ",
                                            "F2 BEAM      ",
                                            "F3 PLN STRESS",
                                            "F4 PLN STRAIN",
                                            "F5 AXISYMMETR",
                                            "",
                                            "",
                                            "",
                                            "",
                                            ""};
inline const MenuLabels kMaterialMenu = {
    "F1 INPUT     ", "F2 QUERY     ", "", "", "", "", "", "", "", "F10 PREV MENU"};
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
inline const MenuLabels kAutomeshMenu = {
    "F1 POINT     ", "F2 LINE      ", "F3 ARC       ", "F4 GENMESH   ", "", "", "",
    "F8 VIEW OPTS ", "F9 DSPLY OPTS", "F10 PREV MENU"};
inline const MenuLabels kEntityCommandMenu = {
    "F1 CREATE    ", "F2 MODIFY    ", "F3 DELETE    ", "", "", "F6 QUERY  ", "",
    "F8 VIEW OPTS ", "F9 DSPLY OPTS", "F10 PREV MENU"};
inline const MenuLabels kViewOptionsMenu = {
    "F1 AUTOSCALE ", "F2 ZOOM      ", "F3 MAGNIFY   ", "F4 CENTER    ", "", "", "", "", "",
    "F10 PREV MENU"};
inline const MenuLabels kDisplayOptionsMenu = {
    "F1 ENTITY SW ", "F2 LABEL SW  ", "", "F4 MONO/COLOR", "", "", "", "", "", "F10 PREV MENU"};
inline const MenuLabels kEntitySwitchMenu = {"F1 POINTS    ",
                                             "F2 LINES     ",
                                             "F3 ARCS      ",
                                             "F4 NODES     ",
                                             "F5 ELEMENTS  ",
                                             "F6 RESTRAINTS",
                                             "F7 LOADS     ",
                                             "",
                                             "",
                                             "F10 PREV MENU"};
inline const MenuLabels kLabelSwitchMenu = {
    "F1 NODE NOS  ", "F2 ELEMNT NOS", "", "", "", "", "", "", "", "F10 PREV MENU"};

// The geometry entity kinds of the automatic meshing menu.
enum class EntityKind { kPoint, kLine, kArc };

void ModelDataMenu(InputState& state);
void NodeMenu(InputState& state);
void ElementMenu(InputState& state);
void ElementModifyMenu(InputState& state);
void RestraintMenu(InputState& state);
void LoadsMenu(InputState& state);
void AutomeshMenu(InputState& state);
void EntityCommandMenu(InputState& state, EntityKind kind);

}  // namespace kova::input
