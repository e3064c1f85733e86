// The support reactions of a load case: K u - f at every fixed direction and inclined roller,
// from the element stiffnesses and the solved displacements, kept and listed beside the pool.
#pragma once

#include <cstdint>

#include "analysis/analysis.h"

namespace kova {

// What the reactions need from the input phases, kept only when the run asks for them: the
// start of a load case, each of its loads (also those on fixed directions, which the load
// vector drops) and the nodes of each element as it is made.
void KeepLoadCase(Analysis& analysis);
void KeepLoad(Analysis& analysis, std::int32_t node, int dof, double magnitude);
void KeepElementNodes(Analysis& analysis, const GroupHeader& group, int nodesPerElement,
                      const std::int32_t* nodes);

// The reaction table of load case `loadCase` (1-based) for the displacements `u`: one row per
// node with a fixed X or Y, a fixed Z at a node of a beam element, or an inclined roller (both
// X and Y), in node order. Reads the element scratch file; uses no pool words.
ReactionTable ComputeReactions(Analysis& analysis, const PoolArray<double>& u,
                               std::int32_t loadCase);

// Computes the table of the load case and writes it to the listing behind its displacements.
void ReactionOutput(Analysis& analysis, const PoolArray<double>& u, std::int32_t loadCase);

}  // namespace kova
