// The pieces every element family's group input shares: the group blocks, the mesh file's node
// lines and the group's element scratch file record.
#pragma once

#include <cstdint>

#include "analysis/analysis.h"
#include "analysis/storage_pool.h"

namespace kova {

// A group's integer and real blocks at the start of the two group areas.
struct GroupBlocks {
  PoolArray<std::int32_t> ints;
  PoolArray<double> reals;
};

// Capacity checks 5 and 6 for blocks of `intSize` and `realSize` words, then the zeroed blocks.
GroupBlocks AllocateGroup(Analysis& analysis, std::int64_t intSize, std::int64_t realSize);

// The mesh file's group header line and node lines (X, Y and, for trusses, Z).
void WriteMeshNodes(Analysis& analysis, const GroupHeader& group, bool withZ);

// Writes the group's element scratch file record and keeps LargestGroupReal (and the largest
// real words needed in the solution phases, `workSize` beyond the real block) up to date.
void StoreGroup(Analysis& analysis, const GroupHeader& group, const GroupBlocks& blocks,
                std::int64_t workSize);

// Receives one element's packed stiffness matrix in global axes and its location vector.
using ElementMatrixVisit =
    std::function<void(std::int32_t k, const double* packed, const std::int32_t* location)>;

}  // namespace kova
