// Active-column factorisation K = U^T D U of the skyline matrix and the per-case solution.
#pragma once

#include "analysis/run/analysis.h"
#include "analysis/solvers/skyline.h"

namespace kova {

// Factorises in place; ERROR 10 at the first pivot that is not positive or has lost almost all
// of its diagonal (PivotHolds). The slave equation of an inclined node, whose diagonal is
// negative by design, must keep a negative pivot of the same relative size instead.
void Factorise(Analysis& analysis, Skyline& matrix);

// Reduces `v` (the loads) and back-substitutes, leaving the displacements in `v`.
void Solve(const Skyline& matrix, PoolArray<double>& v);

}  // namespace kova
