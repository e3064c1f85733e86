// The restraint commands: set boundary conditions and inclined rollers, delete them.
// The commands return to their menu at once until they are built.
#include "input/restraints.h"

namespace kova::input {

void SetRestraints(InputState&) {}
void DeleteRestraints(InputState&) {}

}  // namespace kova::input
