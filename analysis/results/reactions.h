// The support reactions of a load case: K u - f at every fixed direction and inclined roller,
// from the element stiffnesses and the solved displacements, kept and listed beside the pool.
#pragma once

#include <cstdint>

#include "analysis/run/analysis.h"

namespace kova {

// The reaction table of load case `loadCase` (1-based) for the displacements `u`: one row per
// node with a fixed X or Y, a fixed Z at a node of a beam element, or an inclined roller (both
// X and Y), in node order. Reads the element scratch file; uses no pool words.
ReactionTable ComputeReactions(Analysis& analysis, const PoolArray<double>& u,
                               std::int32_t loadCase);

// Computes the table of the load case and writes it to the listing behind its displacements.
void ReactionOutput(Analysis& analysis, const PoolArray<double>& u, std::int32_t loadCase);

}  // namespace kova
