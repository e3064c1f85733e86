// The assembly: every element matrix of every group added to the matrix the run solves.
#include "analysis/solvers/global_matrix.h"

#include "analysis/elements/element_family.h"

namespace kova {

void Assembly(Analysis& a, GlobalMatrix& matrix) {
  VisitElementMatrices(a, [&](const GroupHeader&, std::int32_t, const double* packed,
                              const std::int32_t* location, int nd) {
    matrix.Add(packed, location, nd);
  });
  if (!a.frames) return;
  // A spring adds its stiffness on its degree of freedom's diagonal.
  for (const auto& [dof, stiffness] : a.frames->springs) {
    std::int32_t equation = a.Equation(dof.first, dof.second);
    matrix.Add(&stiffness, &equation, 1);
  }
}

}  // namespace kova
