// The boundary edge list of a 2-D mesh and the nodal shares of an edge pressure.
#include "input/editing/edge_list.h"

#include <array>

namespace kova::input {
namespace {

std::array<std::int16_t, 4> corners(const Element& e) {
  return {e.NodeI, e.NodeJ, e.NodeK, e.NodeL};
}

bool validNode(int node) {
  return node >= 0 && node <= kMaxNodes;
}

// Whether element f has a side joining nodes a and b, in either order.
bool hasSide(const Element& f, std::int16_t a, std::int16_t b) {
  const auto c = corners(f);
  const int n = CornerCount(f);
  for (int k = 0; k < n; ++k) {
    const std::int16_t p = c[static_cast<std::size_t>(k)];
    // The remainder closes the ring: in a triangle the side after corner 2 returns to corner 0,
    // and the repeated fourth node is not read.
    const std::int16_t q = c[static_cast<std::size_t>((k + 1) % n)];
    if ((p == a && q == b) || (p == b && q == a)) return true;
  }
  return false;
}

}  // namespace

int CornerCount(const Element& element) {
  return element.NodeK == element.NodeL ? 3 : 4;
}

// Compares each side with the sides of every other element, so the time grows with the square of
// the element count. A free side keeps its element's node order, on which the direction of a
// pressure depends.
std::vector<Edge> FreeSides(const ModelStore& m) {
  std::vector<Edge> sides;
  const int count = m.ElementCount < kMaxElements ? m.ElementCount : kMaxElements;
  for (int e = 1; e <= count; ++e) {
    const Element& element = m.Elements[e];
    const auto c = corners(element);
    const int n = CornerCount(element);
    for (int k = 0; k < n; ++k) {
      const std::int16_t a = c[static_cast<std::size_t>(k)];
      const std::int16_t b = c[static_cast<std::size_t>((k + 1) % n)];
      bool shared = false;
      for (int f = 1; f <= count && !shared; ++f) {
        shared = f != e && hasSide(m.Elements[f], a, b);
      }
      if (!shared) sides.push_back({a, b});
    }
  }
  return sides;
}

int BuildEdgeList(const ModelStore& m, Table<Edge, kMaxEdges>& edges) {
  const std::vector<Edge> sides = FreeSides(m);
  const int found = static_cast<int>(sides.size());
  for (int k = 1; k <= found && k <= kMaxEdges; ++k)
    edges[k] = sides[static_cast<std::size_t>(k - 1)];
  // Can exceed kMaxEdges; the table then holds only the first kMaxEdges sides, and the caller can
  // tell from the count.
  return found;
}

EdgeShare PressureShare(const ModelStore& m, const Edge& edge, double p) {
  if (!validNode(edge.Node1) || !validNode(edge.Node2)) return {};
  const Triple& a = m.NodeXY[edge.Node1];
  const Triple& b = m.NodeXY[edge.Node2];
  // The edge vector turned a quarter counter-clockwise, times p: from (0,0) to (2,0) with p = 10
  // this gives (0, 20), so each node gets (0, 10). Swapping the nodes reverses the force.
  double x = p * (a.y - b.y);
  double y = p * (b.x - a.x);
  if (m.ElementType == ElementType::kAxisymmetric) {
    // X is the radius here; the mean of both ends makes this the force per radian, still halved
    // equally.
    const double radius = (a.x + b.x) / 2;
    x *= radius;
    y *= radius;
  }
  return {x / 2, y / 2};
}

}  // namespace kova::input
