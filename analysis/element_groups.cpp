// Element groups: reading each group, the group blocks, the element scratch file records, and
// the dispatch of stiffness and results to the element types.
#include "analysis/element_groups.h"

#include <algorithm>
#include <ostream>

#include "analysis/beam_group.h"
#include "analysis/error_stop.h"
#include "analysis/quad_group.h"
#include "analysis/truss_group.h"
#include "common/fixed_format.h"

namespace kova {
namespace {

// Carries the element groups from the input file to the solution phases through the element
// scratch file. On input each group is read, checked, built in the pool by its family's routine
// and stored as two records, a header and its blocks. Assembly and the results later rewind that
// file and load the groups back one at a time in the same order. The groups share the same pool
// areas, so only one group's blocks are in memory at once. Families that generate elements share
// ReadElementRecords.
const char* const kGroupHeaderRecord = "GROUP HEADER RECORD";
const char* const kElementRecord = "ELEMENT RECORD";
const char* const kMaterialRecord = "MATERIAL RECORD";

// The switches over this enum have no default branch, so a new family needs a case in both
// ElementGroupInput and visitGroups; otherwise its groups pass through without any work.
enum class ElementFamily { kTruss, kBeam, kQuad };

// Codes outside 2 to 5 are not refused: 0, 1 and 9 all give a truss.
ElementFamily familyOf(std::int32_t elementType) {
  if (elementType == 2) return ElementFamily::kBeam;
  if (elementType >= 3 && elementType <= 5) return ElementFamily::kQuad;
  return ElementFamily::kTruss;
}

// Reads the next group's scratch file record into the group areas of the solution phases.
GroupBlocks loadGroup(Analysis& a, GroupHeader& group) {
  // Must match the four integers StoreGroup writes. The first, the length of the integer block, is
  // not needed here because the second read returns its own counts. The header record has no
  // reals, so `none` only supplies an address for a read of zero words.
  std::int32_t header[4] = {0, 0, 0, 0};
  double none = 0;
  a.elements.Read(header, 4, &none, 0);
  group.elementType = header[1];
  group.elementCount = header[2];
  group.materialCount = header[3];
  // Pool positions count from 1, so the room includes the starting word: an area starting at 4001
  // in a pool of 5000 has 5000 - 4001 + 1 = 1000 words.
  const std::int32_t intRoom = StoragePool::kIntPoolSize - a.layout.intGroupArea + 1;
  const std::int32_t realRoom = StoragePool::kRealPoolSize - a.layout.realGroupArea + 1;
  GroupBlocks blocks;
  std::int32_t* ints = a.pool.Ints(a.layout.intGroupArea, intRoom).data();
  double* reals = a.pool.Reals(a.layout.realGroupArea, realRoom).data();
  // The block sizes are known only after this read, so it is offered all the room to the end of
  // each pool. The views returned to the caller are then cut to the counts actually read.
  const ScratchFile::Counts counts = a.elements.Read(ints, intRoom, reals, realRoom);
  blocks.ints = a.pool.Ints(a.layout.intGroupArea, counts.ints);
  blocks.reals = a.pool.Reals(a.layout.realGroupArea, counts.reals);
  return blocks;
}

}  // namespace

// Lays the new group over the areas the group before used, so the earlier group must have gone
// through StoreGroup by now. The capacity checks come before the views are taken.
GroupBlocks AllocateGroup(Analysis& a, std::int64_t intSize, std::int64_t realSize) {
  CapacityCheck(5, a.layout.intGroupArea + intSize, StoragePool::kIntPoolSize);
  CapacityCheck(6, a.layout.realGroupArea + realSize, StoragePool::kRealPoolSize);
  GroupBlocks blocks{a.pool.Ints(a.layout.intGroupArea, intSize),
                     a.pool.Reals(a.layout.realGroupArea, realSize)};
  // Blocks of the group before are already in the scratch file; start from a clean block.
  std::fill(blocks.ints.data(), blocks.ints.data() + blocks.ints.size(), 0);
  std::fill(blocks.reals.data(), blocks.reals.data() + blocks.reals.size(), 0.0);
  return blocks;
}

// Writes all the nodes again for each group that calls it, after a line with the node count,
// element count and element type; the Z column appears only when `withZ` is set.
void WriteMeshNodes(Analysis& a, const GroupHeader& group, bool withZ) {
  a.mesh << Integer(a.control.nodeCount, 6) << Integer(group.elementCount, 6)
         << Integer(group.elementType, 6) << '\n';
  for (std::int32_t n = 1; n <= a.control.nodeCount; ++n) {
    a.mesh << Scientific(a.X(n), 11, 3) << Scientific(a.Y(n), 11, 3);
    if (withZ) a.mesh << Scientific(a.Z(n), 11, 3);
    a.mesh << '\n';
  }
}

// Only a `count` of 2 reads two constants; any other value reads four, so `constants` must then
// have room for four.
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

// Reads records until the group's last element is made, filling gaps between element numbers by
// generation, and calls `make` once per element in ascending order. The only normal way out is
// reaching group.elementCount, so the count must be at least 1, which ElementGroupInput ensures.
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
    // Done on the record's own variable, so the 1 also stands for a following record that keeps
    // its increment with a slash.
    if (rules.zeroIncrementIsOne && increment == 0) increment = 1;
    if (first && number != 1) throw ErrorToBoth({" ERROR 7 - ELEMENT NO 1 IS NOT DEFINED FIRST"});
    first = false;
    // Where the rule is off, a number beyond the group is accepted and generation simply stops at
    // the last element.
    if (rules.refuseHigherNumber && number > group.elementCount) {
      throw ErrorToBoth({" ERROR 6 - " + FormatInteger(number, 5) +
                         " ELEM IS HIGHER THAN NO. OF ELEMENTS IN THE GROUP"});
    }
    // Fills the gap up to the record's number with the previous record's nodes, material and
    // increment; the new record takes over only at its own number. Example: element 1 has nodes 1,
    // 2 and increment 1, and the next record is element 4 with nodes 10, 11. Elements 2 and 3 get
    // nodes 2, 3 and 3, 4, then element 4 gets 10, 11.
    do {
      if (next == number) {
        std::copy(nodes, nodes + npe, current);
        currentMaterial = material;
        currentIncrement = increment;
      }
      const std::string element = "ELEMENT " + std::to_string(next) + ": ";
      for (int i = 0; i < npe; ++i) {
        // Generated nodes are checked as well as those read, and before the narrowing copy into
        // `made`, so a value that reaches `make` fits in 32 bits.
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
      // Tested before the increment is added, so nodes beyond the last element are neither formed
      // nor checked.
      if (next == group.elementCount) return;
      for (int i = 0; i < npe; ++i) current[i] += currentIncrement;
      next = next + 1;
    } while (next <= number);
  }
}

