// The assembly: every element matrix of every group added to the matrix the run solves.
#include "analysis/solvers/global_matrix.h"

#include "analysis/elements/element_family.h"

namespace kova {

void Assembly(Analysis& a, GlobalMatrix& matrix) {
  VisitElementMatrices(a, [&](const GroupHeader&, std::int32_t, const double* packed,
                              const std::int32_t* location, int nd) {
    matrix.Add(packed, location, nd);
  });
}

}  // namespace kova
