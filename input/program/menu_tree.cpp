// The menus of kovaip that only dispatch to the commands of their families.
#include "input/program/menu_tree.h"

#include "input/commands/display_options.h"
#include "input/commands/elements.h"
#include "input/commands/loads.h"
#include "input/commands/nodes.h"
#include "input/commands/restraints.h"
#include "input/commands/type_and_materials.h"
#include "input/commands/view.h"
#include "input/screen/screen_frame.h"

namespace kova::input {
// Ties the function keys of the model data menu to their commands and runs that menu on the shared
// input state. Key 10 carries a label but no command of its own, and key 7 has no entry. The
// labels are padded to 13 characters, the length of the longest.
const InputMenu kModelDataMenu{9,
                               {{1, "F1 ELEM TYPE ",
                                 [](InputState& s) {
                                   SelectElementType(s);
                                   // The status is brought up to date as soon as the element type
                                   // command returns; the other entries pass straight to their
                                   // command.
                                   UpdateStatus(s);
                                 }},
                                {2, "F2 MATL PROP ", MaterialProperties},
                                {3, "F3 NODE DEF  ", NodeMenu},
                                {4, "F4 ELEM DEF  ", ElementMenu},
                                {5, "F5 RESTRAINTS", RestraintMenu},
                                {6, "F6 LOADS     ", LoadsMenu},
                                {8, "F8 VIEW OPTS ", ViewOptionsMenu},
                                {9, "F9 DSPLY OPTS", DisplayOptionsMenu},
                                {10, "F10 PREV MENU"}}};

void ModelDataMenu(InputState& state) {
  RunMenu(state.ui, kModelDataMenu, state);
}

}  // namespace kova::input
