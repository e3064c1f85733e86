// The displacement section of the listing and the node lines of the nodal values file.
#include "analysis/results/displacement_output.h"

#include <ostream>

#include "analysis/elements/frame_loads.h"
#include "analysis/run/error_stop.h"
#include "analysis/run/finite_checks.h"
#include "common/fixed_format.h"

namespace kova {

void DisplacementOutput(Analysis& a, const PoolArray<double>& u) {
  a.listing << "\n D I S P L A C E M E N T S \n\n"
            << "NODE    X-DISP        Y-DISP        Z-DISP\n";
  // Rewinding the nodal values file: it is written from its start for every load case.
  a.nodalValues.Restart();
  for (std::int32_t n = 1; n <= a.control.nodeCount; ++n) {
    double d[3];
    for (int dof = kX; dof <= kZ; ++dof) d[dof - 1] = DofValue(a, a.reportedLoads, u, n, dof);
    CheckDisplacements(n, d);
    a.listing << Integer(n, 4);
    for (double value : d) {
      a.nodalValues << Scientific(value, 11, 3);
      a.listing << Scientific(value, 14, 4);
    }
    a.nodalValues << '\n';
    a.listing << '\n';
  }
}

}  // namespace kova
