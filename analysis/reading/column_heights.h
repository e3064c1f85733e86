// The column heights of the stiffness matrix's profile, raised by each element's location
// vector as its group is read; the skyline's figures and addresses are made from them.
#pragma once

#include <cstdint>

#include "analysis/run/analysis.h"

namespace kova {

// Raises the column heights reached by one element's location vector of `nd` entries.
void UpdateColumnHeights(Analysis& analysis, const std::int32_t* locationVector, int nd);

}  // namespace kova
