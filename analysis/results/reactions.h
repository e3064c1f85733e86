// The support reactions of a load case or combination: K u - f at every fixed direction and
// inclined roller, -k u at every spring, from the element stiffnesses and the solved
// displacements, kept and listed beside the pool.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/run/analysis.h"

namespace kova {

// The loads a reaction table balances: the load records of the case (for a combination, each
// case's scaled by its factor) and, with sections, the nodal loads equivalent to their loads
// (3 per node) with the settlements of `set`.
struct ReactionLoads {
  std::vector<ReactionData::Load> records;
  const std::vector<double>* sectionNodal = nullptr;
  const SectionLoads* set = nullptr;
};

// The reaction table for the displacements `u`: one row per node with a fixed X or Y, a fixed
// Z at a node of a beam element, an inclined roller (both X and Y) or a spring, in node order.
// Reads the element scratch file; uses no pool words.
ReactionTable ComputeReactions(Analysis& analysis, const PoolArray<double>& u,
                               const ReactionLoads& loads);

// Computes the table and writes it to the listing behind its displacements.
void ReactionOutput(Analysis& analysis, const PoolArray<double>& u, const ReactionLoads& loads);

}  // namespace kova
