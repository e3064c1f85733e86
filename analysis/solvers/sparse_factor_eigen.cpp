// The factor of the sparse solver's matrix by Eigen's simplicial L D L^T (header-only, with no
// BLAS, so that it builds for the web page). The equations are ordered node by node, each
// node's equations together, by the better of two orderings of the swept node graph: Eigen's
// AMD, and a nested dissection by the nodes' coordinates, whose factor of a plane mesh is much
// the smaller. The matrix is permuted here and handed to Eigen in that order, so that its
// columns are the elimination order.
//
// Eigen computes the factor row by row (up-looking): when row k is done, every term of L in
// rows up to k is final. So the pivots and the modes of the columns before the first pivot
// that is not positive are all there, whether or not the factorisation went on past it.
#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include <algorithm>
#include <array>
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
  const char* ordering = "AMD";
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
std::vector<Index> amdOrder(const SweptGraph& swept) {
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

// A nested dissection of the swept node graph by the nodes' coordinates: each part is cut at
// the median of the longer side of its bounding box; the nodes of the far half that touch the
// near half are the separator, eliminated after both halves. Parts of a few nodes keep the
// sweep's order.
class Dissection {
 public:
  Dissection(const SweptGraph& swept, const SparseSystem::NodeGraph& graph)
      : graph_(graph), curve_(swept.curve) {
    const std::size_t groups = swept.curve.size();
    start_.assign(groups + 1, 0);
    for (std::size_t g = 0; g < groups; ++g) {
      for (std::int64_t p = swept.start[g]; p < swept.start[g + 1]; ++p) {
        ++start_[g + 1];
        ++start_[swept.rows[p] + 1];
      }
    }
    for (std::size_t g = 0; g < groups; ++g) start_[g + 1] += start_[g];
    next_.resize(static_cast<std::size_t>(start_[groups]));
    std::vector<std::int64_t> fill(start_.begin(), start_.end() - 1);
    for (std::size_t g = 0; g < groups; ++g) {
      for (std::int64_t p = swept.start[g]; p < swept.start[g + 1]; ++p) {
        next_[fill[g]++] = static_cast<Index>(swept.rows[p]);
        next_[fill[swept.rows[p]]++] = static_cast<Index>(g);
      }
    }
    side_.assign(groups, 0);
  }

  std::vector<Index> Order() {
    std::vector<Index> all(curve_.size());
    for (std::size_t k = 0; k < all.size(); ++k) all[k] = static_cast<Index>(k);
    order_.clear();
    dissect(all);
    return order_;
  }

 private:
  static constexpr std::size_t kLeaf = 16;

  const std::array<double, 3>& at(Index k) const { return graph_.position[curve_[k]]; }

  void dissect(std::vector<Index>& part) {
    if (part.size() <= kLeaf) {
      std::sort(part.begin(), part.end());
      order_.insert(order_.end(), part.begin(), part.end());
      return;
    }
    double low[2] = {at(part[0])[0], at(part[0])[1]}, high[2] = {low[0], low[1]};
    for (const Index k : part) {
      for (int a = 0; a < 2; ++a) {
        low[a] = std::min(low[a], at(k)[a]);
        high[a] = std::max(high[a], at(k)[a]);
      }
    }
    const int axis = high[1] - low[1] > high[0] - low[0] ? 1 : 0;
    const std::size_t half = part.size() / 2;
    std::nth_element(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(half), part.end(),
                     [&](Index p, Index q) {
                       return at(p)[axis] < at(q)[axis] || (at(p)[axis] == at(q)[axis] && p < q);
                     });
    // side_: 1 in the near half, 2 in the far half, 0 outside the part.
    for (std::size_t k = 0; k < part.size(); ++k) side_[part[k]] = k < half ? 1 : 2;
    std::vector<Index> near(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(half));
    std::vector<Index> far, separator;
    for (std::size_t k = half; k < part.size(); ++k) {
      const Index g = part[k];
      bool touches = false;
      for (std::int64_t p = start_[g]; p < start_[g + 1] && !touches; ++p) {
        touches = side_[next_[p]] == 1;
      }
      (touches ? separator : far).push_back(g);
    }
    for (const Index k : part) side_[k] = 0;
    std::vector<Index>().swap(part);
    dissect(near);
    dissect(far);
    std::sort(separator.begin(), separator.end());
    order_.insert(order_.end(), separator.begin(), separator.end());
  }

  const SparseSystem::NodeGraph& graph_;
  const std::vector<std::int64_t>& curve_;
  std::vector<std::int64_t> start_;
  std::vector<Index> next_;
  std::vector<char> side_;
  std::vector<Index> order_;
};

// The upper triangle of a symmetric pattern (columns `start`, `rows`; r <= c, with or without
// the diagonal) in the order where equation r stands at place[r], by columns, rows ascending.
// `slot`, if given, gets the place of each term in the new matrix.
Matrix permuted(const std::vector<std::int64_t>& start, const std::vector<std::int64_t>& rows,
                const std::vector<Index>& place, std::vector<Index>* slot) {
  const Index size = static_cast<Index>(place.size());
  std::vector<Index> count(static_cast<std::size_t>(size) + 1, 0);
  for (Index c = 0; c < size; ++c) {
    for (std::int64_t p = start[c]; p < start[c + 1]; ++p) {
      ++count[std::max(place[rows[p]], place[c]) + 1];
    }
  }
  for (Index k = 0; k < size; ++k) count[k + 1] += count[k];
  std::vector<std::pair<Index, Index>> entries(rows.size());  // (row, term of the pattern)
  {
    std::vector<Index> next(count.begin(), count.end() - 1);
    for (Index c = 0; c < size; ++c) {
      for (std::int64_t p = start[c]; p < start[c + 1]; ++p) {
        const Index i = place[rows[p]], j = place[c];
        entries[next[std::max(i, j)]++] = {std::min(i, j), static_cast<Index>(p)};
      }
    }
  }
  Matrix m(size, size);
  m.resizeNonZeros(count[size]);
  std::copy(count.begin(), count.end(), m.outerIndexPtr());
  std::fill(m.valuePtr(), m.valuePtr() + count[size], 0.0);
  if (slot != nullptr) slot->resize(entries.size());
  Index* inner = m.innerIndexPtr();
  for (Index k = 0; k < size; ++k) {
    std::sort(entries.begin() + count[k], entries.begin() + count[k + 1]);
    for (Index q = count[k]; q < count[k + 1]; ++q) {
      inner[q] = entries[q].first;
      if (slot != nullptr) (*slot)[entries[q].second] = q;
    }
  }
  return m;
}

std::vector<Index> placesOf(const std::vector<Index>& order) {
  std::vector<Index> place(order.size());
  for (std::size_t k = 0; k < order.size(); ++k) place[order[k]] = static_cast<Index>(k);
  return place;
}

// The terms of the factor of the node graph in the order `nodeOrder`: the measure by which
// the two orderings are compared.
std::int64_t nodeFactorTerms(const SweptGraph& swept, const std::vector<Index>& nodeOrder) {
  Ldlt symbolic;
  symbolic.Analyse(permuted(swept.start, swept.rows, placesOf(nodeOrder), nullptr));
  return symbolic.L().nonZeros();
}

}  // namespace

