// The menus of kovaip that only dispatch to the commands of their families.
#include "input/menu_tree.h"

#include "input/display_options.h"
#include "input/elements.h"
#include "input/geometry.h"
#include "input/loads.h"
#include "input/meshing.h"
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

void AutomeshMenu(InputState& state) {
  runSubMenu(state, kAutomeshMenu, 9,
             {{1, [](InputState& s) { EntityCommandMenu(s, EntityKind::kPoint); }},
              {2, [](InputState& s) { EntityCommandMenu(s, EntityKind::kLine); }},
              {3, [](InputState& s) { EntityCommandMenu(s, EntityKind::kArc); }},
              {4, GenerateMesh},
              {8, ViewOptionsMenu},
              {9, DisplayOptionsMenu}});
}

void EntityCommandMenu(InputState& state, EntityKind kind) {
  struct Commands {
    Command create, modify, remove, query;
  };
  const Commands commands[] = {{CreatePoints, ModifyPoint, DeletePoints, QueryPoints},
                               {CreateLines, ModifyLine, DeleteLines, QueryLines},
                               {CreateArcs, ModifyArc, DeleteArcs, QueryArcs}};
  const Commands& c = commands[static_cast<int>(kind)];
  runSubMenu(state, kEntityCommandMenu, 9,
             {{1, c.create},
              {2, c.modify},
              {3, c.remove},
              {6, c.query},
              {8, ViewOptionsMenu},
              {9, DisplayOptionsMenu}});
}

}  // namespace kova::input
