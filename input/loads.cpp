// The load commands: nodal forces and moments, edge pressures, their deletion and queries.
// The commands return to their menu at once until they are built.
#include "input/loads.h"

namespace kova::input {

void ApplyNodeForce(InputState&) {}
void ApplyPressure(InputState&) {}
void DeleteNodeForce(InputState&) {}
void DeletePressure(InputState&) {}
void QueryNodeForce(InputState&) {}
void QueryPressure(InputState&) {}

}  // namespace kova::input
