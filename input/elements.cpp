// The element commands of the element menu: define, generate a row, modify, delete, query.
// The commands return to their menu at once until they are built.
#include "input/elements.h"

namespace kova::input {

void DefineElements(InputState&) {}
void GenerateElementRow(InputState&) {}
void DeleteElements(InputState&) {}
void QueryElements(InputState&) {}
bool ChangeElementMaterial(InputState&) {
  return true;
}
bool ChangeElementNodes(InputState&) {
  return true;
}

}  // namespace kova::input
