// Active-column factorisation K = U^T D U of the skyline matrix and the per-case solution.
#pragma once

#include <cstdint>

#include "analysis/analysis.h"
#include "analysis/error_stop.h"
#include "analysis/skyline.h"

namespace kova {

// A pivot below this factor times its column's diagonal term before the elimination has lost
// all but rounding noise of it: the matrix is singular (a mechanism) and the pivot counts as
// not positive. Rounding leaves about 1E-16 times the terms it cancels, a little more over many
// steps; sound models with stiffness contrasts of 1E8 and more keep pivots far above 1E-12.
constexpr double kPivotLossFactor = 1.0E-12;

// ERROR 10 for the pivot `value` of equation `equation`, with its texts.
ErrorStop NotPositiveDefiniteError(std::int32_t equation, double value);

// Factorises in place; ERROR 10 at the first pivot that is not positive, except the negative
// pivots of the equations of inclined nodes (their slave diagonals are negative by design).
void Factorise(Analysis& analysis, Skyline& matrix);

// Reduces `v` (the loads) and back-substitutes, leaving the displacements in `v`.
void Solve(const Skyline& matrix, PoolArray<double>& v);

}  // namespace kova
