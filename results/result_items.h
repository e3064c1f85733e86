// The items that both result files repeat: an element's corner nodes (the mesh file) and a
// node's displacements (the nodal values file).
#pragma once

#include <array>

namespace kova {

// The corners of one element: NodeI, NodeJ, NodeK, NodeL in slots 1 to 4 (slot 0 unused).
// Truss and beam elements use NodeI and NodeJ; a 2-D element with NodeK = NodeL is a triangle.
struct ElementNodes {
  std::array<int, 5> corner{};
  int nodeI() const { return corner[1]; }
  int nodeJ() const { return corner[2]; }
  int nodeK() const { return corner[3]; }
  int nodeL() const { return corner[4]; }
  bool isTriangle() const { return corner[3] == corner[4]; }
  int cornerCount() const { return isTriangle() ? 3 : 4; }
};

// Displacements of one node: UX, UY and RZ (the rotation, used by beams only).
struct NodeDisplacement {
  double ux = 0, uy = 0, rz = 0;
};

}  // namespace kova
