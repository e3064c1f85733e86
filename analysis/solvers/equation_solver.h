// The equations of the solution phases: the solver a run takes (the skyline, or the sparse
// solver for the models beyond the standard pool), the stiffness matrix it assembles and
// factorises, and the solution of each load case.
#pragma once

#include <memory>

#include "analysis/run/analysis.h"

namespace kova {

class EquationSolver {
 public:
  virtual ~EquationSolver() = default;
  // The loads in `v` (EquationCount values) become the displacements.
  virtual void Solve(PoolArray<double>& v) = 0;
};

// Whether the run takes the sparse solver: when chosen by hand, or, with a pool option, when
// the model does not fit the standard pool (its capacity checks so far and check 7 of the
// skyline). Needs the skyline figures.
bool TakesSparseSolver(Analysis& analysis);

// Lays out the real pool of the solution phases (capacity check 7), assembles the stiffness
// matrix, applies the inclined boundaries and factorises, with the solver the run takes. The
// sparse solver adds its line to the stiffness matrix section of the listing.
std::unique_ptr<EquationSolver> FactoriseStiffness(Analysis& analysis);

}  // namespace kova
