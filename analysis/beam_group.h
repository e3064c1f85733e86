// Beam element groups: two-node plane frame members with axial and bending stiffness.
#pragma once

#include "analysis/analysis.h"
#include "analysis/global_matrix.h"
#include "analysis/group_input.h"

namespace kova {

void BeamGroupInput(Analysis& analysis, const GroupHeader& group);
void BeamStiffness(Analysis& analysis, const GroupHeader& group, const GroupBlocks& blocks,
                   GlobalMatrix& matrix);
// Also needs 4 reals per element behind the real block for the end forces.
void BeamResults(Analysis& analysis, const GroupHeader& group, const GroupBlocks& blocks,
                 const PoolArray<double>& u);

// Every element's stiffness matrix, element by element, as the assembly computes it.
void BeamMatrices(const GroupHeader& group, const GroupBlocks& blocks,
                  const ElementMatrixVisit& visit);

}  // namespace kova
