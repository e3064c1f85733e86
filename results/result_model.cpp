// Reading every element group of the mesh and nodal values files, with the nodal averages.
#include "results/result_model.h"

#include <cmath>
#include <limits>

namespace kova {
namespace {

// ParaView takes any finite value: none is refused for its size, unlike in kovaop's plots.
constexpr double kAny = std::numeric_limits<double>::max();

std::string numbered(const std::string& what, long n) {
  return what + " " + std::to_string(n);
}

// A count of the group header line: at least 1, and small enough to count in an int.
int readCount(ResultFileReader& mesh, const std::string& what) {
  const long value = mesh.readInteger("the " + what + " count");
  constexpr long kMost = 100000000;
  if (value < 1 || value > kMost) {
    mesh.fail("the " + what + " count " + std::to_string(value) + " is outside 1 to " +
              std::to_string(kMost));
  }
  return static_cast<int>(value);
}

void readGroup(ResultFileReader& mesh, ResultModel& model, int number) {
  const int nodes = readCount(mesh, "node");
  const int elements = readCount(mesh, "element");
  const long type = mesh.readInteger("the element type");
  if (type < kTruss || type > kAxisymmetric) {
    mesh.fail("the element type " + std::to_string(type) + " is outside 1 to 5");
  }
  if (number == 1) {
    model.nodeCount = nodes;
  } else if (nodes != model.nodeCount) {
    mesh.fail(numbered("element group", number) + " has " + std::to_string(nodes) +
              " nodes, the first " + std::to_string(model.nodeCount));
  }
  mesh.skipLine();
  ResultGroup group;
  group.elementType = static_cast<int>(type);

  // Every group repeats the node list; the first gives X and Y, a truss group the Z values.
  const bool first = number == 1;
  const bool truss = type == kTruss;
  if (first) {
    model.x.assign(1, 0.0);
    model.y.assign(1, 0.0);
  }
  const bool takeZ = truss && model.z.empty();
  if (takeZ) model.z.assign(1, 0.0);
  for (int n = 1; n <= nodes; ++n) {
    const double x = mesh.readReal({"the X of node", n}, kAny);
    const double y = mesh.readReal({"the Y of node", n}, kAny);
    const double z = truss ? mesh.readReal({"the Z of node", n}, kAny) : 0.0;
    mesh.skipLine();
    if (first) {
      model.x.push_back(x);
      model.y.push_back(y);
    }
    if (takeZ) model.z.push_back(z);
  }

  const int corners = group.isTwoD() ? 4 : 2;
  for (int e = 1; e <= elements; ++e) {
    ElementNodes element;
    const What what("the nodes of element", e);
    for (int k = 1; k <= corners; ++k) {
      const long node = mesh.readInteger(what);
      if (node < 1 || node > nodes) {
        mesh.fail(numbered("element", e) + " names node " + std::to_string(node) +
                  ", outside 1 to " + std::to_string(nodes));
      }
      element.corner[k] = static_cast<int>(node);
    }
    mesh.skipLine();
    group.elements.push_back(element);
  }
  model.groups.push_back(std::move(group));
}

void readDisplacements(ResultFileReader& values, ResultModel& model) {
  model.displacement.assign(1, NodeDisplacement{});
  for (int n = 1; n <= model.nodeCount; ++n) {
    const What what("the displacements of node", n);
    NodeDisplacement d;
    d.ux = values.readReal(what, kAny);
    d.uy = values.readReal(what, kAny);
    d.rz = values.readReal(what, kAny);
    values.skipLine();
    model.displacement.push_back(d);
  }
}

// The element results of every group in group order: 16 corner values per 2-D element, which
// are averaged at the nodes, and 2 (truss) or 4 (beam) values per line element.
void readElementResults(ResultFileReader& values, ResultModel& model) {
  model.elementsAtNode.assign(model.nodeCount + 1, 0);
  model.nodalStress.assign(model.nodeCount + 1, NodalStressRow{});
  for (const ResultGroup& group : model.groups) {
    if (!group.isTwoD()) continue;
    for (const ElementNodes& element : group.elements) {
      CountCorners(element, model.elementsAtNode);
    }
  }
  int e = 0;  // elements counted over all groups, for the messages
  for (ResultGroup& group : model.groups) {
    const int count = group.elementType == kTruss ? 2 : 4;
    for (const ElementNodes& element : group.elements) {
      ++e;
      if (group.isTwoD()) {
        const What what("the stresses of element", e);
        CornerStresses corner;
        for (int k = 1; k <= 4; ++k) {
          for (int c = 0; c < 4; ++c) corner[k][c] = values.readReal(what, kAny);
        }
        AddCornerStresses(element, corner, model.elementsAtNode, model.nodalStress);
      } else {
        const What what("the results of element", e);
        std::array<double, 4> result{};
        for (int c = 0; c < count; ++c) result[c] = values.readReal(what, kAny);
        group.lineResults.push_back(result);
      }
    }
  }
  for (int n = 1; n <= model.nodeCount; ++n) {
    NodalStressRow& row = model.nodalStress[n];
    SetVonMises(row);
    for (int c = 1; c <= 5; ++c) {
      if (!std::isfinite(row[c])) {
        values.fail(numbered("the stresses averaged at node", n) + " leave the range of a double");
      }
    }
  }
}

}  // namespace

int ResultModel::ElementCount() const {
  int count = 0;
  for (const ResultGroup& group : groups) count += static_cast<int>(group.elements.size());
  return count;
}

bool ResultModel::Has(int elementType) const {
  for (const ResultGroup& group : groups) {
    if (group.elementType == elementType) return true;
  }
  return false;
}

bool ResultModel::HasTwoD() const {
  for (const ResultGroup& group : groups) {
    if (group.isTwoD()) return true;
  }
  return false;
}

ResultModel LoadResultModel(ResultFileReader& mesh, ResultFileReader& nodalValues) {
  ResultModel model;
  model.title = mesh.readLine("the title line");
  int number = 0;
  do {
    readGroup(mesh, model, ++number);
  } while (!mesh.atEnd());
  if (model.z.empty()) model.z.assign(model.nodeCount + 1, 0.0);
  readDisplacements(nodalValues, model);
  readElementResults(nodalValues, model);
  // Nothing is read behind the last group's results, but a cut would show at the file's end.
  nodalValues.readRest();
  return model;
}

}  // namespace kova
