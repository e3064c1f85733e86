// The sweep of the sparse solver's node graph along the model's longest side.
#include "analysis/solvers/node_order.h"

#include <algorithm>
#include <numeric>

namespace kova {

// Renumbers the node graph by position and rebuilds its pattern in the new numbers. A stable sort
// gives the order, its inverse translates each edge, and a counting pass sizes the columns that a
// second pass fills.
SweptGraph SweepNodes(const SparseSystem::NodeGraph& graph) {
  const std::int64_t groups = static_cast<std::int64_t>(graph.firstEquation.size()) - 1;
  SweptGraph swept;
  std::vector<std::int64_t>& curve = swept.curve;
  curve.resize(static_cast<std::size_t>(groups));
  std::iota(curve.begin(), curve.end(), 0);
  std::stable_sort(curve.begin(), curve.end(), [&](std::int64_t p, std::int64_t q) {
    return graph.position[p] < graph.position[q];
  });
  std::vector<std::int64_t> at(static_cast<std::size_t>(groups));
  // The inverse of `curve`: 2, 0, 1 there gives 1, 2, 0 here.
  for (std::int64_t k = 0; k < groups; ++k) at[curve[k]] = k;
  std::vector<std::int64_t>& start = swept.start;
  std::vector<std::int64_t>& rows = swept.rows;
  start.assign(static_cast<std::size_t>(groups) + 1, 0);
  for (std::int64_t g = 0; g < groups; ++g) {
    for (std::int64_t p = graph.columnStart[g]; p < graph.columnStart[g + 1]; ++p) {
      ++start[std::max(at[g], at[graph.rows[p]]) + 1];
    }
  }
  // Counts were placed one slot ahead, so 0, 0, 2, 1 sums to the column starts 0, 0, 2, 3.
  for (std::int64_t k = 0; k < groups; ++k) start[k + 1] += start[k];
  rows.resize(static_cast<std::size_t>(start[groups]));
  std::vector<std::int64_t> next(start.begin(), start.end() - 1);
  for (std::int64_t g = 0; g < groups; ++g) {
    for (std::int64_t p = graph.columnStart[g]; p < graph.columnStart[g + 1]; ++p) {
      const std::int64_t u = at[g], v = at[graph.rows[p]];
      // The larger number is the column, which keeps the upper triangle when the sweep reverses an
      // edge: 5 and 2 give row 2 in column 5.
      rows[next[std::max(u, v)]++] = std::min(u, v);
    }
  }
  for (std::int64_t k = 0; k < groups; ++k) {
    // The filling pass met the edges in the old numbering's order.
    std::sort(rows.begin() + start[k], rows.begin() + start[k + 1]);
  }
  return swept;
}

}  // namespace kova
