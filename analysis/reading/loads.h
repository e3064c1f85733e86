// Load cases: concentrated loads turned into load vectors for the load scratch file.
#pragma once

#include <cstdint>

#include "analysis/run/analysis.h"

namespace kova {

// Reads `loadCount` load records of one case, lists them, builds LoadVector, applies the
// inclined constraints and writes LoadVector as the next record of the load scratch file.
void LoadInput(Analysis& analysis, std::int32_t loadCount);

// ERROR 2 when a node on an inclined boundary has a fixed X or Y degree of freedom; with
// `loadVector` given, also carries each slave load over to its master.
void ApplyInclinedLoads(Analysis& analysis, PoolArray<double>* loadVector);

}  // namespace kova
