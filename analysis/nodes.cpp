// Node records, node generation, equation numbering and the nodes on inclined boundaries.
#include "analysis/nodes.h"

#include <cmath>
#include <ostream>

#include "analysis/error_stop.h"
#include "common/fixed_format.h"

namespace kova {
namespace {

// Turns node records into coordinates and equation numbers, and records of inclined nodes into
// tangents. The equation table serves twice: NodeInput first stores the boundary codes in it,
// generation copies them to the nodes in between, and numbering then overwrites them with equation
// numbers, 0 for a fixed direction. InclinedInput checks nodes against the same node count and
// stores their tangents, and ConstraintOf, given a tangent, reads the finished equation table.
const char* const kNodeRecord = "NODE RECORD";
const char* const kInclinedRecord = "INCLINED RECORD";

// Generates the nodes between record q (increment p) and record n.
void generateNodes(Analysis& a, std::int32_t q, std::int32_t n, std::int32_t p) {
  // Counts the steps, not the nodes: from node 1 to node 9 by 2 there are 4 steps and 3 new nodes,
  // 3, 5 and 7. The increment must not be 0, which NodeInput sees to.
  const std::int32_t num = (n - q) / p;
  // Also keeps the divisions below from a step count of 0.
  if (num - 1 < 1) return;
  const double dx = (a.X(n) - a.X(q)) / num;
  const double dy = (a.Y(n) - a.Y(q)) / num;
  const double dz = (a.Z(n) - a.Z(q)) / num;
  for (std::int32_t j = 1; j <= num - 1; ++j) {
    const std::int32_t node = q + j * p;
    const std::int32_t before = q + (j - 1) * p;
    a.X(node) = a.X(before) + dx;
    a.Y(node) = a.Y(before) + dy;
    a.Z(node) = a.Z(before) + dz;
    for (int dof = kX; dof <= kZ; ++dof) a.Equation(node, dof) = a.Equation(before, dof);
  }
}

void listNodes(Analysis& a, std::int32_t lastIncrement) {
  TextFile& out = a.listing;
  out << "     BOUND. COND.          NODE\n"
      << "NODE (0-FREE,1-FIX) -------COORDINATES------   GEN\n"
      << "  #  X  Y  Z        X          Y          Z    INC\n";
  for (std::int32_t n = 1; n <= a.control.nodeCount; ++n) {
    out << Integer(n, 3);
    for (int dof = kX; dof <= kZ; ++dof) out << Integer(a.Equation(n, dof), 3);
    out << ' ' << Scientific(a.X(n), 11, 3) << Scientific(a.Y(n), 11, 3)
        << Scientific(a.Z(n), 11, 3) << Integer(lastIncrement, 4) << '\n';
  }
}

void numberEquations(Analysis& a) {
  std::int32_t count = 0;
  for (std::int32_t n = 1; n <= a.control.nodeCount; ++n) {
    for (int dof = kX; dof <= kZ; ++dof) {
      std::int32_t& entry = a.Equation(n, dof);
      // Numbers run on across nodes: codes 0, 1, 0 and then 0, 0, 1 become 1, 0, 2 and 3, 4, 0.
      entry = entry == 0 ? ++count : 0;
    }
  }
  a.control.equationCount = count;
}

void listEquations(Analysis& a) {
  TextFile& out = a.listing;
  out << "\nEQUATION NUMBERS\n"
      << "     NODE   DEGREE OF FREEDOM\n"
      << "       #       X    Y    Z\n";
  for (std::int32_t n = 1; n <= a.control.nodeCount; ++n) {
    out << "   " << Integer(n, 5) << "   ";
    for (int dof = kX; dof <= kZ; ++dof) out << Integer(a.Equation(n, dof), 5);
    out << '\n';
  }
}

}  // namespace

void NodeInput(Analysis& a) {
  a.listing << "\n N O D E    P O I N T    D A T A \n\n";
  std::int32_t previousNode = 0;
  std::int32_t previousIncrement = 0;
  std::int32_t n = 0;
  // The record's values live across records: a / or a null value keeps the value of the
  // record before.
  std::int32_t node = 0, codes[3] = {0, 0, 0}, increment = 0;
  double x = 0.0, y = 0.0, z = 0.0;
  do {
    a.input->Read(kNodeRecord, {&node, &codes[0], &codes[1], &codes[2], &x, &y, &z, &increment});
    // Checked before the number is used as an index.
    if (node < 1 || node > a.control.nodeCount) {
      a.RangeFailure(kNodeRecord, NotBetween("NODE", node, 1, a.control.nodeCount));
    }
    n = node;
    for (int dof = kX; dof <= kZ; ++dof) a.Equation(n, dof) = codes[dof - 1];
    a.X(n) = x;
    a.Y(n) = y;
    a.Z(n) = z;
    // A record's increment governs the gap up to the next record, so generation waits until both
    // ends are stored.
    if (previousIncrement != 0) generateNodes(a, previousNode, n, previousIncrement);
    previousNode = n;
    previousIncrement = increment;
  } while (n != a.control.nodeCount);

  // The codes must be listed first, as numberEquations replaces them.
  listNodes(a, previousIncrement);
  numberEquations(a);
  listEquations(a);
}

void InclinedInput(Analysis& a) {
  const std::int32_t count = a.control.inclinedCount;
  PoolArray<std::int32_t> inclinedNode = a.pool.Ints(a.layout.inclinedNode, count);
  PoolArray<double> inclinedTangent = a.pool.Reals(a.layout.inclinedTangent, count);
  a.listing << "\nN O D E S  O N  I N C L I N E D  B O U N D A R Y\n"
            << "NODE     ANGLE\n";
  std::int32_t node = 0;  // kept across records, as in every record of the file
  double angle = 0.0;
  for (std::int32_t i = 1; i <= count; ++i) {
    a.input->Read(kInclinedRecord, {&node, &angle});
    a.listing << Integer(node, 4) << Scientific(angle, 12, 3) << '\n';
    // The limits stay clear of 90 degrees, where the tangent has no finite value. The record is
    // already echoed, so the listing shows the angle refused.
    if (angle < -89.99 || angle > 89.99) {
      throw ErrorToBoth(
          {" ERROR 11 - INCLINED BOUNDARY ANGLE MUST BE BETWEEN -89.99 AND +89.99 "
           "DEGR"});
    }
    if (node < 1 || node > a.control.nodeCount) {
      a.RangeFailure(kInclinedRecord, NotBetween("NODE", node, 1, a.control.nodeCount));
    }
    inclinedNode(i) = node;
    inclinedTangent(i) = std::tan(angle * 3.1415926536 / 180);
  }
  a.loads.Write(nullptr, 0, inclinedTangent.data(), count);
}

// Makes the direction with the larger share of the slope the master, so the factor never exceeds 1
// in magnitude: t = 0.5 ties Y to X by 0.5, t = -2 ties X to Y by -0.5. Either equation is 0 where
// that direction is fixed.
InclinedConstraint ConstraintOf(Analysis& a, std::int32_t node, double t) {
  InclinedConstraint c;
  if (std::fabs(t) < 1) {
    c.master = a.Equation(node, kX);
    c.slave = a.Equation(node, kY);
    c.factor = t;
  } else {
    c.master = a.Equation(node, kY);
    c.slave = a.Equation(node, kX);
    c.factor = t >= 1000 ? 0.0 : 1 / t;
  }
  return c;
}

}  // namespace kova
