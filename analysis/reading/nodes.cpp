// Node records, node generation, equation numbering and the nodes on inclined boundaries.
#include "analysis/reading/nodes.h"

#include <ostream>

#include "common/fixed_format.h"

namespace kova {
namespace {

// Runs before numberEquations, while Equation still gives the boundary codes that the heading
// describes. Every line repeats the one increment that ReadNodes returned.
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

// Turns the codes into equation numbers in place: a free 0 takes the next number, any other code
// becomes 0. Codes 1 1 0 and 0 0 0 of two nodes become 0 0 1 and 2 3 4, with a count of 4. A
// second run would fix the numbered directions and free the fixed ones.
void numberEquations(Analysis& a) {
  std::int32_t count = 0;
  for (std::int32_t n = 1; n <= a.control.nodeCount; ++n) {
    for (int dof = kX; dof <= kZ; ++dof) {
      std::int32_t& entry = a.Equation(n, dof);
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
  const std::int32_t n = a.control.nodeCount;
  NodeArrays nodes;
  nodes.count = n;
  // The coordinates lie one after another in the pool: with 5 nodes x starts at 1, y at 6 and z at
  // 11. The later offsets are worked out in 64 bits so that 2n cannot overflow.
  nodes.x = a.pool.Reals(1, n).data();
  nodes.y = a.pool.Reals(std::int64_t{n} + 1, n).data();
  nodes.z = a.pool.Reals(2 * std::int64_t{n} + 1, n).data();
  nodes.codes = a.pool.Ints(1, 3 * std::int64_t{n}).data();
  const std::int32_t lastIncrement = a.input->ReadNodes(nodes);

  listNodes(a, lastIncrement);
  numberEquations(a);
  listEquations(a);
}

void InclinedInput(Analysis& a) {
  const std::int32_t count = a.control.inclinedCount;
  PoolArray<std::int32_t> inclinedNode = a.pool.Ints(a.layout.inclinedNode, count);
  PoolArray<double> inclinedTangent = a.pool.Reals(a.layout.inclinedTangent, count);
  a.listing << "\nN O D E S  O N  I N C L I N E D  B O U N D A R Y\n"
            << "NODE     ANGLE\n";
  InclinedRecord record;
  for (std::int32_t i = 1; i <= count; ++i) {
    a.input->ReadInclined(record);
    a.listing << Integer(record.node, 4) << Scientific(record.angle, 12, 3) << '\n';
    a.input->CheckInclined(record, a.control.nodeCount);
    inclinedNode(i) = record.node;
    // The angle goes no further than the listing; ConstraintOf works from the tangent kept here.
    inclinedTangent(i) = InclinedTangent(record.angle);
  }
  a.loads.Write(nullptr, 0, inclinedTangent.data(), count);
}

// The rule picks the master direction from the tangent, and its factor holds for that choice only.
// Call it after numberEquations; a fixed direction comes back as 0, which ApplyInclinedLoads turns
// into an error.
InclinedConstraint ConstraintOf(Analysis& a, std::int32_t node, double t) {
  const InclinedRule rule = InclinedRuleOf(t);
  InclinedConstraint c;
  c.master = a.Equation(node, rule.masterIsX ? kX : kY);
  c.slave = a.Equation(node, rule.masterIsX ? kY : kX);
  c.factor = rule.factor;
  return c;
}

}  // namespace kova
