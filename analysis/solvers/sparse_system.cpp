// The stiffness matrix of the sparse solver: the equations less the slaves of the inclined
// rollers, stored as its upper triangle by columns.
#include "analysis/solvers/sparse_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "analysis/elements/element_family.h"
#include "analysis/run/error_stop.h"
#include "analysis/reading/nodes.h"
#include "common/fixed_format.h"

namespace kova {
namespace {

// Every element's reduced equations in 8 slots (-1 for a fixed degree of freedom or an unused
// slot), as the pattern is built from them.
constexpr int kSlots = 8;

// The points' coordinates with the axes in the order of the bounding box's sides, longest
// first.
std::vector<std::array<double, 3>> sweepPositions(const std::vector<double>& xyz) {
  const std::size_t points = xyz.size() / 3;
  double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
  for (std::size_t p = 0; p < points; ++p) {
    for (int d = 0; d < 3; ++d) {
      const double v = xyz[3 * p + d];
      // The first point sets both bounds, so the box of a model far from the origin is not
      // stretched to reach 0. With no points the bounds stay zero.
      if (p == 0 || v < low[d]) low[d] = v;
      if (p == 0 || v > high[d]) high[d] = v;
    }
  }
  int axis[3] = {0, 1, 2};
  // Sides of equal length keep the order X, Y, Z. Sides of 2, 10 and 2 give the axes 1, 0, 2, so
  // each position is stored as Y, X, Z.
  std::stable_sort(axis, axis + 3,
                   [&](int a, int b) { return high[a] - low[a] > high[b] - low[b]; });
  std::vector<std::array<double, 3>> positions(points);
  for (std::size_t p = 0; p < points; ++p) {
    for (int d = 0; d < 3; ++d) positions[p][d] = xyz[3 * p + axis[d]];
  }
  return positions;
}

}  // namespace

// The order of the steps matters: the numbering must know the slaves to skip them, the slots need
// the numbering, and the pattern needs both the slots and Size(). The positions are set before the
// body because the numbering sorts by them.
SparseSystem::SparseSystem(Analysis& a, const std::vector<double>& coordinates)
    : positionOf_(sweepPositions(coordinates)) {
  const std::vector<std::int32_t> masterOfSlave = inclinedMasters(a);
  numberReducedEquations(a, masterOfSlave);
  const std::vector<std::int32_t> slots = elementSlots(a);
  buildPattern(slots);
  values_.assign(rows_.size(), 0.0);
  scale_.assign(static_cast<std::size_t>(Size()), 0.0);
}

// Returns the master of each equation, 0 where it is not a slave, and fills factorOf_ on the way.
// The factors are set to 1 before the early return, so Add and Scatter can use them in a model
// without rollers.
std::vector<std::int32_t> SparseSystem::inclinedMasters(Analysis& a) {
  const std::int32_t count = a.control.equationCount;
  factorOf_.assign(static_cast<std::size_t>(count) + 1, 1.0);
  // A node's two equations take part in one constraint only.
  std::vector<std::int32_t> masterOfSlave(static_cast<std::size_t>(count) + 1, 0);
  std::vector<char> constrained(static_cast<std::size_t>(count) + 1, 0);
  const std::int32_t inclined = a.control.inclinedCount;
  if (inclined <= 0) return masterOfSlave;
  PoolArray<std::int32_t> inclinedNode = a.pool.Ints(a.layout.inclinedNode, inclined);
  PoolArray<double> inclinedTangent = a.pool.Reals(a.layout.inclinedTangent, inclined);
  for (std::int32_t i = 1; i <= inclined; ++i) {
    const InclinedConstraint c = ConstraintOf(a, inclinedNode(i), inclinedTangent(i));
    // Both ends are tested so that no master is itself a slave. The numbering copies a slave's
    // reduced equation from its master in one pass, which would not follow a chain of slaves.
    if (constrained[c.master] || constrained[c.slave]) {
      throw ErrorToBoth({" ERROR - NODE " + FormatInteger(inclinedNode(i), 3) +
                         " IS ON MORE THAN ONE INCLINED BOUNDARY, WHICH THE SPARSE SOLVER"
                         " CANNOT TAKE"});
    }
    constrained[c.master] = constrained[c.slave] = 1;
    masterOfSlave[c.slave] = c.master;
    factorOf_[c.slave] = c.factor;
  }
  return masterOfSlave;
}

void SparseSystem::numberReducedEquations(Analysis& a,
                                          const std::vector<std::int32_t>& masterOfSlave) {
  const std::int32_t count = a.control.equationCount;
  reducedOf_.assign(static_cast<std::size_t>(count) + 1, 0);
  // The nodes in the sweep along the model's longest side: whatever the model's numbering, the
  // matrix's terms of neighbouring nodes lie close together, which the ordering, the analysis
  // and the factorisation all go faster for.
  std::vector<std::int32_t> nodes(static_cast<std::size_t>(a.control.nodeCount));
  std::iota(nodes.begin(), nodes.end(), 1);
  // Nodes at the same position keep their number order. Without one position per node, the sweep
  // is simply the node numbers.
  if (positionOf_.size() == nodes.size()) {
    std::stable_sort(nodes.begin(), nodes.end(), [&](std::int32_t p, std::int32_t q) {
      return positionOf_[p - 1] < positionOf_[q - 1];
    });
  }
  for (std::int32_t n : nodes) {
    for (int dof = kX; dof <= kZ; ++dof) {
      const std::int32_t e = a.Equation(n, dof);
      // Fixed degrees of freedom (equation 0) and slaves get no reduced equation of their own. If
      // equations 1 to 4 are met in order and 3 is a slave of 2, equationOf_ becomes 1, 2, 4 and
      // reducedOf_[1..4] ends as 0, 1, 1, 2.
      if (e == 0 || masterOfSlave[e] != 0) continue;
      reducedOf_[e] = static_cast<std::int32_t>(equationOf_.size());
      equationOf_.push_back(e);
      // A node's reduced equations are consecutive, which Nodes() relies on to find its groups.
      nodeOf_.push_back(n);
    }
  }
  // A separate pass, since the sweep may meet a slave before its master has a number.
  for (std::int32_t e = 1; e <= count; ++e) {
    if (masterOfSlave[e] != 0) reducedOf_[e] = reducedOf_[masterOfSlave[e]];
  }
}

std::vector<std::int32_t> SparseSystem::elementSlots(Analysis& a) const {
  const std::int32_t count = a.control.equationCount;
  std::vector<std::int32_t> slots;
  VisitLocationVectors(a, [&](const std::int32_t* lv, std::int32_t elements, int nd) {
    slots.reserve(slots.size() + static_cast<std::size_t>(elements) * kSlots);
    for (std::int32_t k = 0; k < elements; ++k) {
      for (int i = 0; i < kSlots; ++i) {
        // The location vectors are packed nd apart, the slots kSlots apart. With nd = 6, element 2
        // reads its slot 3 from lv[15], while its slots 6 and 7 take 0 and so become -1.
        const std::int32_t e = i < nd ? lv[static_cast<std::int64_t>(k) * nd + i] : 0;
        slots.push_back(e > 0 && e <= count ? reducedOf_[e] : -1);
      }
    }
  });
  // buildPattern keeps element numbers in 32 bits.
  if (static_cast<std::int64_t>(slots.size()) / kSlots > std::numeric_limits<std::int32_t>::max()) {
    throw std::length_error("more elements than the sparse solver counts");
  }
  return slots;
}

void SparseSystem::buildPattern(const std::vector<std::int32_t>& slots) {
  const std::int64_t size = Size();
  // The elements at each equation.
  std::vector<std::int64_t> elementStart(static_cast<std::size_t>(size) + 1, 0);
  for (std::int32_t r : slots) {
    // Counting one place further on lets the running sum turn counts into starts: counts 2, 1, 3
    // become 0, 2, 3, 6.
    if (r >= 0) ++elementStart[r + 1];
  }
  for (std::int64_t c = 0; c < size; ++c) elementStart[c + 1] += elementStart[c];
  std::vector<std::int32_t> elementsAt(static_cast<std::size_t>(elementStart[size]));
  {
    std::vector<std::int64_t> next(elementStart.begin(), elementStart.end() - 1);
    for (std::int64_t s = 0; s < static_cast<std::int64_t>(slots.size()); ++s) {
      const std::int32_t r = slots[s];
      // An element holding both a slave and its master is listed twice at their shared equation.
      // The marks in `seen` keep that from repeating a row.
      if (r >= 0) elementsAt[next[r]++] = static_cast<std::int32_t>(s / kSlots);
    }
  }

  // Column c: the diagonal and every lower equation that shares an element with c.
  columnStart_.assign(static_cast<std::size_t>(size) + 1, 0);
  rows_.reserve(static_cast<std::size_t>(elementStart[size]) * 3);
  // seen[r] is the last column that took row r, so the marks need no clearing between columns.
  std::vector<std::int64_t> seen(static_cast<std::size_t>(size), -1);
  for (std::int64_t c = 0; c < size; ++c) {
    const std::size_t first = rows_.size();
    for (std::int64_t p = elementStart[c]; p < elementStart[c + 1]; ++p) {
      const std::int32_t* element = &slots[static_cast<std::size_t>(elementsAt[p]) * kSlots];
      for (int i = 0; i < kSlots; ++i) {
        const std::int32_t r = element[i];
        if (r >= 0 && r < c && seen[r] != c) {
          seen[r] = c;
          rows_.push_back(r);
        }
      }
    }
    std::sort(rows_.begin() + static_cast<std::ptrdiff_t>(first), rows_.end());
    // The diagonal is added after the sort, being larger than the other rows of its column. It is
    // there even if no element reaches c, and Diagonal() depends on it being last.
    rows_.push_back(c);
    columnStart_[c + 1] = static_cast<std::int64_t>(rows_.size());
  }
}

SparseSystem::SparseSystem(std::vector<std::int64_t> columnStart, std::vector<std::int64_t> rows,
                           std::vector<double> values)
    : columnStart_(std::move(columnStart)), rows_(std::move(rows)), values_(std::move(values)) {
  const std::int64_t size = static_cast<std::int64_t>(columnStart_.size()) - 1;
  // Nothing was accumulated here, so the diagonal's own magnitude serves as its scale.
  for (std::int64_t c = 0; c < size; ++c) scale_.push_back(std::fabs(Diagonal(c)));
  reducedOf_.assign(static_cast<std::size_t>(size) + 1, 0);
  factorOf_.assign(static_cast<std::size_t>(size) + 1, 1.0);
  for (std::int64_t r = 0; r < size; ++r) {
    reducedOf_[r + 1] = static_cast<std::int32_t>(r);
    equationOf_.push_back(static_cast<std::int32_t>(r + 1));
    nodeOf_.push_back(static_cast<std::int32_t>(r + 1));
  }
}

// Finds a term of the upper triangle by bisection, so row must not exceed column and the rows must
// be ascending. Unlike Term, it throws where the pattern has no such term.
std::int64_t SparseSystem::positionOf(std::int64_t row, std::int64_t column) const {
  const auto first = rows_.begin() + columnStart_[column];
  const auto last = rows_.begin() + columnStart_[column + 1];
  const auto at = std::lower_bound(first, last, row);
  if (at == last || *at != row) throw std::logic_error("a term outside the sparse pattern");
  return at - rows_.begin();
}

double SparseSystem::Term(std::int64_t i, std::int64_t j) const {
  const std::int64_t row = std::min(i, j), column = std::max(i, j);
  const auto first = rows_.begin() + columnStart_[column];
  const auto last = rows_.begin() + columnStart_[column + 1];
  const auto at = std::lower_bound(first, last, row);
  return at != last && *at == row ? values_[at - rows_.begin()] : 0.0;
}

// nd may be at most kSlots, the length of the local arrays.
void SparseSystem::Add(const double* packed, const std::int32_t* lv, int nd) {
  std::int64_t r[kSlots];
  double f[kSlots];
  const std::int32_t count = static_cast<std::int32_t>(reducedOf_.size()) - 1;
  for (int i = 0; i < nd; ++i) {
    const std::int32_t e = lv[i];
    r[i] = e > 0 && e <= count ? reducedOf_[e] : -1;
    f[i] = e > 0 && e <= count ? factorOf_[e] : 0.0;
  }
  // Term (i, j), j >= i, of the packed upper triangle, row by row. With u = T v (a slave is
  // its factor times its master) the matrix becomes T^T K T: term (i, j) goes to the reduced
  // equations of i and j times both factors, and twice onto a diagonal that both share.
  int p = 0;
  for (int i = 0; i < nd; ++i) {
    // p advances in the loop header, so a skipped term still uses up its place in `packed`.
    for (int j = i; j < nd; ++j, ++p) {
      if (r[i] < 0 || r[j] < 0) continue;
      double value = f[i] * f[j] * packed[p];
      // The packed triangle holds (i, j) once, but the full product has (j, i) too. Take a master
      // term 3, coupling 1, slave term 5 and factor -2: the diagonal gains 3 - 4 + 20 = 19, and
      // its scale 3 + 4 + 20 = 27.
      if (i != j && r[i] == r[j]) value = 2 * value;
      const std::int64_t row = std::min(r[i], r[j]), column = std::max(r[i], r[j]);
      values_[positionOf(row, column)] += value;
      if (row == column) scale_[row] += std::fabs(value);
    }
  }
}

SparseSystem::NodeGraph SparseSystem::Nodes() const {
  NodeGraph graph;
  const std::int64_t size = Size();
  std::vector<std::int64_t> groupOf(static_cast<std::size_t>(size));
  for (std::int64_t r = 0; r < size; ++r) {
    // A group starts where the node changes: nodes 4, 4, 7 give firstEquation 0, 2 and the end 3.
    if (r == 0 || nodeOf_[r] != nodeOf_[r - 1]) graph.firstEquation.push_back(r);
    groupOf[r] = static_cast<std::int64_t>(graph.firstEquation.size()) - 1;
  }
  const std::int64_t groups = static_cast<std::int64_t>(graph.firstEquation.size());
  graph.firstEquation.push_back(size);
  graph.columnStart.assign(static_cast<std::size_t>(groups) + 1, 0);
  std::vector<std::int64_t> seen(static_cast<std::size_t>(groups), -1);
  for (std::int64_t g = 0; g < groups; ++g) {
    const std::size_t first = graph.rows.size();
    for (std::int64_t c = graph.firstEquation[g]; c < graph.firstEquation[g + 1]; ++c) {
      for (std::int64_t p = columnStart_[c]; p < columnStart_[c + 1]; ++p) {
        const std::int64_t h = groupOf[rows_[p]];
        // Couplings within a node are dropped. The others have h < g, because rows do not exceed
        // their column and groups follow the equations.
        if (h != g && seen[h] != g) {
          seen[h] = g;
          graph.rows.push_back(h);
        }
      }
    }
    // Each column's rows ascend, but a group joins several columns, so its list needs sorting.
    std::sort(graph.rows.begin() + static_cast<std::ptrdiff_t>(first), graph.rows.end());
    graph.columnStart[g + 1] = static_cast<std::int64_t>(graph.rows.size());
  }
  graph.position.resize(static_cast<std::size_t>(groups));
  for (std::int64_t g = 0; g < groups; ++g) {
    const std::int32_t node = nodeOf_[graph.firstEquation[g]];
    // A node without a known position keeps zeros, as after the second constructor.
    if (node >= 1 && node <= static_cast<std::int64_t>(positionOf_.size())) {
      graph.position[g] = positionOf_[node - 1];
    }
  }
  return graph;
}

void SparseSystem::Gather(const PoolArray<double>& v, double* b) const {
  for (std::int64_t r = 0; r < Size(); ++r) b[r] = v(equationOf_[r]);
}

void SparseSystem::Scatter(const double* x, PoolArray<double>& v) const {
  for (std::int32_t e = 1; e < static_cast<std::int32_t>(reducedOf_.size()); ++e) {
    // With a factor of 0.5 and a master displacement of 4, the slave gets 2. Other equations have
    // factor 1.
    v(e) = factorOf_[e] * x[reducedOf_[e]];
  }
}

// Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
// Afterwards Size, EquationOf, Gather and Scatter still work, but Add, Term, Diagonal,
// DiagonalScale and Nodes must not be called.
void SparseSystem::Release() {
  std::vector<std::int64_t>().swap(columnStart_);
  std::vector<std::int64_t>().swap(rows_);
  std::vector<double>().swap(values_);
  std::vector<double>().swap(scale_);
  std::vector<std::array<double, 3>>().swap(positionOf_);
}

}  // namespace kova
