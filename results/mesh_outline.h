// The outline of a 2-D mesh: the sides that belong to one element only.
#pragma once

#include <span>
#include <vector>

#include "results/result_items.h"

namespace kova {

// A side from one corner to the next, in the element's own sense.
struct MeshSide {
  int node1 = 0;
  int node2 = 0;
  bool operator==(const MeshSide&) const = default;
};

// The sides of `elements` (2-D: three corners for a triangle, four for a quadrilateral) that no
// other element has in either sense, in element order and, within an element, from corner 1
// round. Every corner is a node number from 1 to `nodeCount`. Linear in the number of elements
// and nodes: the sides are grouped by their lower node, so that each is looked up once.
std::vector<MeshSide> OutlineSides(std::span<const ElementNodes> elements, int nodeCount);

}  // namespace kova
