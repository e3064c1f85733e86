// The geometry entity commands of automatic meshing: points, lines and arcs, and the menus of
// "F3 2D AUTOMSH" that lead to them and to GENMESH.
#pragma once

#include "input/screen/input_state.h"

namespace kova::input {

// "F3 2D AUTOMSH": the point, line and arc menus, GENMESH, view and display options.
extern const InputMenu kAutomeshMenu;
// The same sub-menu for each entity kind: create, modify, delete, query.
extern const InputMenu kPointMenu;
extern const InputMenu kLineMenu;
extern const InputMenu kArcMenu;

void AutomeshMenu(InputState& state);

void CreatePoints(InputState& state);
void ModifyPoint(InputState& state);
void DeletePoints(InputState& state);
void QueryPoints(InputState& state);
void CreateLines(InputState& state);
void ModifyLine(InputState& state);
void DeleteLines(InputState& state);
void QueryLines(InputState& state);
void CreateArcs(InputState& state);
void ModifyArc(InputState& state);
void DeleteArcs(InputState& state);
void QueryArcs(InputState& state);

}  // namespace kova::input
