// The geometry entity commands of automatic meshing: points, lines and arcs.
#pragma once

#include "input/input_state.h"

namespace kova::input {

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
