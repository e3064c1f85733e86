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
  std::uint16_t choice = highest;
  SelectFunctionKey(state.ui, labels, choice);
  return choice;
}

}  // namespace

void ModelDataMenu(InputState& state) {
  for (;;) {
    switch (choose(state, kModelDataMenu, 9)) {
      case 1:
        SelectElementType(state);
        UpdateStatus(state);
        break;
      case 2:
        MaterialProperties(state);
        break;
      case 3:
        NodeMenu(state);
        break;
      case 4:
        ElementMenu(state);
        break;
      case 5:
        RestraintMenu(state);
        break;
      case 6:
        LoadsMenu(state);
        break;
      case 8:
        ViewOptionsMenu(state);
        break;
      case 9:
        DisplayOptionsMenu(state);
        break;
      case 10:
        return;
      default:
        break;
    }
  }
}

void NodeMenu(InputState& state) {
  for (;;) {
    switch (choose(state, kNodeMenu, 9)) {
      case 1:
        DefineNodes(state);
        break;
      case 2:
        GenerateNodeRow(state);
        break;
      case 3:
        MoveNode(state);
        break;
      case 5:
        DeleteNodes(state);
        break;
      case 6:
        QueryNodes(state);
        break;
      case 8:
        ViewOptionsMenu(state);
        break;
      case 9:
        DisplayOptionsMenu(state);
        break;
      case 10:
        return;
      default:
        break;
    }
  }
}

void ElementMenu(InputState& state) {
  for (;;) {
    switch (choose(state, kElementMenu, 9)) {
      case 1:
        SelectCurrentMaterial(state);
        break;
      case 2:
        DefineElements(state);
        break;
      case 3:
        GenerateElementRow(state);
        break;
      case 4:
        ElementModifyMenu(state);
        break;
      case 5:
        DeleteElements(state);
        break;
      case 6:
        QueryElements(state);
        break;
      case 8:
        ViewOptionsMenu(state);
        break;
      case 9:
        DisplayOptionsMenu(state);
        break;
      case 10:
        return;
      default:
        break;
    }
  }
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
  for (;;) {
    switch (choose(state, kRestraintMenu, 9)) {
      case 1:
        SetRestraints(state);
        break;
      case 5:
        DeleteRestraints(state);
        break;
      case 8:
        ViewOptionsMenu(state);
        break;
      case 9:
        DisplayOptionsMenu(state);
        break;
      case 10:
        return;
      default:
        break;
    }
  }
}

void LoadsMenu(InputState& state) {
  for (;;) {
    switch (choose(state, kLoadsMenu, 9)) {
      case 1:
        ApplyNodeForce(state);
        break;
      case 2:
        ApplyPressure(state);
        break;
      case 4:
        DeleteNodeForce(state);
        break;
      case 5:
        DeletePressure(state);
        break;
      case 6:
        QueryNodeForce(state);
        break;
      case 7:
        QueryPressure(state);
        break;
      case 8:
        ViewOptionsMenu(state);
        break;
      case 9:
        DisplayOptionsMenu(state);
        break;
      case 10:
        return;
      default:
        break;
    }
  }
}

void AutomeshMenu(InputState& state) {
  for (;;) {
    switch (choose(state, kAutomeshMenu, 9)) {
      case 1:
        EntityCommandMenu(state, EntityKind::kPoint);
        break;
      case 2:
        EntityCommandMenu(state, EntityKind::kLine);
        break;
      case 3:
        EntityCommandMenu(state, EntityKind::kArc);
        break;
      case 4:
        GenerateMesh(state);
        break;
      case 8:
        ViewOptionsMenu(state);
        break;
      case 9:
        DisplayOptionsMenu(state);
        break;
      case 10:
        return;
      default:
        break;
    }
  }
}

void EntityCommandMenu(InputState& state, EntityKind kind) {
  using Command = void (*)(InputState&);
  struct Commands {
    Command create, modify, remove, query;
  };
  const Commands commands[] = {{CreatePoints, ModifyPoint, DeletePoints, QueryPoints},
                               {CreateLines, ModifyLine, DeleteLines, QueryLines},
                               {CreateArcs, ModifyArc, DeleteArcs, QueryArcs}};
  const Commands& c = commands[static_cast<int>(kind)];
  for (;;) {
    switch (choose(state, kEntityCommandMenu, 9)) {
      case 1:
        c.create(state);
        break;
      case 2:
        c.modify(state);
        break;
      case 3:
        c.remove(state);
        break;
      case 6:
        c.query(state);
        break;
      case 8:
        ViewOptionsMenu(state);
        break;
      case 9:
        DisplayOptionsMenu(state);
        break;
      case 10:
        return;
      default:
        break;
    }
  }
}

}  // namespace kova::input
