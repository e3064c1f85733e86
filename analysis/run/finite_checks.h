// Checks that stop a run whose numbers have left the range of a double: an element matrix, a
// pivot, a displacement or an element result that is infinite or not a number is an error
// stop, so that a run never ends normally with rows of asterisks for its results.
#pragma once

#include <cstdint>

#include "analysis/run/analysis.h"

namespace kova {

// An error stop naming element `k` of `group` unless all `count` terms of its packed stiffness
// matrix are finite (a modulus times an area beyond the range of a double, for example).
void CheckElementMatrix(const GroupHeader& group, std::int32_t k, const double* packed, int count);

// An error stop naming equation `n` unless its reduced diagonal term is finite.
void CheckPivot(std::int32_t n, double pivot);

// An error stop naming node `node` unless its three displacement values are finite.
void CheckDisplacements(std::int32_t node, const double* values);

// An error stop naming element `k` of `group` unless all `count` result values are finite.
void CheckElementResults(const GroupHeader& group, std::int32_t k, const double* values, int count);

}  // namespace kova
