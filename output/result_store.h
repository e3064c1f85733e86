// The output program's result store: one model's mesh, displacements and results, in tables of
// fixed capacity indexed from 1, filled once when the result files are loaded.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/element_types.h"
#include "results/result_items.h"

namespace kova {

inline constexpr int kMaxResultNodes = 600;
inline constexpr int kMaxResultElements = 600;
inline constexpr int kMaxOutlineEdges = 600;
inline constexpr std::size_t kMaxTitleLength = 70;

struct OutlineEdge {
  int node1 = 0;
  int node2 = 0;
};

struct ResultStore {
  std::string meshTitle;
  int nodeCount = 0;
  int elementCount = 0;
  ElementType elementType = ElementType::kNone;
  int nodesPerElement = 0;
  int valuesPerElement = 0;
  // Element groups in the mesh file; only the first one is loaded and shown.
  int groupCount = 1;
  // The element type of every group in file order, the first one's included.
  std::vector<ElementType> groupTypes;

  std::array<double, kMaxResultNodes + 1> nodeX{};
  std::array<double, kMaxResultNodes + 1> nodeY{};
  std::array<NodeDisplacement, kMaxResultNodes + 1> nodeDisp{};
  std::array<ElementNodes, kMaxResultElements + 1> elementNodes{};
  // Columns 1 to 5. 2-D types: one row per node (X, Y, XY, T, von Mises stress);
  // truss and beam: one row per element.
  std::array<std::array<double, 6>, kMaxResultNodes + 1> resultValues{};
  std::array<int, kMaxResultNodes + 1> elementsAtNode{};
  std::array<OutlineEdge, kMaxOutlineEdges + 1> outlineEdges{};
  int outlineCount = 0;

  double modelSize = 0;
  double homeXMin = 0, homeXMax = 0, homeYMin = 0, homeYMax = 0;
  double maxDispX = 0, maxDispY = 0;
  double dispScale = 1;

  bool isTwoD() const { return nodesPerElement == 4; }
};

}  // namespace kova
