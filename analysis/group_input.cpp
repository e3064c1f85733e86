// The pieces every element family's group input shares: the group blocks, the mesh file's node
// lines and the group's element scratch file record.
#include "analysis/group_input.h"

#include <algorithm>
#include <ostream>

#include "analysis/error_stop.h"
#include "analysis/reactions.h"
#include "common/fixed_format.h"

namespace kova {

GroupBlocks AllocateGroup(Analysis& a, std::int64_t intSize, std::int64_t realSize) {
  a.pool.CheckInts(5, a.layout.intGroupArea + intSize);
  a.pool.CheckReals(6, a.layout.realGroupArea + realSize);
  GroupBlocks blocks{a.pool.Ints(a.layout.intGroupArea, intSize),
                     a.pool.Reals(a.layout.realGroupArea, realSize)};
  // Blocks of the group before are already in the scratch file; start from a clean block.
  std::fill(blocks.ints.data(), blocks.ints.data() + blocks.ints.size(), 0);
  std::fill(blocks.reals.data(), blocks.reals.data() + blocks.reals.size(), 0.0);
  return blocks;
}

void WriteMeshNodes(Analysis& a, const GroupHeader& group, bool withZ) {
  a.mesh << Integer(a.control.nodeCount, 6) << Integer(group.elementCount, 6)
         << Integer(CodeOf(group.elementType), 6) << '\n';
  for (std::int32_t n = 1; n <= a.control.nodeCount; ++n) {
    a.mesh << Scientific(a.X(n), 11, 3) << Scientific(a.Y(n), 11, 3);
    if (withZ) a.mesh << Scientific(a.Z(n), 11, 3);
    a.mesh << '\n';
  }
}

void StoreGroup(Analysis& a, const GroupHeader& group, const GroupBlocks& blocks,
                std::int64_t workSize) {
  const std::int32_t header[4] = {blocks.ints.size(), CodeOf(group.elementType), group.elementCount,
                                  group.materialCount};
  a.elements.Write(header, 4, nullptr, 0);
  a.elements.Write(blocks.ints.data(), blocks.ints.size(), blocks.reals.data(),
                   blocks.reals.size());
  a.control.largestGroupReal = std::max(a.control.largestGroupReal, blocks.reals.size());
  a.control.largestGroupWork =
      std::max<std::int64_t>(a.control.largestGroupWork, blocks.reals.size() + workSize);
}

}  // namespace kova
