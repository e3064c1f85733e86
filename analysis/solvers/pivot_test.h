// The test every factorisation applies to its pivots: a pivot that has lost almost all of the
// diagonal term it started from is not positive, and ends the run with ERROR 10.
#pragma once

#include <cstdint>

#include "analysis/run/error_stop.h"

namespace kova {

// A pivot is the diagonal term of its column less what the elimination of the columns before
// it takes away. When the matrix is singular (a mechanism) the exact pivot is 0, and the computed
// one is the rounding left from that cancellation: one operation rounds to a relative 2^-53 =
// 1.1E-16, and the error grows through the elimination with the conditioning of the columns the
// pivot depends on. Measured on mechanisms at many orientations, the rounding stays below 1E-11
// of the reference for trusses, plates and frames of a few hundred equations; for a chain of N
// beam elements, whose columns' condition grows as N^3, about 3E-17 x N^3, so up to
// 5E-10 for a beam of 200 elements pinned at one end only. A sound matrix keeps at least its
// smallest eigenvalue in every pivot: a bar 1E8 times stiffer than the next one in series leaves
// 1E-8 of its diagonal, a cantilever of N beam elements 1 / N^3 (1.25E-7 for 200 elements), the
// largest beam models of the default pool some 7E-8. 1E-9 lies between the two: ten times below
// the stiffest contrast that must solve, and above the rounding of every mechanism the default
// pool can hold but the longest beam chains (some 250 elements and more, where the two ranges
// begin to meet and no relative test can tell them apart in double precision).
inline constexpr double kPivotLossFactor = 1e-9;

// The size a pivot is measured against: the column's diagonal term before elimination, or the
// sum of the magnitudes the elimination subtracted from it when that is larger. The two agree
// in a positive definite matrix; the sum is larger only where negative pivots (the slave
// equations of inclined nodes) added to the diagonal, and there it is the size of what
// cancelled. A solver that does not see the subtracted terms passes 0 for them.
inline double PivotReference(double diagonalBefore, double subtractedMagnitude) {
  const double diagonal = diagonalBefore < 0 ? -diagonalBefore : diagonalBefore;
  return diagonal > subtractedMagnitude ? diagonal : subtractedMagnitude;
}

// Whether `pivot` passes: positive and above kPivotLossFactor x `reference`, or, for the slave
// equation of an inclined node (`slave`), negative and below -kPivotLossFactor x `reference`.
inline bool PivotHolds(double pivot, double reference, bool slave) {
  const double floor = kPivotLossFactor * reference;
  return slave ? pivot < -floor && pivot < 0 : pivot > floor && pivot > 0;
}

// ERROR 10 for equation `n` whose pivot is `pivot` (zero or negative, or a slave's that is not
// negative).
ErrorStop PivotError(std::int32_t n, double pivot);

// ERROR 10 for equation `n` whose pivot is positive but small compared with the size
// `reference` of its diagonal, and whose mode is a mechanism.
ErrorStop SmallPivotError(std::int32_t n, double pivot, double reference);

}  // namespace kova
