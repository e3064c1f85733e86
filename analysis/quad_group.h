// Quadrilateral element groups: plane stress, plane strain and axisymmetric four-node elements.
#pragma once

#include "analysis/analysis.h"
#include "analysis/global_matrix.h"
#include "analysis/group_input.h"

namespace kova {

void QuadGroupInput(Analysis& analysis, const GroupHeader& group);
void QuadStiffness(Analysis& analysis, const GroupHeader& group, const GroupBlocks& blocks,
                   GlobalMatrix& matrix);
void QuadResults(Analysis& analysis, const GroupHeader& group, const GroupBlocks& blocks,
                 const PoolArray<double>& u);

// Every element's stiffness matrix, element by element, as the assembly computes it.
void QuadMatrices(const GroupHeader& group, const GroupBlocks& blocks,
                  const ElementMatrixVisit& visit);

}  // namespace kova
