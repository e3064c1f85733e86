// Truss element groups: two-node bars with axial force only, plane or spatial.
#pragma once

#include "analysis/analysis.h"
#include "analysis/global_matrix.h"
#include "analysis/group_input.h"

namespace kova {

void TrussGroupInput(Analysis& analysis, const GroupHeader& group);
void TrussStiffness(Analysis& analysis, const GroupHeader& group, const GroupBlocks& blocks,
                    GlobalMatrix& matrix);
void TrussResults(Analysis& analysis, const GroupHeader& group, const GroupBlocks& blocks,
                  const PoolArray<double>& u);

// Every element's stiffness matrix, element by element, as the assembly computes it.
void TrussMatrices(const GroupHeader& group, const GroupBlocks& blocks,
                   const ElementMatrixVisit& visit);

}  // namespace kova
