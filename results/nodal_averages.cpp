// The nodal averages of the corner stresses of 2-D elements and the von Mises stress derived
// from them, shared by kovaop and kovavtk.
#include "results/nodal_averages.h"

#include "common/von_mises.h"

namespace kova {

void CountCorners(const ElementNodes& nodes, std::span<int> elementsAtNode) {
  ForCountedCorners(nodes, [&](int, int node) { ++elementsAtNode[node]; });
}

void AddCornerStresses(const ElementNodes& nodes, const CornerStresses& corners,
                       std::span<const int> elementsAtNode, std::span<NodalStressRow> rows) {
  ForCountedCorners(nodes, [&](int k, int node) {
    for (int c = 0; c < 4; ++c) rows[node][c + 1] += corners[k][c] / elementsAtNode[node];
  });
}

void SetVonMises(NodalStressRow& row) {
  row[5] = VonMises(row[1], row[2], row[3], row[4]);
}

}  // namespace kova
