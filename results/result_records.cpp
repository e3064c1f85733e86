// The records of the mesh and nodal values files one at a time.
#include "results/result_records.h"

#include <sstream>

namespace kova {
namespace {

std::string numbered(const std::string& what, long n) {
  return what + " " + std::to_string(n);
}

// Skips `count` lines; false when the stream ends first.
bool skipLines(std::istream& in, long count) {
  std::string line;
  for (long k = 0; k < count; ++k) {
    if (!std::getline(in, line)) return false;
  }
  return true;
}

}  // namespace

// The count stays a long until both bounds are checked, so the cast to int cannot lose digits.
// With a `holder`, a most of 600 and a count of 0 still gives the "outside 1 to 600" message; only
// 700 gets past that test to the "beyond" one.
int ReadCount(ResultFileReader& mesh, const std::string& what, int most,
              const std::string& holder) {
  // What keeps only a pointer to the text; the joined string lives until this call returns, so it
  // must not be put into a named What first.
  const long value = mesh.readInteger("the " + what + " count");
  const std::string count = "the " + what + " count " + std::to_string(value);
  // A mesh without nodes or elements has nothing to show: it is no result of an analysis.
  if (value < 1 || (value > most && holder.empty())) {
    mesh.fail(count + " is outside 1 to " + std::to_string(most));
  }
  if (value > most) mesh.fail(count + " is beyond the " + std::to_string(most) + " " + holder);
  return static_cast<int>(value);
}

ElementType ReadElementType(ResultFileReader& mesh) {
  const long code = mesh.readInteger("the element type");
  const std::optional<ElementType> type = ElementTypeOfCode(code);
  // kNone is refused like a code without a type, so callers get a real element type.
  if (!type || *type == ElementType::kNone) {
    mesh.fail("the element type " + std::to_string(code) + " is outside 1 to " +
              std::to_string(kMaxElementTypeCode));
  }
  return *type;
}

// Every type but the truss gives 4, so ask only for line elements.
int LineResultCount(ElementType type) {
  return type == ElementType::kTruss ? 2 : 4;
}

NodePoint ReadNode(ResultFileReader& mesh, int n, bool withZ, double largest) {
  NodePoint point;
  point.x = mesh.readReal({"the X of node", n}, largest);
  point.y = mesh.readReal({"the Y of node", n}, largest);
  if (withZ) point.z = mesh.readReal({"the Z of node", n}, largest);
  // Drops what is left of the line, such as a Z that was not asked for, which would otherwise be
  // read as the next node's X.
  mesh.skipLine();
  return point;
}

ElementNodes ReadElementNodes(ResultFileReader& mesh, int e, int corners, int nodeCount) {
  ElementNodes element;
  const What what("the nodes of element", e);
  // With 2 corners, slots 3 and 4 both stay 0, so isTriangle() is true for a line element and says
  // nothing about it.
  for (int k = 1; k <= corners; ++k) {
    const long node = mesh.readInteger(what);
    if (node < 1 || node > nodeCount) {
      mesh.fail(numbered("element", e) + " names node " + std::to_string(node) + ", outside 1 to " +
                std::to_string(nodeCount));
    }
    element.corner[k] = static_cast<int>(node);
  }
  mesh.skipLine();
  return element;
}

NodeDisplacement ReadDisplacement(ResultFileReader& values, int n) {
  // Displacements are scaled to the model's size before they are drawn: any finite value.
  const What what("the displacements of node", n);
  NodeDisplacement d;
  d.ux = values.readReal(what, kAnyResultValue);
  d.uy = values.readReal(what, kAnyResultValue);
  d.rz = values.readReal(what, kAnyResultValue);
  values.skipLine();
  return d;
}

void ReadCornerStresses(ResultFileReader& values, int e, double largest, CornerStresses& corners) {
  const What what("the stresses of element", e);
  // Corner by corner, four values each: the sixth value read goes to corners[2][1]. No line is
  // skipped afterwards, so the values may be spread over lines freely.
  for (int k = 1; k <= 4; ++k) {
    for (int c = 0; c < 4; ++c) corners[k][c] = values.readReal(what, largest);
  }
}

LineResults ReadLineResults(ResultFileReader& values, int e, ElementType type, double largest) {
  const What what("the results of element", e);
  LineResults results{};
  for (int c = 0; c < LineResultCount(type); ++c) results[c] = values.readReal(what, largest);
  return results;
}

std::vector<ElementType> FurtherGroupTypes(std::istream& mesh) {
  // The groups are only reported, never read: anything else ends the list.
  std::vector<ElementType> types;
  std::string line;
  while (std::getline(mesh, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream header(line);
    long nodes = -1, elements = -1, type = 0;
    std::string rest;
    // A fourth item on the line, as in "4 1 2 9", also ends the list.
    if (!(header >> nodes >> elements >> type) || (header >> rest) || nodes < 0 || elements < 0)
      break;
    // Listed before its lines are skipped, so a last group that is cut short still counts.
    types.push_back(ElementTypeOfCode(type).value_or(ElementType::kNone));
    // Skips by lines, not numbers: one line per node and per element, blank ones included.
    if (!skipLines(mesh, nodes) || !skipLines(mesh, elements)) break;
  }
  return types;
}

int CountFurtherGroups(std::istream& mesh) {
  return static_cast<int>(FurtherGroupTypes(mesh).size());
}

}  // namespace kova
