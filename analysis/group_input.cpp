// The pieces every element family's group input shares: the group blocks, the mesh file's node
// lines, the material and element records, and the group's element scratch file record.
#include "analysis/group_input.h"

#include <algorithm>
#include <ostream>

#include "analysis/error_stop.h"
#include "common/fixed_format.h"

namespace kova {
namespace {

const char* const kElementRecord = "ELEMENT RECORD";
const char* const kMaterialRecord = "MATERIAL RECORD";

}  // namespace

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
         << Integer(group.elementType, 6) << '\n';
  for (std::int32_t n = 1; n <= a.control.nodeCount; ++n) {
    a.mesh << Scientific(a.X(n), 11, 3) << Scientific(a.Y(n), 11, 3);
    if (withZ) a.mesh << Scientific(a.Z(n), 11, 3);
    a.mesh << '\n';
  }
}

void ReadMaterial(Analysis& a, std::int32_t& setNumber, double* constants, int count) {
  if (count == 2) {
    a.input->Read(kMaterialRecord, {&setNumber, &constants[0], &constants[1]});
  } else {
    a.input->Read(kMaterialRecord,
                  {&setNumber, &constants[0], &constants[1], &constants[2], &constants[3]});
  }
}

void CheckMaterialSet(Analysis& a, const GroupHeader& group, std::int32_t setNumber) {
  if (setNumber < 1 || setNumber > group.materialCount) {
    a.RangeFailure(kMaterialRecord, NotBetween("MATERIAL SET", setNumber, 1, group.materialCount));
  }
}

void ReadElementRecords(
    Analysis& a, const GroupHeader& group, const ElementRules& rules,
    const std::function<void(std::int32_t, const std::int32_t*, std::int32_t)>& make) {
  const int npe = rules.nodesPerElement;
  // The record's values live across records: a / keeps the values of the record before.
  std::int32_t number = 0, nodes[4] = {0, 0, 0, 0}, material = 0, increment = 0;
  // Generated node numbers are kept wide, so that a huge increment is refused by the range
  // check rather than wrapped round.
  std::int64_t current[4] = {0, 0, 0, 0};
  std::int32_t currentMaterial = 0, currentIncrement = 0;
  std::int32_t made[4] = {0, 0, 0, 0};
  std::int32_t next = 1;
  bool first = true;
  for (;;) {
    if (npe == 2) {
      a.input->Read(kElementRecord, {&number, &nodes[0], &nodes[1], &material, &increment});
    } else {
      a.input->Read(kElementRecord,
                    {&number, &nodes[0], &nodes[1], &nodes[2], &nodes[3], &material, &increment});
    }
    if (rules.zeroIncrementIsOne && increment == 0) increment = 1;
    if (first && number != 1) throw ErrorToBoth({" ERROR 7 - ELEMENT NO 1 IS NOT DEFINED FIRST"});
    first = false;
    if (rules.refuseHigherNumber && number > group.elementCount) {
      throw ErrorToBoth({" ERROR 6 - " + FormatInteger(number, 5) +
                         " ELEM IS HIGHER THAN NO. OF ELEMENTS IN THE GROUP"});
    }
    do {
      if (next == number) {
        std::copy(nodes, nodes + npe, current);
        currentMaterial = material;
        currentIncrement = increment;
      }
      const std::string element = "ELEMENT " + std::to_string(next) + ": ";
      for (int i = 0; i < npe; ++i) {
        if (current[i] < 1 || current[i] > a.control.nodeCount) {
          a.RangeFailure(kElementRecord,
                         element + NotBetween("NODE", current[i], 1, a.control.nodeCount));
        }
      }
      if (currentMaterial < 1 || currentMaterial > group.materialCount) {
        a.RangeFailure(kElementRecord, element + NotBetween("MATERIAL SET", currentMaterial, 1,
                                                            group.materialCount));
      }
      std::copy(current, current + npe, made);
      make(next, made, currentMaterial);
      if (next == group.elementCount) return;
      for (int i = 0; i < npe; ++i) current[i] += currentIncrement;
      next = next + 1;
    } while (next <= number);
  }
}

void StoreGroup(Analysis& a, const GroupHeader& group, const GroupBlocks& blocks,
                std::int64_t workSize) {
  const std::int32_t header[4] = {blocks.ints.size(), group.elementType, group.elementCount,
                                  group.materialCount};
  a.elements.Write(header, 4, nullptr, 0);
  a.elements.Write(blocks.ints.data(), blocks.ints.size(), blocks.reals.data(),
                   blocks.reals.size());
  a.control.largestGroupReal = std::max(a.control.largestGroupReal, blocks.reals.size());
  a.control.largestGroupWork =
      std::max<std::int64_t>(a.control.largestGroupWork, blocks.reals.size() + workSize);
}

}  // namespace kova
