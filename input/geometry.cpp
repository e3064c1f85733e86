// The geometry entity commands of automatic meshing: points, lines and arcs.
// The commands return to their menu at once until they are built.
#include "input/geometry.h"

namespace kova::input {

void CreatePoints(InputState&) {}
void ModifyPoint(InputState&) {}
void DeletePoints(InputState&) {}
void QueryPoints(InputState&) {}
void CreateLines(InputState&) {}
void ModifyLine(InputState&) {}
void DeleteLines(InputState&) {}
void QueryLines(InputState&) {}
void CreateArcs(InputState&) {}
void ModifyArc(InputState&) {}
void DeleteArcs(InputState&) {}
void QueryArcs(InputState&) {}

}  // namespace kova::input
