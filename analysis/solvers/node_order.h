// The node graph of the sparse solver's matrix renumbered by a sweep along the model's longest
// side, which both sparse factors order with AMD, and the equations of a node ordering.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/solvers/sparse_system.h"

namespace kova {

// The swept node graph: its pattern (upper triangle by columns, no diagonal) in the new
// numbering, and `curve`, the group each new number stands for.
struct SweptGraph {
  std::vector<std::int64_t> curve, start, rows;
};

// AMD breaks its many ties on plane meshes by the order it is given the nodes in: numbered
// across the model, as the sweep numbers them, its factor of the benchmark's cantilevers is as
// small as METIS's; in shuffled order it costs twice the memory and three times the work. So
// the ordering no longer depends on the numbering the model came with.
SweptGraph SweepNodes(const SparseSystem::NodeGraph& graph);

// The reduced equations in elimination order for `nodeOrder`, the swept graph's numbers in the
// order their nodes are eliminated: each node's equations together, in their own order.
template <typename Index>
std::vector<Index> EquationOrder(const SweptGraph& swept, const SparseSystem::NodeGraph& graph,
                                 const std::vector<Index>& nodeOrder) {
  std::vector<Index> order;
  order.reserve(static_cast<std::size_t>(graph.firstEquation.back()));
  for (const Index k : nodeOrder) {
    const std::int64_t g = swept.curve[static_cast<std::size_t>(k)];
    for (std::int64_t r = graph.firstEquation[g]; r < graph.firstEquation[g + 1]; ++r) {
      order.push_back(static_cast<Index>(r));
    }
  }
  return order;
}

}  // namespace kova