std::int64_t SparseFactor::Analyse(SparseSystem& system) {
  State& s = *state_;
  const Index size = checkedIndex(system.Size());
  checkedIndex(static_cast<std::int64_t>(system.Rows().size()));
  {
    SparseSystem::NodeGraph graph = system.Nodes();
    const SweptGraph swept = SweepNodes(graph);
    std::vector<Index> amd = amdOrder(swept);
    std::vector<Index> dissection = Dissection(swept, graph).Order();
    const std::int64_t amdTerms = nodeFactorTerms(swept, amd);
    const std::int64_t dissectionTerms = nodeFactorTerms(swept, dissection);
    const bool dissect = dissectionTerms < amdTerms;
    s.ordering = dissect ? "NESTED DISSECTION" : "AMD";
    s.order = EquationOrder(swept, graph, dissect ? dissection : amd);
    // Eigen counts the factor's terms in 32 bits. Each term of the node graph's factor stands
    // for at most d x d of the equations' (d the most equations of a node): a factor that may
    // pass the count is far beyond the page's memory anyway.
    std::int64_t d = 0;
    for (std::size_t g = 0; g + 1 < graph.firstEquation.size(); ++g) {
      d = std::max(d, graph.firstEquation[g + 1] - graph.firstEquation[g]);
    }
    const std::int64_t groups = static_cast<std::int64_t>(swept.curve.size());
    checkedIndex(d * d * std::min(amdTerms, dissectionTerms) + groups * d * (d + 1) / 2);
  }
  s.permuted = permuted(system.ColumnStart(), system.Rows(), placesOf(s.order), &s.slot);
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
  return state_->ordering;
}

}  // namespace kova
