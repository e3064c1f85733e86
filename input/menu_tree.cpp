// The menus of kovaip that only dispatch to the commands of their families.
#include "input/menu_tree.h"

#include "input/display_options.h"
#include "input/elements.h"
#include "input/loads.h"
#include "input/nodes.h"
#include "input/restraints.h"
#include "input/screen_frame.h"
#include "input/type_and_materials.h"
#include "input/view.h"

namespace kova::input {
// One table pairs function keys with labels and the commands they run on the shared InputState,
// and ModelDataMenu hands it to RunMenu together with that state. Key 7 has no entry, and the
// entry for key 10 carries no command. Each label is padded to 13 characters.
const InputMenu kModelDataMenu{9,
                               {{1, "F1 ELEM TYPE ",
                                 [](InputState& s) {
                                   // The status update comes second so that it works from the
                                   // state the selection left behind.
                                   SelectElementType(s);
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
