// The displacement section of the listing and the node lines of the nodal values file.
#pragma once

#include "analysis/run/analysis.h"

namespace kova {

// Starts the nodal values file again (it holds the last load case only), then writes every
// node's X, Y and Z displacement to it and to the listing: the solved one, or the prescribed
// one of a settlement of analysis.reportedLoads.
void DisplacementOutput(Analysis& analysis, const PoolArray<double>& u);

}  // namespace kova
