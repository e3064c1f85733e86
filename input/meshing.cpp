// Automatic 2-D mesh generation over a region outlined by lines and arcs.
// The commands return to their menu at once until they are built.
#include "input/meshing.h"

namespace kova::input {

void GenerateMesh(InputState&) {}

}  // namespace kova::input
