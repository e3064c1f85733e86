// The error stop of a pivot that fails the test every factorisation applies.
#include "analysis/solvers/pivot_test.h"

#include "common/fixed_format.h"

namespace kova {

// Builds the two ERROR 10 stops for a refused pivot, which are returned for the caller to throw.
// The sparse solver's pivot check takes this one first, for a pivot that is not positive or where
// the factorisation stopped.
ErrorStop PivotError(std::int32_t n, double pivot) {
  return ErrorToBoth({" ERROR 10 - STIFFNESS MATRIX NOT POSITIVE DEFINITE  ", "",
                      " NEGATIVE STIFFNESS DIAGONAL TERM FOR EQUATION " + FormatInteger(n, 4), "",
                      " VALUE = " + FormatFraction(pivot, 20, 12)});
}

// For a pivot that is positive but too small; `reference` is the diagonal size it was tested
// against, printed so that the two can be compared.
ErrorStop SmallPivotError(std::int32_t n, double pivot, double reference) {
  return ErrorToBoth({" ERROR 10 - STIFFNESS MATRIX NOT POSITIVE DEFINITE  ", "",
                      " STIFFNESS DIAGONAL TERM FOR EQUATION " + FormatInteger(n, 4) +
                          " SMALL COMPARED WITH THE DIAGONAL",
                      "", " VALUE = " + FormatFraction(pivot, 20, 12),
                      " DIAGONAL = " + FormatFraction(reference, 20, 12)});
}

}  // namespace kova
