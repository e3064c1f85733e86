// The factor of the sparse solver's matrix by Eigen's simplicial L D L^T (header-only, with no
// BLAS, so that it builds for the web page). The equations are ordered as for CHOLMOD: Eigen's
// AMD on the swept node graph, each node's equations together. The matrix is permuted here and
// handed to Eigen in that order, so that its columns are the elimination order.
//
// Eigen computes the factor row by row (up-looking): when row k is done, every term of L in
// rows up to k is final. So the pivots and the modes of the columns before the first pivot
// that is not positive are all there, whether or not the factorisation went on past it.
#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "analysis/solvers/node_order.h"
#include "analysis/solvers/sparse_factor.h"

namespace kova {
namespace {

using Index = int;
using Matrix = Eigen::SparseMatrix<double, Eigen::ColMajor, Index>;

// Eigen's L D L^T of a matrix given in elimination order (its upper triangle), with the factor's
// terms open to the pivot test: L is unit lower triangular, its columns holding the terms below
// the diagonal, rows ascending; D is the pivots.
class Ldlt : public Eigen::SimplicialLDLT<Matrix, Eigen::Upper, Eigen::NaturalOrdering<Index>> {
 public:
  void Analyse(const Matrix& a) { analyzePattern_preordered(a, true); }
  void Factorise(const Matrix& a) { factorize_preordered<true>(a); }
  const Matrix& L() const { return m_matrix; }
  const Eigen::VectorXd& D() const { return m_diag; }
  // The terms of column j computed so far (all of them unless the factorisation stopped).
  Index Computed(Index j) const { return m_nonZerosPerCol[j]; }
};

// Eigen's indices are 32-bit: a larger matrix or factor is beyond the machine of the page.
Index checkedIndex(std::int64_t value) {
  if (value > std::numeric_limits<Index>::max()) throw std::bad_alloc();
  return static_cast<Index>(value);
}

}  // namespace

struct SparseFactor::State {
  std::vector<Index> order;     // the reduced equation eliminated as column k
  Matrix permuted;              // the matrix in elimination order, upper triangle by columns
  std::vector<Index> slot;      // per term of the system's matrix, its place in `permuted`
  Ldlt ldlt;
  std::int64_t stopped = 0;     // the column Factorise returned
  std::vector<double> work;     // the right-hand side in elimination order
};

const char* SparseFactor::Name() {
  return "EIGEN";
}

bool SparseFactor::Available(std::string&) {
  return true;
}

SparseFactor::SparseFactor() : state_(std::make_unique<State>()) {}

SparseFactor::~SparseFactor() = default;

namespace {

// Eigen's AMD of the swept node graph: the swept numbers in the order of elimination.
std::vector<Index> nodeOrderOf(const SweptGraph& swept) {
  const Index groups = checkedIndex(static_cast<std::int64_t>(swept.curve.size()));
  std::vector<Eigen::Triplet<double, Index>> terms;
  terms.reserve(2 * swept.rows.size());
  for (Index g = 0; g < groups; ++g) {
    for (std::int64_t p = swept.start[g]; p < swept.start[g + 1]; ++p) {
      const Index h = static_cast<Index>(swept.rows[p]);
      terms.emplace_back(h, g, 1.0);
      terms.emplace_back(g, h, 1.0);
    }
  }
  Matrix graph(groups, groups);
  graph.setFromTriplets(terms.begin(), terms.end());
  Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, Index> permutation;
  Eigen::AMDOrdering<Index>()(graph, permutation);
  // Eigen's orderings give the inverse permutation: the node at each place.
  const auto& at = permutation.indices();
  return std::vector<Index>(at.data(), at.data() + at.size());
}

}  // namespace

std::int64_t SparseFactor::Analyse(SparseSystem& system) {
  State& s = *state_;
  const Index size = checkedIndex(system.Size());
  checkedIndex(static_cast<std::int64_t>(system.Rows().size()));
  {
    SparseSystem::NodeGraph graph = system.Nodes();
    const SweptGraph swept = SweepNodes(graph);
    s.order = EquationOrder(swept, graph, nodeOrderOf(swept));
  }
  std::vector<Index> place(static_cast<std::size_t>(size));
  for (Index k = 0; k < size; ++k) place[s.order[k]] = k;

  // The permuted pattern: each term (r, c), r <= c, goes to column max(place) of the new order,
  // row min(place); its slot remembers where, for the values of Factorise.
  const std::vector<std::int64_t>& start = system.ColumnStart();
  const std::vector<std::int64_t>& rows = system.Rows();
  std::vector<Index> count(static_cast<std::size_t>(size) + 1, 0);
  for (Index c = 0; c < size; ++c) {
    for (std::int64_t p = start[c]; p < start[c + 1]; ++p) {
      ++count[std::max(place[rows[p]], place[c]) + 1];
    }
  }
  for (Index k = 0; k < size; ++k) count[k + 1] += count[k];
  std::vector<std::pair<Index, Index>> entries(rows.size());  // (row, term of the system)
  {
    std::vector<Index> next(count.begin(), count.end() - 1);
    for (Index c = 0; c < size; ++c) {
      for (std::int64_t p = start[c]; p < start[c + 1]; ++p) {
        const Index i = place[rows[p]], j = place[c];
        entries[next[std::max(i, j)]++] = {std::min(i, j), static_cast<Index>(p)};
      }
    }
  }
  s.permuted.resize(size, size);
  s.permuted.resizeNonZeros(count[size]);
  std::copy(count.begin(), count.end(), s.permuted.outerIndexPtr());
  s.slot.resize(entries.size());
  Index* inner = s.permuted.innerIndexPtr();
  for (Index k = 0; k < size; ++k) {
    std::sort(entries.begin() + count[k], entries.begin() + count[k + 1]);
    for (Index q = count[k]; q < count[k + 1]; ++q) {
      inner[q] = entries[q].first;
      s.slot[entries[q].second] = q;
    }
  }
  s.ldlt.Analyse(s.permuted);
  if (s.ldlt.info() != Eigen::Success) throw std::runtime_error("EIGEN ANALYSIS FAILED");
  return static_cast<std::int64_t>(s.ldlt.L().nonZeros()) + size;
}

std::int64_t SparseFactor::Factorise(SparseSystem& system) {
  State& s = *state_;
  const std::vector<double>& values = system.Values();
  double* permuted = s.permuted.valuePtr();
  for (std::size_t p = 0; p < values.size(); ++p) permuted[s.slot[p]] = values[p];
  s.ldlt.Factorise(s.permuted);
  // Eigen stops only at a pivot of exactly 0; the first that is not positive ends the run.
  const Eigen::VectorXd& d = s.ldlt.D();
  const std::int64_t size = system.Size();
  s.stopped = 0;
  while (s.stopped < size && d[s.stopped] > 0) ++s.stopped;
  return s.stopped;
}

double SparseFactor::Pivot(std::int64_t k) const {
  return state_->ldlt.D()[k];
}

bool SparseFactor::Mode(std::int64_t k, std::vector<double>& x) const {
  const State& s = *state_;
  if (k >= s.stopped) return false;
  const Matrix& l = s.ldlt.L();
  const Index* start = l.outerIndexPtr();
  const Index* row = l.innerIndexPtr();
  const double* value = l.valuePtr();
  // L^T y = e_k from column k down to column 0: y is 0 beyond k, y(k) = 1, and only the terms
  // of L in rows up to k take part (the first ones of each column, rows ascending).
  std::vector<double> y(static_cast<std::size_t>(k) + 1, 0.0);
  y[static_cast<std::size_t>(k)] = 1;
  for (std::int64_t j = k - 1; j >= 0; --j) {
    double sum = 0;
    const Index end = start[j] + s.ldlt.Computed(static_cast<Index>(j));
    for (Index p = start[j]; p < end && row[p] <= k; ++p) sum += value[p] * y[row[p]];
    y[static_cast<std::size_t>(j)] = -sum;
  }
  x.assign(s.order.size(), 0.0);
  for (std::int64_t j = 0; j <= k; ++j) x[s.order[j]] = y[j];
  return true;
}

std::int64_t SparseFactor::EquationAt(std::int64_t k) const {
  return state_->order[k];
}

void SparseFactor::Solve(const double* b, double* x) {
  State& s = *state_;
  const Matrix& l = s.ldlt.L();
  const Index* start = l.outerIndexPtr();
  const Index* row = l.innerIndexPtr();
  const double* value = l.valuePtr();
  const Eigen::VectorXd& d = s.ldlt.D();
  const Index size = static_cast<Index>(s.order.size());
  std::vector<double>& y = s.work;
  y.resize(static_cast<std::size_t>(size));
  for (Index k = 0; k < size; ++k) y[k] = b[s.order[k]];
  for (Index j = 0; j < size; ++j) {
    const double yj = y[j];
    for (Index p = start[j]; p < start[j + 1]; ++p) y[row[p]] -= value[p] * yj;
  }
  for (Index j = 0; j < size; ++j) y[j] /= d[j];
  for (Index j = size - 1; j >= 0; --j) {
    double sum = y[j];
    for (Index p = start[j]; p < start[j + 1]; ++p) sum -= value[p] * y[row[p]];
    y[j] = sum;
  }
  for (Index k = 0; k < size; ++k) x[s.order[k]] = y[k];
}

const char* SparseFactor::Ordering() const {
  return "AMD";
}

}  // namespace kova
