// Reading every element group of the mesh and nodal values files, with the nodal averages.
#include "results/result_model.h"

#include <cmath>

namespace kova {
namespace {

// The model takes any finite value, as ParaView does: none is refused for its size, unlike in
// kovaop's plots.
constexpr double kAny = kAnyResultValue;

// The counts of a group's header line: at least 1, and small enough to count in an int.
constexpr int kMostCount = 100000000;

void readGroup(ResultFileReader& mesh, ResultModel& model, int number) {
  const int nodes = ReadCount(mesh, "node", kMostCount);
  const int elements = ReadCount(mesh, "element", kMostCount);
  const ElementType type = ReadElementType(mesh);
  if (number == 1) {
    model.nodeCount = nodes;
  } else if (nodes != model.nodeCount) {
    mesh.fail("element group " + std::to_string(number) + " has " + std::to_string(nodes) +
              " nodes, the first " + std::to_string(model.nodeCount));
  }
  mesh.skipLine();
  ResultGroup group;
  group.elementType = type;

  // Every group repeats the node list; the first gives X and Y, a truss group the Z values.
  const bool first = number == 1;
  const bool truss = type == ElementType::kTruss;
  if (first) {
    model.x.assign(1, 0.0);
    model.y.assign(1, 0.0);
  }
  const bool takeZ = truss && model.z.empty();
  if (takeZ) model.z.assign(1, 0.0);
  for (int n = 1; n <= nodes; ++n) {
    const NodePoint point = ReadNode(mesh, n, truss, kAny);
    if (first) {
      model.x.push_back(point.x);
      model.y.push_back(point.y);
    }
    if (takeZ) model.z.push_back(point.z);
  }

  const int corners = NodesPerElement(type);
  for (int e = 1; e <= elements; ++e) {
    group.elements.push_back(ReadElementNodes(mesh, e, corners, nodes));
  }
  model.groups.push_back(std::move(group));
}

void readDisplacements(ResultFileReader& values, ResultModel& model) {
  model.displacement.assign(1, NodeDisplacement{});
  for (int n = 1; n <= model.nodeCount; ++n) {
    model.displacement.push_back(ReadDisplacement(values, n));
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
    for (const ElementNodes& element : group.elements) {
      ++e;
      if (group.isTwoD()) {
        CornerStresses corners;
        ReadCornerStresses(values, e, kAny, corners);
        AddCornerStresses(element, corners, model.elementsAtNode, model.nodalStress);
      } else {
        group.lineResults.push_back(ReadLineResults(values, e, group.elementType, kAny));
      }
    }
  }
  for (int n = 1; n <= model.nodeCount; ++n) {
    NodalStressRow& row = model.nodalStress[n];
    SetVonMises(row);
    for (int c = 1; c <= 5; ++c) {
      if (!std::isfinite(row[c])) {
        values.fail("the stresses averaged at node " + std::to_string(n) +
                    " leave the range of a double");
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

bool ResultModel::Has(ElementType elementType) const {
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
