// Edits of the model store without a screen.
#include "input/editing/model_edits.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "input/editing/carried_records.h"
#include "input/editing/edge_list.h"

namespace kova::input {

// Changes nodes, elements, restraints, forces and edge pressures in a ModelStore and keeps the
// data derived from them in step. Coordinates, the element type and the edge pressures feed
// PressureForce, which is summed again in full after a change; changes to element nodes or to the
// number of elements set EdgesStale, which RebuildEdgeList clears. Elements fill 1 .. ElementCount
// without gaps, so deleting one renumbers the later ones, while nodes keep their numbers. Node,
// element and edge numbers passed in mostly serve as table indices unchecked, so they must be in
// range before the call.
bool NodeNumberInRange(long long node) {
  return node >= 1 && node <= kMaxNodes;
}

bool ElementUsesNode(const ModelStore& m, const Element& e, int node) {
  if (e.NodeI == node || e.NodeJ == node) return true;
  // NodeK and NodeL can hold leftover numbers when the type uses two nodes, since SetElementNodes
  // does not touch them then; they must not count as use.
  return IsQuadrilateralType(m.ElementType) && (e.NodeK == node || e.NodeL == node);
}

void DefineNode(ModelStore& m, int node, double x, double y) {
  m.NodeXY[node].x = x;
  m.NodeXY[node].y = y;
  m.NodeDefined[node] = true;
  // MaxNode only grows here: defining node 40 when MaxNode is 10 makes it 40, and 11 .. 39 stay
  // undefined.
  if (node > m.MaxNode) m.MaxNode = static_cast<std::int16_t>(node);
  RecomputePressureForces(m);
}

void MoveNodeTo(ModelStore& m, int node, double x, double y) {
  m.NodeXY[node].x = x;
  m.NodeXY[node].y = y;
  RecomputePressureForces(m);
}

int DeleteNode(ModelStore& m, int node) {
  m.NodeDefined[node] = false;
  int removed = 0;
  for (int k = 1; k <= m.ElementCount;) {
    // After a deletion k stays, because the next element has moved into its place: if 3 and 4 both
    // use the node, the old 4 is tested as 3. Advancing k would skip it.
    if (ElementUsesNode(m, m.Elements[k], node)) {
      DeleteElement(m, k);
      ++removed;
    } else {
      ++k;
    }
  }
  CarriedNodeDeleted(m, node);
  return removed;
}

NodeRowCheck CheckNodeRow(int a, int b, int increment) {
  // A span of 10 passes with increment 2 but not with 3, which leaves 1. An increment of 0 would
  // divide by zero.
  const int span = std::abs(b - a);
  return span % increment == 0 ? NodeRowCheck::kOk : NodeRowCheck::kNotEvenlyDivided;
}

void GenerateNodes(ModelStore& m, int first, int second, int increment) {
  const int a = std::min(first, second), b = std::max(first, second);
  // For nodes 10 and 30 with increment 5, n is 4 and the loop makes 15, 20 and 25 at the quarter
  // points. The division drops any remainder, so CheckNodeRow must have passed first.
  const int n = (b - a) / increment;
  const double dx = (m.NodeXY[b].x - m.NodeXY[a].x) / n;
  const double dy = (m.NodeXY[b].y - m.NodeXY[a].y) / n;
  // The new numbers lie below b, an existing node, so MaxNode needs no update.
  for (int i = 1; i < n; ++i) {
    const int node = a + i * increment;
    m.NodeXY[node].x = m.NodeXY[a].x + i * dx;
    m.NodeXY[node].y = m.NodeXY[a].y + i * dy;
    m.NodeDefined[node] = true;
  }
  RecomputePressureForces(m);
}

bool AddElement(ModelStore& m, const Element& nodes) {
  if (m.ElementCount >= kMaxElements) return false;
  Element e = nodes;
  // Any material in the argument is overwritten, so generated elements take the current material
  // and not that of their lead element.
  e.Material = m.CurrentMaterial;
  m.Elements[++m.ElementCount] = e;
  m.EdgesStale = true;
  return true;
}

void DeleteElement(ModelStore& m, int element) {
  for (int k = element; k < m.ElementCount; ++k) m.Elements[k] = m.Elements[k + 1];
  // The last record is now a duplicate of the one before it; it is cleared while ElementCount
  // still points to it.
  m.Elements[m.ElementCount] = Element{};
  --m.ElementCount;
  m.EdgesStale = true;
  CarriedElementRemoved(m, element);
}

void SetElementNodes(ModelStore& m, int element, const Element& nodes) {
  Element& e = m.Elements[element];
  e.NodeI = nodes.NodeI;
  e.NodeJ = nodes.NodeJ;
  if (IsQuadrilateralType(m.ElementType)) {
    e.NodeK = nodes.NodeK;
    e.NodeL = nodes.NodeL;
  }
  m.EdgesStale = true;
  CarriedElementChanged(m, element);
}

void SetElementMaterial(ModelStore& m, int element, int material) {
  m.Elements[element].Material = static_cast<std::int16_t>(material);
}

ElementRow GenerateElements(ModelStore& m, int lead, int count, int increment) {
  ElementRow row;
  Element previous = m.Elements[lead];
  const bool four = IsQuadrilateralType(m.ElementType);
  for (int k = 0; k < count; ++k) {
    Element next = previous;
    std::int16_t* nodes[] = {&next.NodeI, &next.NodeJ, &next.NodeK, &next.NodeL};
    for (int c = 0; c < (four ? 4 : 2); ++c) {
      // All nodes are checked before AddElement, so no half-shifted element is stored. From lead
      // nodes 1, 2, 12, 11 with increment 1 the first element is 2, 3, 13, 12; if node 14 is
      // undefined, the second stops the row with made = 1.
      const int node = *nodes[c] + increment;
      if (!NodeNumberInRange(node) || !m.NodeDefined[node]) {
        row.undefinedNode = true;
        return row;
      }
      *nodes[c] = static_cast<std::int16_t>(node);
    }
    // A full table also ends the row early, but with undefinedNode still false, which tells the
    // two cases apart.
    if (!AddElement(m, next)) return row;
    ++row.made;
    previous = next;
  }
  return row;
}

void SetElementType(ModelStore& m, ElementType type) {
  m.ElementType = type;
  RecomputePressureForces(m);
}

std::int32_t RestraintFromChoices(int x, int y, int z) {
  // X is bit 1, Y bit 2 and Z bit 4: choices 2, 1, 2 give 1 + 0 + 4 = 5, and all fixed gives 7.
  // The codes 0 .. 7 stay clear of the negative ones, which stand for inclined rollers.
  return (x - 1) + 2 * (y - 1) + 4 * (z - 1);
}

bool InclinedAngleAllowed(double angle) {
  // Both limits are allowed; a NaN fails the comparisons and is refused.
  return angle >= kLowestInclined && angle <= kHighestInclined;
}

void SetRestraint(ModelStore& m, int node, std::int32_t code) {
  m.RestraintCode[node] = code;
}

double NewForceScale(const ModelStore& m, double fx, double fy) {
  double scale = std::max({1.0, std::fabs(fx), std::fabs(fy)});
  for (int k = 1; k <= m.MaxNode; ++k) {
    scale = std::max({scale, std::fabs(m.NodeForce[k].x), std::fabs(m.NodeForce[k].y)});
  }
  return scale;
}

void ApplyForce(ModelStore& m, int node, const Triple& force) {
  m.NodeForce[node] = force;
}

void RemoveForce(ModelStore& m, int node) {
  m.NodeForce[node] = Triple{};
}

namespace {

void addShare(const ModelStore& m, const Edge& e, double pressure,
              Table<Triple, kMaxNodes>& forces) {
  // The share is already the half for one node, so both ends get it whole. An end outside the
  // table is skipped and the other still receives its half.
  const EdgeShare share = PressureShare(m, e, pressure);
  for (int node : {e.Node1, e.Node2}) {
    if (node < 0 || node > kMaxNodes) continue;
    forces[node].x += share.x;
    forces[node].y += share.y;
  }
}

}  // namespace

void RecomputePressureForces(ModelStore& m) {
  // Summing from zero, instead of adding and subtracting single shares, leaves no rounding residue
  // when a pressure is removed.
  for (Triple& f : m.PressureForce) f = Triple{};
  for (int k = 1; k <= m.EdgeCount && k <= kMaxEdges; ++k) {
    if (m.EdgePressure[k] != 0) addShare(m, m.Edges[k], m.EdgePressure[k], m.PressureForce);
  }
}

Table<Triple, kMaxNodes> PressureForcesOn(const ModelStore& m, const std::vector<Edge>& sides,
                                          const std::vector<double>& pressures) {
  Table<Triple, kMaxNodes> forces{};
  for (std::size_t k = 0; k < sides.size() && k < pressures.size(); ++k) {
    if (pressures[k] != 0) addShare(m, sides[k], pressures[k], forces);
  }
  return forces;
}

std::vector<double> CarryPressures(const ModelStore& m, const std::vector<Edge>& sides,
                                   int& removed) {
  std::vector<double> pressures(sides.size(), 0.0);
  // A side takes one pressure only: if two old entries name the same two nodes, the second finds
  // the side claimed and counts as removed unless another side matches.
  std::vector<bool> claimed(sides.size(), false);
  removed = 0;
  for (int k = 1; k <= m.EdgeCount && k <= kMaxEdges; ++k) {
    if (m.EdgePressure[k] == 0) continue;
    const Edge& old = m.Edges[k];
    bool carried = false;
    for (std::size_t n = 0; n < sides.size() && !carried; ++n) {
      const Edge& e = sides[n];
      const bool same = (e.Node1 == old.Node1 && e.Node2 == old.Node2) ||
                        (e.Node1 == old.Node2 && e.Node2 == old.Node1);
      if (same && !claimed[n]) {
        claimed[n] = true;
        pressures[n] = m.EdgePressure[k];
        carried = true;
      }
    }
    if (!carried) ++removed;
  }
  return pressures;
}

bool ApplyEdgePressure(ModelStore& m, int edge, double pressure) {
  // Zero marks an edge without pressure, so a present pressure has to be removed before another
  // can be applied.
  if (m.EdgePressure[edge] != 0) return false;
  m.EdgePressure[edge] = pressure;
  RecomputePressureForces(m);
  return true;
}

void RemoveEdgePressure(ModelStore& m, int edge) {
  m.EdgePressure[edge] = 0;
  RecomputePressureForces(m);
}

EdgeRebuild RebuildEdgeList(ModelStore& m) {
  EdgeRebuild result;
  const std::vector<Edge> sides = FreeSides(m);
  result.freeSides = static_cast<int>(sides.size());
  if (result.freeSides > kMaxEdges) {
    result.refused = true;
    return result;
  }
  // This must run before the tables are cleared, because it reads the old Edges and EdgePressure.
  const std::vector<double> carried = CarryPressures(m, sides, result.pressuresRemoved);
  m.Edges = Table<Edge, kMaxEdges>{};
  m.EdgePressure = Table<double, kMaxEdges>{};
  for (int k = 1; k <= result.freeSides; ++k) {
    m.Edges[k] = sides[static_cast<std::size_t>(k - 1)];
    m.EdgePressure[k] = carried[static_cast<std::size_t>(k - 1)];
  }
  m.EdgeCount = static_cast<std::int16_t>(result.freeSides);
  m.EdgesStale = false;
  // The sum runs up to EdgeCount, so it comes after the new count is set; it also drops the forces
  // of pressures that were not carried over.
  RecomputePressureForces(m);
  return result;
}

}  // namespace kova::input
