// Load cases: concentrated loads turned into load vectors for the load scratch file.
#include "analysis/reading/loads.h"

#include <ostream>

#include "analysis/run/error_stop.h"
#include "analysis/reading/nodes.h"
#include "common/fixed_format.h"

namespace kova {

// A slave displacement is factor times its master's, so a force on the slave does the same work as
// factor times that force on the master. With a null loadVector only the check of the equation
// numbers runs.
void ApplyInclinedLoads(Analysis& a, PoolArray<double>* loadVector) {
  const std::int32_t count = a.control.inclinedCount;
  if (count <= 0) return;
  PoolArray<std::int32_t> inclinedNode = a.pool.Ints(a.layout.inclinedNode, count);
  PoolArray<double> inclinedTangent = a.pool.Reals(a.layout.inclinedTangent, count);
  for (std::int32_t i = 1; i <= count; ++i) {
    const InclinedConstraint c = ConstraintOf(a, inclinedNode(i), inclinedTangent(i));
    if (c.master == 0 || c.slave == 0) {
      throw ErrorToBoth({" ERROR 2 - NODE " + FormatInteger(inclinedNode(i), 3) +
                             " HAS BEEN PLACED ON AN INCLINED BOUNDARY,",
                         " BUT IT IS ALSO CONSTRAINED AGAINST X OR Y DISP. OR BOTH"});
    }
    if (loadVector != nullptr) {
      PoolArray<double>& v = *loadVector;
      // The master takes its share before the slave is cleared: with factor 0.5, a master load of
      // 10 and a slave load of 4 become 12 and 0.
      v(c.master) = v(c.master) + c.factor * v(c.slave);
      v(c.slave) = 0;
    }
  }
}

void LoadInput(Analysis& a, std::int32_t loadCount) {
  PoolArray<double> v = a.pool.Reals(a.layout.loadVector, a.control.equationCount);
  for (std::int32_t e = 1; e <= v.size(); ++e) v(e) = 0;
  if (a.reactions) a.reactions->StartLoadCase();
  a.listing << "\nNODE    DIRECTION      \n"
            << "  #   (1=X,2=Y,3=Z)     MAGNITUDE\n";
  LoadRecord record;
  for (std::int32_t l = 1; l <= loadCount; ++l) {
    a.input->ReadLoad(record);
    // Listed before the check, so a record that fails it already stands in the listing.
    a.listing << Integer(record.node, 3) << Integer(record.direction, 10) << "          "
              << Scientific(record.magnitude, 10, 3) << '\n';
    a.input->CheckLoad(record, a.control.nodeCount);
    if (a.reactions) a.reactions->KeepLoad(record.node, record.direction, record.magnitude);
    if (record.direction == kZ && record.magnitude != 0) {
      a.momentLoads.push_back({record.node, a.input->RecordLine()});
    }
    // Equation 0 is a fixed direction: its load stays out of the vector, though KeepLoad has
    // already passed it to the reactions. Repeated loads on one direction add up.
    const std::int32_t e = a.Equation(record.node, record.direction);
    if (e != 0) v(e) = v(e) + record.magnitude;
  }
  // Needs the finished sums: a slave load added later would stay on the slave.
  ApplyInclinedLoads(a, &v);
  a.loads.Write(nullptr, 0, v.data(), v.size());
}

}  // namespace kova
