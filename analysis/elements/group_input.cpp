// The pieces every element group shares: its blocks, the mesh file's node lines, its elements'
// displacements, the element records of two-node members and its element scratch file record.
#include "analysis/elements/group_input.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "analysis/reading/column_heights.h"
#include "analysis/run/error_stop.h"
#include "common/fixed_format.h"

namespace kova {

GroupBlocks AllocateGroup(Analysis& a, std::int64_t intSize, std::int64_t realSize) {
  // Room in both pools is checked before any view of it is made or cleared.
  a.pool.CheckInts(5, a.layout.intGroupArea + intSize);
  a.pool.CheckReals(6, a.layout.realGroupArea + realSize);
  GroupBlocks blocks{a.pool.Ints(a.layout.intGroupArea, intSize),
                     a.pool.Reals(a.layout.realGroupArea, realSize)};
  // Blocks of the group before are already in the scratch file; start from a clean block.
  std::fill(blocks.ints.data(), blocks.ints.data() + blocks.ints.size(), 0);
  std::fill(blocks.reals.data(), blocks.reals.data() + blocks.reals.size(), 0.0);
  return blocks;
}

GroupBlocks StartGroup(Analysis& a, const GroupHeader& group, std::int64_t intSize,
                       std::int64_t realSize, bool withZ) {
  const GroupBlocks blocks = AllocateGroup(a, intSize, realSize);
  a.mesh << Integer(a.control.nodeCount, 6) << Integer(group.elementCount, 6)
         << Integer(CodeOf(group.elementType), 6) << '\n';
  // The full node list is written again for every group, ahead of that group's element lines, so
  // each group's part of the mesh file stands by itself.
  for (std::int32_t n = 1; n <= a.control.nodeCount; ++n) {
    a.mesh << Scientific(a.X(n), 11, 3) << Scientific(a.Y(n), 11, 3);
    if (withZ) a.mesh << Scientific(a.Z(n), 11, 3);
    a.mesh << '\n';
  }
  return blocks;
}

void StoreGroup(Analysis& a, const GroupHeader& group, const GroupBlocks& blocks,
                std::int64_t workSize) {
  const std::int32_t header[4] = {blocks.ints.size(), CodeOf(group.elementType),
                                  group.elementCount, group.materialCount};
  // Two records per group, the header first: loadGroup reads them back in this order and with this
  // meaning of the four integers, so a change here needs the same change there.
  a.elements.Write(header, 4, nullptr, 0);
  a.elements.Write(blocks.ints.data(), blocks.ints.size(), blocks.reals.data(),
                   blocks.reals.size());
  // Both figures are running maxima over all groups stored so far; the second also counts the work
  // space this group asks for beyond its block.
  a.control.largestGroupReal = std::max(a.control.largestGroupReal, blocks.reals.size());
  a.control.largestGroupWork =
      std::max<std::int64_t>(a.control.largestGroupWork, blocks.reals.size() + workSize);
}

void ReadMaterialSets(Analysis& a, const GroupHeader& group, const char* elementsText,
                      const char* tableHeading,
                      const std::function<void(const MaterialRecord&)>& list,
                      const std::function<void(const MaterialRecord&)>& keep) {
  a.listing << Integer(group.elementCount, 5) << elementsText << '\n'
            << Integer(group.materialCount, 5) << " MATERIAL PROPERTY SET(S) IN THIS GROUP\n"
            << "\nMATERIAL PROPERTIES\n"
            << tableHeading;
  MaterialRecord record;
  for (std::int32_t i = 1; i <= group.materialCount; ++i) {
    a.input->ReadMaterial(record, group.elementType);
    // The set is listed before it is checked, so the listing already shows its values if the check
    // stops the run. `keep` and the indexing below come after the check because they rely on the
    // set number.
    list(record);
    a.input->CheckMaterialSet(group, record.set);
    keep(record);
    if (IsTwoNodeType(group.elementType)) {
      auto& constants = a.groups.back().materials;
      constants.resize(static_cast<std::size_t>(group.materialCount));
      // Constants are stored by set number and not by reading position, as SectionOf looks them up
      // by the number in materialOf. The resize matters for the first record only; later ones ask
      // for the same size and keep what is there.
      auto& set = constants[static_cast<std::size_t>(record.set - 1)];
      for (int c = 0; c < MaterialConstantCount(group.elementType); ++c) set[c] = record.constants[c];
    }
  }
}

void ElementDisplacements(const GroupLocations& g, std::int32_t k, const PoolArray<double>& u,
                          double* displacement, bool* used) {
  for (int i = 0; i < g.nd; ++i) {
    const std::int32_t e = g.Location(k, i + 1);
    // A location of 0 marks a degree of freedom without an equation. It must not index `u`, so its
    // displacement is 0 and `used` tells the caller that none was read.
    used[i] = e != 0;
    displacement[i] = used[i] ? u(e) : 0.0;
  }
}

bool AddSettledValues(const SectionLoads* set, const ModelGroup& model, std::int32_t k,
                      int perNode, double* displacement, bool* used) {
  if (set == nullptr || set->settlements.empty()) return false;
  bool any = false;
  for (int i = 0; i < model.nodesPerElement * perNode; ++i) {
    // Values taken from equations stay as they are; a settlement fills only the places left
    // unused. `used` must therefore be set before the call, as ElementDisplacements does.
    if (used[i]) continue;
    // With 3 degrees of freedom per node, i = 4 gives node index 1 and dof 2, the Y of the second
    // node.
    const auto found = set->settlements.find({model.Node(k, i / perNode), i % perNode + 1});
    if (found == set->settlements.end()) continue;
    displacement[i] = found->second;
    used[i] = true;
    any = true;
  }
  return any;
}

void PackedProduct(const double* packed, int nd, const double* d, double* f) {
  // Row i of the packed upper triangle starts at i nd - i (i + 1) / 2 (0-based).
  const auto term = [&](int i, int j) {
    // Only the upper triangle is stored, so a term below the diagonal is read from its mirror. For
    // nd = 6, term (2, 1) becomes (1, 2) and lies at 6 - 1 + 2 = 7. The indices are copies, so the
    // swap does not disturb the loops.
    if (i > j) std::swap(i, j);
    return packed[i * nd - i * (i + 1) / 2 + j];
  };
  for (int i = 0; i < nd; ++i) {
    double sum = 0;
    for (int j = 0; j < nd; ++j) sum += term(i, j) * d[j];
    // `f` must not be the same array as `d`, because later rows still read all of `d`.
    f[i] = sum;
  }
}

void ReadMemberElements(
    Analysis& a, const GroupLocations& g, const char* afterHeading,
    const std::function<void(std::int32_t k, std::int32_t nodeI, std::int32_t nodeJ)>&
        keepCoordinates) {
  a.listing << "\nELEMENT DEFINITION\n"
            << "EL #    NODE #    NODE #     MAT #     GEN #\n"
            << afterHeading;
  a.input->ReadElements(g.group, a.control.nodeCount,
                        [&](std::int32_t k, const std::int32_t* nodes, std::int32_t material) {
                          const std::int32_t ni = nodes[0], nj = nodes[1];
                          ModelGroup& kept = a.groups.back();
                          // Nodes, ends and material are appended without looking at k, while
                          // AxesOf and SectionOf look them up at k - 1. This holds only as long as
                          // the elements arrive numbered 1, 2, 3 and so on.
                          kept.nodes.insert(kept.nodes.end(), {ni, nj});
                          kept.ends.push_back({a.X(ni), a.Y(ni), a.X(nj), a.Y(nj)});
                          kept.materialOf.push_back(material);
                          keepCoordinates(k, ni, nj);
                          g.Material(k) = material;
                          for (int dof = kX; dof <= kZ; ++dof) {
                            // Locations 1 to 3 are node I's equations and 4 to 6 node J's, the
                            // order in which the matrices and end forces of members are laid out.
                            g.Location(k, dof) = a.Equation(ni, dof);
                            g.Location(k, dof + 3) = a.Equation(nj, dof);
                          }
                          // The column heights are taken from the finished location vector, so all
                          // six entries must be set first.
                          UpdateColumnHeights(a, g.Locations(k), 6);
                          a.listing << Integer(k, 4) << Integer(ni, 10) << Integer(nj, 10)
                                    << Integer(material, 10) << '\n';
                          a.mesh << Integer(ni, 6) << Integer(nj, 6) << '\n';
                        });
}

// Signs are ignored, so -7 and 3 give 7; a count of 0 gives 0.
double LargestMagnitude(const double* values, int count) {
  double largest = 0;
  for (int i = 0; i < count; ++i) largest = std::max(largest, std::fabs(values[i]));
  return largest;
}

// Does not return: the same message is set for the listing and the console, and the stop is
// thrown.
void ZeroLengthElement(std::int32_t k) {
  ErrorStop stop;
  stop.listing = {" ERROR 8 - YOU HAVE A ZERO LENGTH ELEMENT #" + FormatInteger(k, 4)};
  stop.console = stop.listing;
  throw stop;
}

}  // namespace kova
