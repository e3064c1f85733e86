// The nodal averages of the corner stresses of 2-D elements and the von Mises stress derived
// from them, shared by kovaop and kovavtk: each node gets the mean of the corner values of the
// elements that meet at it.
#pragma once

#include <array>
#include <span>

#include "results/result_items.h"

namespace kova {

// One node's row: columns 1 to 4 the X, Y, XY and T stresses, column 5 von Mises (slot 0 unused).
using NodalStressRow = std::array<double, 6>;

// The four values (X, Y, XY and T stress) of corners 1 to 4 of one element (slot 0 unused).
using CornerStresses = double[5][4];

// Visits the corners of a 2-D element that count at their node, as visit(corner, node): a
// corner whose node repeats the previous corner's (the closing corner of a triangle) is passed
// over.
template <typename Visit>
void ForCountedCorners(const ElementNodes& nodes, Visit visit) {
  int previous = 0;
  for (int k = 1; k <= 4; ++k) {
    if (nodes.corner[k] != previous) visit(k, nodes.corner[k]);
    previous = nodes.corner[k];
  }
}

// Adds 1 to `elementsAtNode` of each counted corner's node (indexed by node number).
void CountCorners(const ElementNodes& nodes, std::span<int> elementsAtNode);

// Adds each counted corner's four values, divided by the elements at its node, to columns 1 to
// 4 of the node's row (indexed by node number). Every element must have been counted first.
void AddCornerStresses(const ElementNodes& nodes, const CornerStresses& corners,
                       std::span<const int> elementsAtNode, std::span<NodalStressRow> rows);

// Column 5 of a row from its averaged columns 1 to 4: von Mises is computed from the averages,
// not averaged itself (common/von_mises.h).
void SetVonMises(NodalStressRow& row);

}  // namespace kova
