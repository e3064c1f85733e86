// Checks that stop a run whose numbers have left the range of a double.
#include "analysis/run/finite_checks.h"

#include <cmath>
#include <string>

#include "analysis/run/error_stop.h"
#include "common/fixed_format.h"

namespace kova {
namespace {

// Stops a run on infinite or NaN values in element matrices, pivots, displacements and element
// results. Each check returns silently when its values are finite, and otherwise throws a stop for
// both listing and console that names the element, equation or node. The three checks on arrays
// share allFinite, which ends at the first bad value and accepts a count of 0.
bool allFinite(const double* values, int count) {
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(values[i])) return false;
  }
  return true;
}

std::string elementOf(const GroupHeader& group, std::int32_t k) {
  return "ELEMENT" + FormatInteger(k, 5) + " OF GROUP" + FormatInteger(group.number, 4);
}

}  // namespace

void CheckElementMatrix(const GroupHeader& group, std::int32_t k, const double* packed, int count) {
  if (allFinite(packed, count)) return;
  throw ErrorToBoth({" ERROR - THE STIFFNESS MATRIX OF " + elementOf(group, k) +
                     " IS NOT FINITE: CHECK ITS MATERIAL AND COORDINATES"});
}

void CheckPivot(std::int32_t n, double pivot) {
  // Zero and negative pivots are finite and pass; this test says nothing about whether the matrix
  // is singular.
  if (std::isfinite(pivot)) return;
  throw ErrorToBoth({" ERROR - THE STIFFNESS DIAGONAL TERM FOR EQUATION" + FormatInteger(n, 5) +
                     " IS NOT FINITE"});
}

void CheckDisplacements(std::int32_t node, const double* values) {
  // Three values are read whatever the node's supports, so the caller must fill all three.
  if (allFinite(values, 3)) return;
  throw ErrorToBoth({" ERROR - THE DISPLACEMENT OF NODE" + FormatInteger(node, 5) +
                     " IS NOT FINITE: CHECK THE LOADS AND THE MATERIALS"});
}

void CheckElementResults(const GroupHeader& group, std::int32_t k, const double* values,
                         int count) {
  if (allFinite(values, count)) return;
  throw ErrorToBoth({" ERROR - THE FORCES OR STRESSES OF " + elementOf(group, k) +
                     " ARE NOT FINITE: CHECK THE LOADS AND THE MATERIALS"});
}

}  // namespace kova
