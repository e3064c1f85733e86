// Element groups: the table of element families (truss, beam, quadrilateral), through which the
// driver reads every group, assembles its stiffness and writes its results.
#pragma once

#include <cstdint>
#include <functional>

#include "analysis/analysis.h"
#include "analysis/global_matrix.h"
#include "analysis/group_input.h"

namespace kova {

// What one element family does in each phase.
struct ElementFamily {
  // Reads the group's material and element records (the header already read), writes its mesh
  // file lines and listing section, and stores its blocks in the element scratch file.
  void (*input)(Analysis& analysis, const GroupHeader& group);
  // Adds every element matrix of the group, loaded into the group areas.
  void (*stiffness)(Analysis& analysis, const GroupHeader& group, const GroupBlocks& blocks,
                    GlobalMatrix& matrix);
  // Writes the group's element results for the displacements `u`.
  void (*results)(Analysis& analysis, const GroupHeader& group, const GroupBlocks& blocks,
                  const PoolArray<double>& u);
  // Hands every element's stiffness matrix to `visit` (the support reactions use them).
  void (*matrices)(const GroupHeader& group, const GroupBlocks& blocks,
                   const ElementMatrixVisit& visit);
  // The length of an element's location vector, which leads the group's integer block.
  int locationsPerElement;
};

// The family of an element type code: 2 beam, 3 to 5 quadrilateral, every other code truss.
const ElementFamily& FamilyOf(ElementType elementType);

// Reads every element group (Analysis file records 8 to 10) and lists them.
void ElementGroupInput(Analysis& analysis);

// Assembles the element stiffness matrices of every group from the element scratch file.
void Assembly(Analysis& analysis, GlobalMatrix& matrix);

// Hands the location vectors of every group, read from the element scratch file, to `visit`:
// `count` elements of `nd` equation numbers each, one element after the other.
void VisitLocationVectors(
    Analysis& analysis,
    const std::function<void(const std::int32_t* locations, std::int32_t count, int nd)>& visit);

// Writes the element results of every group for the displacements `u`.
void ElementResults(Analysis& analysis, const PoolArray<double>& u);

// Hands every element of every group, read from the element scratch file, to `visit`: its
// group, its number, its packed stiffness matrix of order `nd` and its location vector.
void VisitElementMatrices(
    Analysis& analysis,
    const std::function<void(const GroupHeader& group, std::int32_t k, const double* packed,
                             const std::int32_t* location, int nd)>& visit);

}  // namespace kova
