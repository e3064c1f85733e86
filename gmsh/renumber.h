// Reverse Cuthill-McKee numbering of a mesh's nodes, which keeps connected nodes close in
// number and so the skyline of the stiffness matrix small.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kova::mesh {

// The new 0-based number of each of `nodeCount` nodes. `elementNodes` holds `nodesPerElement`
// 0-based node numbers per element (a repeated node is fine). Each connected part of the mesh
// starts from a node far out on it (a pseudo-peripheral node of George and Liu) and is numbered
// breadth first, neighbours by rising degree; the whole order is then reversed. A node that no
// element uses is a part of its own.
std::vector<std::int32_t> ReverseCuthillMcKee(std::int32_t nodeCount,
                                              std::span<const std::int32_t> elementNodes,
                                              int nodesPerElement);

// The skyline of a numbering: the sum over the nodes of how far below its own number its
// lowest-numbered neighbour lies. `numbers` is a new number per node, as above.
std::int64_t NodeProfile(std::int32_t nodeCount, std::span<const std::int32_t> elementNodes,
                         int nodesPerElement, std::span<const std::int32_t> numbers);

}  // namespace kova::mesh