void StoreGroup(Analysis& a, const GroupHeader& group, const GroupBlocks& blocks,
                std::int64_t workSize) {
  // Header and blocks go out as two records in this order, because loadGroup reads them back as a
  // pair. A change to the four header values must be made there too.
  const std::int32_t header[4] = {blocks.ints.size(), group.elementType, group.elementCount,
                                  group.materialCount};
  a.elements.Write(header, 4, nullptr, 0);
  a.elements.Write(blocks.ints.data(), blocks.ints.size(), blocks.reals.data(),
                   blocks.reals.size());
  // Both maxima run over all groups stored. The second adds working space that is not written to
  // the file: a beam group of 10 elements and 1 material set has 44 reals and 40 of work, giving
  // 84.
  a.control.largestGroupReal = std::max(a.control.largestGroupReal, blocks.reals.size());
  a.control.largestGroupWork =
      std::max<std::int64_t>(a.control.largestGroupWork, blocks.reals.size() + workSize);
}

void ElementGroupInput(Analysis& a) {
  a.listing << "\n E L E M E N T  G R O U P  D A T A \n";
  // Declared outside the loop so that a group header record can keep values of the one before.
  std::int32_t elementType = 0, elementCount = 0, materialCount = 0;
  for (std::int32_t g = 1; g <= a.control.groupCount; ++g) {
    a.listing << "     GROUP " << Integer(g, 3) << '\n';
    a.input->Read(kGroupHeaderRecord, {&elementType, &elementCount, &materialCount});
    if (elementCount < 1) {
      a.RangeFailure(kGroupHeaderRecord,
                     "THE NUMBER OF ELEMENTS " + std::to_string(elementCount) + " IS NOT POSITIVE");
    }
    if (materialCount < 0) {
      a.RangeFailure(kGroupHeaderRecord, "THE NUMBER OF MATERIAL SETS " +
                                             std::to_string(materialCount) + " IS NEGATIVE");
    }
    GroupHeader group;
    group.number = g;
    // Truss codes are normalised to 1 before the header is stored, and familyOf gives truss for 1
    // again when the group is loaded. Beam and quadrilateral codes are kept as read.
    group.elementType = familyOf(elementType) == ElementFamily::kTruss ? 1 : elementType;
    group.elementCount = elementCount;
    // A count of 0 means one material set, so the later check of set numbers against
    // 1..materialCount always has a valid range.
    group.materialCount = materialCount == 0 ? 1 : materialCount;
    switch (familyOf(group.elementType)) {
      case ElementFamily::kTruss:
        TrussGroupInput(a, group);
        break;
      case ElementFamily::kBeam:
        BeamGroupInput(a, group);
        break;
      case ElementFamily::kQuad:
        QuadGroupInput(a, group);
        break;
    }
  }
}

namespace {

// Reads the element scratch file from its start and hands every group, loaded into the group
// areas, to the routine of its element family.
template <typename Truss, typename Beam, typename Quad>
void visitGroups(Analysis& a, Truss truss, Beam beam, Quad quad) {
  // Each pass reads the file from the first record, since storing the groups or an earlier pass
  // leaves it positioned further on.
  a.elements.Rewind();
  for (std::int32_t g = 1; g <= a.control.groupCount; ++g) {
    GroupHeader group;
    group.number = g;
    // The next loadGroup overwrites these blocks, so the family routine must not keep references
    // to them after it returns.
    const GroupBlocks blocks = loadGroup(a, group);
    switch (familyOf(group.elementType)) {
      case ElementFamily::kTruss:
        truss(group, blocks);
        break;
      case ElementFamily::kBeam:
        beam(group, blocks);
        break;
      case ElementFamily::kQuad:
        quad(group, blocks);
        break;
    }
  }
}

}  // namespace

void Assembly(Analysis& a, Skyline& matrix) {
  visitGroups(
      a, [&](const GroupHeader& g, const GroupBlocks& b) { TrussStiffness(a, g, b, matrix); },
      [&](const GroupHeader& g, const GroupBlocks& b) { BeamStiffness(a, g, b, matrix); },
      [&](const GroupHeader& g, const GroupBlocks& b) { QuadStiffness(a, g, b, matrix); });
}

void ElementResults(Analysis& a, const PoolArray<double>& u) {
  visitGroups(
      a, [&](const GroupHeader& g, const GroupBlocks& b) { TrussResults(a, g, b, u); },
      [&](const GroupHeader& g, const GroupBlocks& b) { BeamResults(a, g, b, u); },
      [&](const GroupHeader& g, const GroupBlocks& b) { QuadResults(a, g, b, u); });
}

}  // namespace kova
