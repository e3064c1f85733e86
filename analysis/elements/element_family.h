// The element family: what an element group does in each phase, written once, with the truss,
// beam and quadrilateral groups as its members, and the walks over every group of a run.
#pragma once

#include <cstdint>
#include <array>
#include <functional>
#include <vector>

#include "analysis/elements/group_input.h"
#include "analysis/run/analysis.h"

namespace kova {

struct ElementFamily {
  // The length of an element's location vector, which leads the group's integer block.
  int locationsPerElement;
  // Reads the group's material and element records (the header already read), writes its mesh
  // file lines and listing section, and stores its blocks in the element scratch file.
  void (*input)(Analysis& analysis, const GroupHeader& group);
  // Hands every element's stiffness matrix in global axes to `visit`, element by element; the
  // assembly and the support reactions both take them from here. `model` holds the group's
  // released member ends.
  void (*matrices)(const GroupHeader& group, const GroupBlocks& blocks, const ModelGroup& model,
                   const ElementMatrixVisit& visit);
  // Writes the group's element results for the displacements `u`, with the sections' loads of
  // analysis.reportedLoads when the file has sections.
  void (*results)(Analysis& analysis, const GroupHeader& group, const GroupBlocks& blocks,
                  const PoolArray<double>& u);
  // Adds to `measure` how far each element with stiffness is moved from a rigid motion by the
  // displacements `u` (every equation; 0 where an element's degree of freedom is fixed).
  void (*motion)(const GroupHeader& group, const GroupBlocks& blocks, const ModelGroup& model,
                 const PoolArray<double>& u, MotionMeasure& measure);
  // Hands the nodal loads (X, Y of each corner) of a body force (bx, by) per unit volume to
  // `visit`, element by element; only the quadrilaterals have it (null for the others).
  void (*bodyLoads)(const GroupHeader& group, const GroupBlocks& blocks, double bx, double by,
                    const std::function<void(std::int32_t k, const double loads[8])>& visit);
};

// The family of an element type: beam, quadrilateral (the three 2-D types) or truss.
const ElementFamily& FamilyOf(ElementType elementType);

// Reads every element group and lists them.
void ElementGroupInput(Analysis& analysis);

// Hands the location vectors of every group, read from the element scratch file, to `visit`:
// `count` elements of `nd` equation numbers each, one element after the other.
void VisitLocationVectors(
    Analysis& analysis,
    const std::function<void(const std::int32_t* locations, std::int32_t count, int nd)>& visit);

// Hands every element of every group, read from the element scratch file, to `visit`: its
// group, its number, its packed stiffness matrix of order `nd` and its location vector.
void VisitElementMatrices(
    Analysis& analysis,
    const std::function<void(const GroupHeader& group, std::int32_t k, const double* packed,
                             const std::int32_t* location, int nd)>& visit);

// Every group of a run held in memory, read once from the element scratch file, for the
// measures of many displacement sets.
class LoadedGroups {
 public:
  explicit LoadedGroups(Analysis& analysis);
  // How far the displacements `u` move the elements of every group from a rigid motion.
  MotionMeasure Measure(const PoolArray<double>& u);

 private:
  struct Group {
    GroupHeader header;
    std::vector<std::int32_t> ints;
    std::vector<double> reals;
  };
  std::vector<Group> groups_;
  const std::vector<ModelGroup>& models_;
};

// Hands the nodal loads of the body force force[g] (per unit volume, X and Y) over every
// quadrilateral of group g + 1 to `visit`; groups without a force are passed by.
void VisitBodyLoads(Analysis& analysis, const std::vector<std::array<double, 2>>& force,
                    const std::function<void(const GroupHeader& group, std::int32_t k,
                                             const double loads[8])>& visit);

// Writes the element results of every group for the displacements `u`.
void ElementResults(Analysis& analysis, const PoolArray<double>& u);

}  // namespace kova
