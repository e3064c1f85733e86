// Node records, node generation, equation numbering and the nodes on inclined boundaries.
#pragma once

#include <cstdint>

#include "analysis/run/analysis.h"

namespace kova {

// Reads the node records (generating the nodes between two records), lists the nodes, numbers
// the equations and lists them; sets control.equationCount.
void NodeInput(Analysis& analysis);

// Reads the control.inclinedCount inclined records into InclinedNode and InclinedTangent, lists
// them and writes the tangents as the first record of the load scratch file.
void InclinedInput(Analysis& analysis);

// The constraint of a node on an inclined boundary with tangent t: slave = factor * master.
struct InclinedConstraint {
  std::int32_t master = 0;  // equation numbers (0 when that degree of freedom is fixed)
  std::int32_t slave = 0;
  double factor = 0.0;
};
InclinedConstraint ConstraintOf(Analysis& analysis, std::int32_t node, double tangent);

}  // namespace kova
