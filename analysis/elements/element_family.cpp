// The element family's members by type, and the walks over every group of a run, each loaded
// from the element scratch file into the group areas.
#include "analysis/elements/element_family.h"

#include <ostream>

#include "analysis/elements/beam_group.h"
#include "analysis/run/error_stop.h"
#include "analysis/elements/quad_group.h"
#include "analysis/elements/truss_group.h"
#include "common/fixed_format.h"

namespace kova {
namespace {

// Reads the next group's scratch file record into the group areas of the solution phases.
GroupBlocks loadGroup(Analysis& a, GroupHeader& group) {
  // The four integers come in the order StoreGroup writes them: integer block length, type code,
  // element count, material count. The length in header[0] is not needed here, as the second Read
  // returns the counts itself.
  std::int32_t header[4] = {0, 0, 0, 0};
  // The header record holds no reals, so this only gives Read an address to go with the count 0.
  double none = 0;
  a.elements.Read(header, 4, &none, 0);
  group.elementType = ElementTypeOfCode(header[1]).value_or(ElementType::kTruss);
  group.elementCount = header[2];
  group.materialCount = header[3];
  // Room is counted from the 1-based start of the group area to the end of the pool, both
  // included: a capacity of 1000 with the area starting at 901 leaves 100 entries.
  const auto intRoom = static_cast<std::int32_t>(a.pool.IntCapacity() - a.layout.intGroupArea + 1);
  const auto realRoom =
      static_cast<std::int32_t>(a.pool.RealCapacity() - a.layout.realGroupArea + 1);
  GroupBlocks blocks;
  std::int32_t* ints = a.pool.Ints(a.layout.intGroupArea, intRoom).data();
  double* reals = a.pool.Reals(a.layout.realGroupArea, realRoom).data();
  // The size of the record is known only once it is read, so the first views span all the room
  // left and the returned ones are cut to the counts read. Later size checks, as in
  // VisitLocationVectors, depend on that cut.
  const ScratchFile::Counts counts = a.elements.Read(ints, intRoom, reals, realRoom);
  blocks.ints = a.pool.Ints(a.layout.intGroupArea, counts.ints);
  blocks.reals = a.pool.Reals(a.layout.realGroupArea, counts.reals);
  return blocks;
}

// Reads the element scratch file from its start and hands every group, loaded into the group
// areas, to `visit` with its element family.
template <typename Visit>
void visitGroups(Analysis& a, Visit visit) {
  // Records are taken strictly in sequence, a header and then its blocks, so the walk has to begin
  // at the start, and `visit` must not read or rewind a.elements itself.
  a.elements.Rewind();
  for (std::int32_t g = 1; g <= a.control.groupCount; ++g) {
    GroupHeader group;
    group.number = g;
    // Each group is loaded over the one before, so the views handed to `visit` hold good only
    // until it returns. Whoever needs them longer has to copy them, as LoadedGroups does.
    const GroupBlocks blocks = loadGroup(a, group);
    visit(FamilyOf(group.elementType), group, blocks);
  }
}

}  // namespace

// The truss is the fallback: a type that is neither a beam nor a quadrilateral gets kTrussFamily.
const ElementFamily& FamilyOf(ElementType elementType) {
  if (elementType == ElementType::kBeam) return kBeamFamily;
  if (IsQuadrilateralType(elementType)) return kQuadFamily;
  return kTrussFamily;
}

void ElementGroupInput(Analysis& a) {
  a.listing << "\n E L E M E N T  G R O U P  D A T A \n";
  GroupHeaderRecord record;
  for (std::int32_t g = 1; g <= a.control.groupCount; ++g) {
    a.listing << "     GROUP " << Integer(g, 3) << '\n';
    const GroupHeader group = a.input->ReadGroupHeader(record, g);
    ModelGroup kept;
    kept.type = group.elementType;
    kept.elementCount = group.elementCount;
    kept.nodesPerElement = NodesPerElement(group.elementType);
    // The entry must be in a.groups before the family's input runs, because ReadMaterialSets and
    // ReadMemberElements fill a.groups.back(). Groups are appended in reading order, so group
    // number g stands at index g - 1.
    a.groups.push_back(std::move(kept));
    FamilyOf(group.elementType).input(a, group);
  }
}

void VisitLocationVectors(
    Analysis& a,
    const std::function<void(const std::int32_t* locations, std::int32_t count, int nd)>& visit) {
  visitGroups(a, [&](const ElementFamily& family, const GroupHeader& g, const GroupBlocks& b) {
    const int nd = family.locationsPerElement;
    // The location vectors lead the integer block, so 10 elements of 8 locations need at least 80
    // integers. A longer block passes, since other integers may follow them. The product is formed
    // in 64 bits so that it cannot overflow before the comparison.
    if (std::int64_t{g.elementCount} * nd > b.ints.size()) {
      throw InputFailure(" ERROR - SCRATCH FILE " + a.elmName.string() +
                         ": A GROUP RECORD OF THE WRONG LENGTH");
    }
    visit(b.ints.data(), g.elementCount, nd);
  });
}

void ElementResults(Analysis& a, const PoolArray<double>& u) {
  visitGroups(a, [&](const ElementFamily& family, const GroupHeader& g, const GroupBlocks& b) {
    family.results(a, g, b, u);
  });
}

void VisitBodyLoads(Analysis& a, const std::vector<std::array<double, 2>>& force,
                    const std::function<void(const GroupHeader&, std::int32_t, const double*)>& visit) {
  bool any = false;
  // The force table and the groups may differ in length; a group beyond the shorter of the two is
  // taken as unloaded.
  for (std::size_t g = 0; g < force.size() && g < a.groups.size(); ++g) {
    const bool pushed = force[g][0] != 0 || force[g][1] != 0;
    if (pushed && FamilyOf(a.groups[g].type).bodyLoads != nullptr) any = true;
  }
  if (!any) return;  // no walk over the element scratch file for nothing
  visitGroups(a, [&](const ElementFamily& family, const GroupHeader& g, const GroupBlocks& b) {
    const std::size_t index = static_cast<std::size_t>(g.number - 1);
    // This return leaves the current group only. The walk goes on, and it has already read this
    // group's record, so the file stays in step for the next one.
    if (family.bodyLoads == nullptr || index >= force.size()) return;
    const auto& f = force[index];
    if (f[0] == 0 && f[1] == 0) return;
    family.bodyLoads(g, b, f[0], f[1],
                     [&](std::int32_t k, const double loads[8]) { visit(g, k, loads); });
  });
}

void VisitElementMatrices(Analysis& a,
                          const std::function<void(const GroupHeader&, std::int32_t, const double*,
                                                   const std::int32_t*, int)>& visit) {
  visitGroups(a, [&](const ElementFamily& family, const GroupHeader& g, const GroupBlocks& b) {
    const int nd = family.locationsPerElement;
    const ModelGroup& model = a.groups[static_cast<std::size_t>(g.number - 1)];
    // The family's callback does not carry the order of the matrix, so nd is added here for
    // visitors that must unpack the triangle.
    family.matrices(g, b, model, [&](std::int32_t k, const double* packed,
                                     const std::int32_t* location) {
      visit(g, k, packed, location, nd);
    });
  });
}

LoadedGroups::LoadedGroups(Analysis& a) : models_(a.groups) {
  visitGroups(a, [&](const ElementFamily&, const GroupHeader& g, const GroupBlocks& b) {
    // The blocks are copied because the next group overwrites the group areas. models_ stays a
    // reference to a.groups, so the analysis must outlive this object.
    groups_.push_back({g, std::vector<std::int32_t>(b.ints.data(), b.ints.data() + b.ints.size()),
                       std::vector<double>(b.reals.data(), b.reals.data() + b.reals.size())});
  });
}

MotionMeasure LoadedGroups::Measure(const PoolArray<double>& u) {
  MotionMeasure measure;
  // One measure is passed through every group, so the families add to a common result. The scratch
  // file is not touched, which lets many displacement sets be measured without another walk.
  for (Group& g : groups_) {
    // Views of the group's copies, as the family reads them from the group areas.
    const GroupBlocks blocks{
        PoolArray<std::int32_t>(g.ints.data(), 1, static_cast<std::int32_t>(g.ints.size())),
        PoolArray<double>(g.reals.data(), 1, static_cast<std::int32_t>(g.reals.size()))};
    FamilyOf(g.header.elementType)
        .motion(g.header, blocks, models_[static_cast<std::size_t>(g.header.number - 1)], u,
                measure);
  }
  return measure;
}

}  // namespace kova
