// The pieces every element group shares: its blocks and their layout, the mesh file's node
// lines, the walk over its element matrices, its elements' displacements and its element
// scratch file record.
#pragma once

#include <cstdint>
#include <functional>

#include "analysis/run/analysis.h"
#include "analysis/run/finite_checks.h"
#include "analysis/run/storage_pool.h"

namespace kova {

// A group's integer and real blocks at the start of the two group areas.
struct GroupBlocks {
  PoolArray<std::int32_t> ints;
  PoolArray<double> reals;
};

// The integer block every group has: the location vectors of its elements, `nd` equation
// numbers each, then each element's material set.
struct GroupLocations {
  GroupLocations(const GroupHeader& g, const GroupBlocks& b, int locationsPerElement)
      : group(g), blocks(b), nd(locationsPerElement) {}
  const GroupHeader& group;
  const GroupBlocks& blocks;
  int nd;
  std::int32_t& Location(std::int32_t k, int i) const { return blocks.ints(nd * (k - 1) + i); }
  std::int32_t* Locations(std::int32_t k) const { return &Location(k, 1); }
  std::int32_t& Material(std::int32_t k) const {
    return blocks.ints(std::int64_t{nd} * group.elementCount + k);
  }
};

// Capacity checks 5 and 6 for blocks of `intSize` and `realSize` words, then the zeroed blocks.
GroupBlocks AllocateGroup(Analysis& analysis, std::int64_t intSize, std::int64_t realSize);

// The start of a group's input: its blocks of `intSize` and `realSize` words (AllocateGroup),
// and the mesh file's group header line and node lines (X, Y and, with `withZ`, Z).
GroupBlocks StartGroup(Analysis& analysis, const GroupHeader& group, std::int64_t intSize,
                       std::int64_t realSize, bool withZ);

// Writes the group's element scratch file record and keeps LargestGroupReal (and the largest
// real words needed in the solution phases, `workSize` beyond the real block) up to date.
void StoreGroup(Analysis& analysis, const GroupHeader& group, const GroupBlocks& blocks,
                std::int64_t workSize);

// Lists the group's counts (`elementsText` behind the element count) and the heading of its
// material table, then reads its material sets: each record is listed by `list`, checked, and
// handed to `keep`.
void ReadMaterialSets(Analysis& analysis, const GroupHeader& group, const char* elementsText,
                      const char* tableHeading,
                      const std::function<void(const MaterialRecord&)>& list,
                      const std::function<void(const MaterialRecord&)>& keep);

// Receives one element's packed stiffness matrix in global axes and its location vector.
using ElementMatrixVisit =
    std::function<void(std::int32_t k, const double* packed, const std::int32_t* location)>;

// Hands every element's packed stiffness matrix, made by `make(k, packed)` (which stops the run
// for an element that has none), to `visit` once it is checked to be finite.
template <typename Make>
void VisitGroupMatrices(const GroupLocations& g, const ElementMatrixVisit& visit, Make make) {
  const int terms = g.nd * (g.nd + 1) / 2;
  double packed[36];
  for (std::int32_t k = 1; k <= g.group.elementCount; ++k) {
    make(k, packed);
    CheckElementMatrix(g.group, k, packed, terms);
    visit(k, packed, g.Locations(k));
  }
}

// Element k's displacements from the solution `u`: 0 where its location vector holds no
// equation (a fixed degree of freedom), with `used` telling which are free.
void ElementDisplacements(const GroupLocations& g, std::int32_t k, const PoolArray<double>& u,
                          double* displacement, bool* used);

// Gives the degrees of freedom of element k not yet `used` that a settlement of `set` moves
// their prescribed values, marking them used; `perNode` values a node in `displacement`.
// Whether any was given (none without a set).
bool AddSettledValues(const SectionLoads* set, const ModelGroup& model, std::int32_t k,
                      int perNode, double* displacement, bool* used);

// f = K d for the packed upper triangle K of order `nd` (row by row).
void PackedProduct(const double* packed, int nd, const double* d, double* f);

// Lists the element table's heading (`afterHeading` behind it) and reads the group's element
// records of two-node members (bars and beams): each element's
// nodes are kept for the reactions, its location vector of X, Y, Z at node I then node J and
// its material set are stored, the column heights raised, and its listing and mesh file lines
// written; `keepCoordinates(k, nodeI, nodeJ)` stores what the family needs of its nodes.
void ReadMemberElements(
    Analysis& analysis, const GroupLocations& g, const char* afterHeading,
    const std::function<void(std::int32_t k, std::int32_t nodeI, std::int32_t nodeJ)>&
        keepCoordinates);

// How far a set of displacements is from a rigid motion of the elements that resist it: the
// largest deformation of any element, as a length, and the size of the motion (the largest
// displacement of an element's node, a rotation counting times the member's length).
struct MotionMeasure {
  double deformation = 0;
  double size = 0;
  void Add(double elementDeformation, double elementSize) {
    if (elementDeformation > deformation) deformation = elementDeformation;
    if (elementSize > size) size = elementSize;
  }
};

// The largest magnitude of `count` values.
double LargestMagnitude(const double* values, int count);

// ERROR 8 for element k, a member of zero length.
[[noreturn]] void ZeroLengthElement(std::int32_t k);

}  // namespace kova
