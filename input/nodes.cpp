// The node commands of the node menu: define, generate a row, move, delete, query.
// The commands return to their menu at once until they are built.
#include "input/nodes.h"

namespace kova::input {

void DefineNodes(InputState&) {}
void GenerateNodeRow(InputState&) {}
void MoveNode(InputState&) {}
void DeleteNodes(InputState&) {}
void QueryNodes(InputState&) {}

}  // namespace kova::input
