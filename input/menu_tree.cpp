// The menus of kovaip that only dispatch to the commands of their families.
#include "input/menu_tree.h"

#include "input/display_options.h"
#include "input/elements.h"
#include "input/loads.h"
#include "input/nodes.h"
#include "input/restraints.h"
#include "input/shell.h"
#include "input/type_and_materials.h"
#include "input/view.h"

namespace kova::input {
namespace {

std::uint16_t choose(InputState& state, const MenuLabels& labels, std::uint16_t highest) {
  return SelectFunctionKey(state.ui, labels, highest);
}

using Command = void (*)(InputState&);

struct MenuEntry {
  std::uint16_t key;
  Command run;
};

// A sub-menu: shown again after every command until F10 leaves it; keys without an entry
// (empty slots within the highest key) do nothing.
void runSubMenu(InputState& state, const MenuLabels& labels, std::uint16_t highest,
                std::initializer_list<MenuEntry> entries) {
  for (;;) {
    const std::uint16_t choice = choose(state, labels, highest);
    if (choice == 10) return;
    for (const MenuEntry& entry : entries) {
      if (entry.key == choice) entry.run(state);
    }
  }
}

}  // namespace

const InputMenu kModelDataMenu{9,
                               {{1, "F1 ELEM TYPE ",
                                 [](InputState& s) {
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

void NodeMenu(InputState& state) {
  runSubMenu(state, kNodeMenu, 9,
             {{1, DefineNodes},
              {2, GenerateNodeRow},
              {3, MoveNode},
              {5, DeleteNodes},
              {6, QueryNodes},
              {8, ViewOptionsMenu},
              {9, DisplayOptionsMenu}});
}

void ElementMenu(InputState& state) {
  runSubMenu(state, kElementMenu, 9,
             {{1, SelectCurrentMaterial},
              {2, DefineElements},
              {3, GenerateElementRow},
              {4, ElementModifyMenu},
              {5, DeleteElements},
              {6, QueryElements},
              {8, ViewOptionsMenu},
              {9, DisplayOptionsMenu}});
}

void ElementModifyMenu(InputState& state) {
  for (;;) {
    const std::uint16_t choice = choose(state, kElementModifyMenu, 2);
    if (choice == 1 && !ChangeElementMaterial(state)) return;
    if (choice == 2 && !ChangeElementNodes(state)) return;
    if (choice == 10) return;
  }
}

void RestraintMenu(InputState& state) {
  runSubMenu(
      state, kRestraintMenu, 9,
      {{1, SetRestraints}, {5, DeleteRestraints}, {8, ViewOptionsMenu}, {9, DisplayOptionsMenu}});
}

void LoadsMenu(InputState& state) {
  runSubMenu(state, kLoadsMenu, 9,
             {{1, ApplyNodeForce},
              {2, ApplyPressure},
              {4, DeleteNodeForce},
              {5, DeletePressure},
              {6, QueryNodeForce},
              {7, QueryPressure},
              {8, ViewOptionsMenu},
              {9, DisplayOptionsMenu}});
}

}  // namespace kova::input
