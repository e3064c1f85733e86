// The test every factorisation applies to its pivots, and its error stop.
#include "analysis/pivot_test.h"

#include <algorithm>
#include <cmath>

#include "common/fixed_format.h"

namespace kova {

// Judges a pivot against the larger of its original diagonal and the magnitude subtracted from it,
// and words the error stop for a refused one.
double PivotReference(double diagonalBefore, double subtractedMagnitude) {
  return std::max(std::fabs(diagonalBefore), subtractedMagnitude);
}

bool PivotHolds(double pivot, double reference, bool slave) {
  const double floor = kPivotLossFactor * reference;
  // A slave's pivot must be negative, the others positive. NaN fails both comparisons.
  return slave ? pivot < -floor && pivot < 0 : pivot > floor && pivot > 0;
}

ErrorStop PivotError(std::int32_t n, double pivot) {
  return ErrorToBoth({" ERROR 10 - STIFFNESS MATRIX NOT POSITIVE DEFINITE  ", "",
                      " NEGATIVE STIFFNESS DIAGONAL TERM FOR EQUATION " + FormatInteger(n, 4), "",
                      " VALUE = " + FormatFraction(pivot, 20, 12)});
}

}  // namespace kova
