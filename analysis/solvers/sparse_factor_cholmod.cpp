// The Cholesky factor of the sparse solver's matrix, by SuiteSparse's CHOLMOD, loaded with
// dlopen when a run first needs it: linked in, its libraries (OpenBLAS, METIS, LAPACK) took
// several times a small run's whole time to load.
#include <dlfcn.h>
#include <suitesparse/cholmod.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

#include "analysis/solvers/node_order.h"
#include "analysis/solvers/sparse_factor.h"

namespace kova {
namespace {

// The threads of OpenBLAS (and of CHOLMOD's OpenMP loops) unless the user chose them with
// OPENBLAS_NUM_THREADS: one. On a shared machine more threads were slower, and the supernodes
// of plane meshes are small.
constexpr const char* kThreads = "1";

struct Api {
  void* library = nullptr;
  decltype(&cholmod_l_start) start = nullptr;
  decltype(&cholmod_l_finish) finish = nullptr;
  decltype(&cholmod_l_amd) amd = nullptr;
  decltype(&cholmod_l_metis) metis = nullptr;
  decltype(&cholmod_l_analyze_p) analyzeP = nullptr;
  decltype(&cholmod_l_factorize) factorize = nullptr;
  decltype(&cholmod_l_solve) solve = nullptr;
  decltype(&cholmod_l_free_factor) freeFactor = nullptr;
  decltype(&cholmod_l_free_dense) freeDense = nullptr;
  std::string problem;
};

template <typename F>
bool bind(Api& api, F& function, const char* name) {
  function = reinterpret_cast<F>(dlsym(api.library, name));
  if (function == nullptr) api.problem = std::string("CHOLMOD HAS NO ") + name;
  return function != nullptr;
}

const Api& api() {
  static const Api loaded = [] {
    Api a;
    const char* threads = std::getenv("OPENBLAS_NUM_THREADS");
    if (threads == nullptr || *threads == '\0') setenv("OPENBLAS_NUM_THREADS", kThreads, 1);
    const std::string chosen = std::getenv("OPENBLAS_NUM_THREADS");
    // CHOLMOD's own OpenMP loops ask for 4 threads whatever OMP_NUM_THREADS says; only the
    // thread limit holds them to the count chosen.
    for (const char* variable : {"OMP_NUM_THREADS", "OMP_THREAD_LIMIT"}) {
      const char* set = std::getenv(variable);
      if (set == nullptr || *set == '\0') setenv(variable, chosen.c_str(), 1);
    }
    a.library = dlopen(KOVA_CHOLMOD_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (a.library == nullptr) {
      const char* why = dlerror();
      a.problem = std::string("CANNOT LOAD ") + KOVA_CHOLMOD_LIBRARY + (why ? ": " : "") +
                  (why ? why : "");
      return a;
    }
    if (!bind(a, a.start, "cholmod_l_start") || !bind(a, a.finish, "cholmod_l_finish") ||
        !bind(a, a.amd, "cholmod_l_amd") || !bind(a, a.metis, "cholmod_l_metis") ||
        !bind(a, a.analyzeP, "cholmod_l_analyze_p") ||
        !bind(a, a.factorize, "cholmod_l_factorize") || !bind(a, a.solve, "cholmod_l_solve") ||
        !bind(a, a.freeFactor, "cholmod_l_free_factor") ||
        !bind(a, a.freeDense, "cholmod_l_free_dense")) {
      a.library = nullptr;
    }
    return a;
  }();
  return loaded;
}

// CHOLMOD's status after a call: out of memory (or a problem too large for it) is the
// machine's limit; anything else below 0 is a fault.
void checkStatus(const cholmod_common& c, const char* what) {
  if (c.status == CHOLMOD_OUT_OF_MEMORY || c.status == CHOLMOD_TOO_LARGE) throw std::bad_alloc();
  if (c.status < CHOLMOD_OK) {
    throw std::runtime_error(std::string("CHOLMOD ") + what + " FAILED WITH STATUS " +
                             std::to_string(c.status));
  }
}

cholmod_sparse matrixOf(std::int64_t size, std::int64_t* start, std::int64_t* rows, void* values,
                        int xtype) {
  cholmod_sparse a{};
  a.nrow = a.ncol = static_cast<std::size_t>(size);
  a.nzmax = static_cast<std::size_t>(start[size]);
  a.p = start;
  a.i = rows;
  a.x = values;
  a.stype = 1;  // the upper triangle of a symmetric matrix
  a.itype = CHOLMOD_LONG;
  a.xtype = xtype;
  a.dtype = CHOLMOD_DOUBLE;
  a.sorted = 1;
  a.packed = 1;
  return a;
}

}  // namespace

struct SparseFactor::State {
  cholmod_common common{};
  cholmod_factor* factor = nullptr;
  std::vector<double> pivots;
  const char* ordering = "AMD";
  std::size_t failedSupernode = SIZE_MAX;  // where the factorisation stopped, if it did
};

const char* SparseFactor::Name() {
  return "CHOLMOD";
}

bool SparseFactor::Available(std::string& reason) {
  if (api().library != nullptr) return true;
  reason = api().problem;
  return false;
}

SparseFactor::SparseFactor() : state_(std::make_unique<State>()) {
  std::string reason;
  if (!Available(reason)) throw std::runtime_error(reason);
  api().start(&state_->common);
  state_->common.print = 0;
  state_->common.supernodal = CHOLMOD_SUPERNODAL;
}

SparseFactor::~SparseFactor() {
  if (state_->factor != nullptr) api().freeFactor(&state_->factor, &state_->common);
  api().finish(&state_->common);
}

namespace {

// The equations in the order of one ordering (METIS or AMD) of the swept node graph `nodes`,
// and the factor's structure of `matrix` for them; `flops` is the factorisation's cost.
cholmod_factor* analyseInOrder(cholmod_sparse& matrix, cholmod_sparse& nodes,
                               const SweptGraph& swept, const SparseSystem::NodeGraph& graph,
                               bool metis, cholmod_common& c, double& flops) {
  std::vector<SuiteSparse_long> nodeOrder(swept.curve.size());
  if (metis) {
    api().metis(&nodes, nullptr, 0, 1, nodeOrder.data(), &c);
  } else {
    api().amd(&nodes, nullptr, 0, nodeOrder.data(), &c);
  }
  checkStatus(c, "ORDERING");
  std::vector<SuiteSparse_long> order = EquationOrder(swept, graph, nodeOrder);
  cholmod_factor* factor = api().analyzeP(&matrix, order.data(), nullptr, 0, &c);
  checkStatus(c, "ANALYSIS");
  if (factor == nullptr) throw std::runtime_error("CHOLMOD ANALYSIS GAVE NO FACTOR");
  flops = c.fl;
  return factor;
}

}  // namespace

std::int64_t SparseFactor::Analyse(SparseSystem& system) {
  cholmod_common& c = state_->common;
  const std::int64_t size = system.Size();
  cholmod_sparse a = matrixOf(size, system.ColumnStart().data(), system.Rows().data(),
                              system.Values().data(), CHOLMOD_REAL);
  c.nmethods = 1;
  c.method[0].ordering = CHOLMOD_GIVEN;
  c.postorder = 1;

  SparseSystem::NodeGraph graph = system.Nodes();
  SweptGraph swept = SweepNodes(graph);
  std::vector<std::int64_t>().swap(graph.columnStart);
  std::vector<std::int64_t>().swap(graph.rows);
  const std::int64_t groups = static_cast<std::int64_t>(swept.curve.size());
  cholmod_sparse nodes =
      matrixOf(groups, swept.start.data(), swept.rows.data(), nullptr, CHOLMOD_PATTERN);

  double flops = 0;
  state_->factor = analyseInOrder(a, nodes, swept, graph, false, c, flops);
  state_->ordering = "AMD";
  // CHOLMOD's own rule for trying METIS after AMD: a factor much fuller than the matrix and
  // costly per term. The cheaper of the two is kept.
  const double terms = c.lnz, matrixTerms = static_cast<double>(system.Rows().size());
  if (terms > 0 && flops / terms >= 500 && terms / matrixTerms >= 5) {
    double metisFlops = 0;
    cholmod_factor* other = analyseInOrder(a, nodes, swept, graph, true, c, metisFlops);
    if (metisFlops < flops) {
      api().freeFactor(&state_->factor, &c);
      state_->factor = other;
      state_->ordering = "METIS";
    } else {
      api().freeFactor(&other, &c);
    }
  }
  return static_cast<std::int64_t>(state_->factor->xsize);
}

std::int64_t SparseFactor::Factorise(SparseSystem& system) {
  cholmod_common& c = state_->common;
  const std::int64_t size = system.Size();
  cholmod_sparse a = matrixOf(size, system.ColumnStart().data(), system.Rows().data(),
                              system.Values().data(), CHOLMOD_REAL);
  cholmod_factor* l = state_->factor;
  api().factorize(&a, l, &c);
  checkStatus(c, "FACTORISATION");
  const std::int64_t stopped = c.status == CHOLMOD_NOT_POSDEF
                                   ? static_cast<std::int64_t>(l->minor)
                                   : size;
  // The pivots are the squares of the diagonal terms of L, which is stored supernode by
  // supernode, each a dense block of its columns by its rows, the diagonal block on top.
  state_->pivots.assign(static_cast<std::size_t>(size), 0.0);
  const auto* super = static_cast<const SuiteSparse_long*>(l->super);
  const auto* pi = static_cast<const SuiteSparse_long*>(l->pi);
  const auto* px = static_cast<const SuiteSparse_long*>(l->px);
  const auto* x = static_cast<const double*>(l->x);
  std::size_t failed = l->nsuper;
  for (std::size_t s = 0; s < l->nsuper; ++s) {
    if (super[s] <= stopped && stopped < super[s + 1]) {
      failed = s;
      break;
    }
    const std::int64_t rows = pi[s + 1] - pi[s];
    for (std::int64_t k = super[s]; k < super[s + 1]; ++k) {
      const double d = x[px[s] + (k - super[s]) * rows + (k - super[s])];
      state_->pivots[k] = d * d;
    }
  }
  state_->failedSupernode = failed;
  if (failed < l->nsuper) failedSupernode(system, failed, stopped);
  return stopped;
}

// CHOLMOD clears the supernode where the factorisation stopped. Its diagonal block is made
// again from the matrix less the contributions of the columns before it (which are valid), and
// eliminated up to the failing column, for the pivots of its columns and the failing value.
void SparseFactor::failedSupernode(SparseSystem& system, std::size_t failed,
                                   std::int64_t stopped) {
  const cholmod_factor* l = state_->factor;
  const auto* super = static_cast<const SuiteSparse_long*>(l->super);
  const auto* pi = static_cast<const SuiteSparse_long*>(l->pi);
  const auto* px = static_cast<const SuiteSparse_long*>(l->px);
  const auto* ls = static_cast<const SuiteSparse_long*>(l->s);
  const auto* x = static_cast<const double*>(l->x);
  const auto* perm = static_cast<const SuiteSparse_long*>(l->Perm);
  const std::int64_t first = super[failed];
  const std::int64_t width = stopped - first + 1;
  std::vector<double> block(static_cast<std::size_t>(width * width));
  auto b = [&](std::int64_t i, std::int64_t j) -> double& { return block[i * width + j]; };
  for (std::int64_t i = 0; i < width; ++i) {
    for (std::int64_t j = 0; j <= i; ++j) {
      b(i, j) = system.Term(perm[first + i], perm[first + j]);
    }
  }
  for (std::size_t s = 0; s < failed; ++s) {
    const SuiteSparse_long* rows = ls + pi[s];
    const std::int64_t count = pi[s + 1] - pi[s];
    const std::int64_t from =
        std::lower_bound(rows, rows + count, static_cast<SuiteSparse_long>(first)) - rows;
    std::int64_t to = from;
    while (to < count && rows[to] <= stopped) ++to;
    if (to == from) continue;
    for (std::int64_t j = 0; j < super[s + 1] - super[s]; ++j) {
      const double* column = x + px[s] + j * count;
      for (std::int64_t p = from; p < to; ++p) {
        for (std::int64_t q = from; q <= p; ++q) {
          b(rows[p] - first, rows[q] - first) -= column[p] * column[q];
        }
      }
    }
  }
  // L D L^T of the block, column by column, without pivoting: D holds the pivots.
  for (std::int64_t j = 0; j < width; ++j) {
    double d = b(j, j);
    for (std::int64_t u = 0; u < j; ++u) d -= b(j, u) * b(j, u) * b(u, u);
    b(j, j) = d;
    state_->pivots[first + j] = d;
    if (j + 1 == width) break;
    for (std::int64_t i = j + 1; i < width; ++i) {
      double t = b(i, j);
      for (std::int64_t u = 0; u < j; ++u) t -= b(i, u) * b(j, u) * b(u, u);
      b(i, j) = d != 0 ? t / d : 0.0;
    }
  }
}

bool SparseFactor::Mode(std::int64_t k, std::vector<double>& x) const {
  const cholmod_factor* l = state_->factor;
  const auto* super = static_cast<const SuiteSparse_long*>(l->super);
  const auto* pi = static_cast<const SuiteSparse_long*>(l->pi);
  const auto* px = static_cast<const SuiteSparse_long*>(l->px);
  const auto* ls = static_cast<const SuiteSparse_long*>(l->s);
  const auto* values = static_cast<const double*>(l->x);
  const auto* perm = static_cast<const SuiteSparse_long*>(l->Perm);
  std::size_t at = 0;
  while (at < l->nsuper && super[at + 1] <= k) ++at;
  if (at >= l->nsuper || at >= state_->failedSupernode) return false;
  // L^T y = L(k, k) e_k from column k down to column 0; y is 0 beyond k, and y(k) = 1.
  std::vector<double> y(static_cast<std::size_t>(k) + 1, 0.0);
  y[static_cast<std::size_t>(k)] = 1;
  for (std::size_t s = at + 1; s-- > 0;) {
    const std::int64_t rows = pi[s + 1] - pi[s];
    const SuiteSparse_long* row = ls + pi[s];
    const std::int64_t last = std::min<std::int64_t>(super[s + 1] - 1, k - 1);
    for (std::int64_t j = last; j >= super[s]; --j) {
      const double* column = values + px[s] + (j - super[s]) * rows;
      double sum = 0;
      for (std::int64_t r = j - super[s] + 1; r < rows; ++r) {
        if (row[r] <= k) sum += column[r] * y[static_cast<std::size_t>(row[r])];
      }
      y[static_cast<std::size_t>(j)] = -sum / column[j - super[s]];
    }
  }
  x.assign(l->n, 0.0);
  for (std::int64_t j = 0; j <= k; ++j) x[static_cast<std::size_t>(perm[j])] = y[j];
  return true;
}

double SparseFactor::Pivot(std::int64_t k) const {
  return state_->pivots[k];
}

std::int64_t SparseFactor::EquationAt(std::int64_t k) const {
  return static_cast<const SuiteSparse_long*>(state_->factor->Perm)[k];
}

void SparseFactor::Solve(const double* b, double* x) {
  cholmod_common& c = state_->common;
  const std::size_t size = state_->factor->n;
  cholmod_dense right{};
  right.nrow = right.nzmax = right.d = size;
  right.ncol = 1;
  right.x = const_cast<double*>(b);
  right.xtype = CHOLMOD_REAL;
  right.dtype = CHOLMOD_DOUBLE;
  cholmod_dense* solution = api().solve(CHOLMOD_A, state_->factor, &right, &c);
  checkStatus(c, "SOLUTION");
  if (solution == nullptr) throw std::runtime_error("CHOLMOD SOLUTION GAVE NO RESULT");
  const auto* values = static_cast<const double*>(solution->x);
  std::copy(values, values + size, x);
  api().freeDense(&solution, &c);
}

const char* SparseFactor::Ordering() const {
  return state_->ordering;
}

}  // namespace kova
