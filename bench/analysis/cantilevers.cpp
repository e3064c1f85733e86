// The large-model benchmark's cantilevers, written for kova and CalculiX and solved by a bare
// CHOLMOD call.
#include "cantilevers.h"

#include <suitesparse/cholmod.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>
#include <stdexcept>

#include "analysis/elements/quad_element.h"

namespace kova::bench {
namespace {

// Seconds on the steady clock, which never steps back; only the difference of two readings has a
// meaning.
double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A file written through stdio's buffer, for the large decks.
class File {
 public:
  // Throwing here keeps the destructor from running on a null stream, since an object whose
  // constructor throws is never destroyed.
  explicit File(const std::filesystem::path& path) : f_(std::fopen(path.c_str(), "wb")) {
    if (f_ == nullptr) throw std::runtime_error("cannot write " + path.string());
  }
  ~File() { std::fclose(f_); }
  std::FILE* get() { return f_; }

 private:
  std::FILE* f_;
};

}  // namespace

// With nx = 4 ny the equations 2 nx (ny + 1) are close to 8 ny², hence ny = sqrt(equations / 8),
// at least 1. For 1000: sqrt(125) = 11.2 gives ny = 11, nx = 44 and 2 * 44 * 12 = 1056 equations,
// so the count is near the request, not equal to it.
Cantilever MakeCantilever(std::int64_t equations, bool shuffled) {
  Cantilever c;
  c.ny = std::max(1, static_cast<int>(std::lround(std::sqrt(equations / 8.0))));
  c.nx = 4 * c.ny;
  c.shuffled = shuffled;
  c.number.resize(c.Nodes());
  // Positions run up each column in turn, so the plain sequence from 1 numbers the nodes along the
  // short side.
  std::iota(c.number.begin(), c.number.end(), 1);
  if (shuffled) {
    // The fixed seed gives the same shuffle on each call, so a separate process that rebuilds the
    // mesh from its size alone gets the same numbering.
    std::mt19937 random(20260304);
    std::shuffle(c.number.begin(), c.number.end(), random);
  }
  return c;
}

void WriteAnalysisFile(const Cantilever& c, const std::filesystem::path& path) {
  File file(path);
  std::FILE* f = file.get();
  // The node lines go out in order of node number, so the map from grid position to number is
  // inverted first. Numbers start at 1 and element 0 stays unused.
  std::vector<int> column(c.Nodes() + 1), row(c.Nodes() + 1);
  for (int i = 0; i <= c.nx; ++i) {
    for (int j = 0; j <= c.ny; ++j) {
      column[c.Node(i, j)] = i;
      row[c.Node(i, j)] = j;
    }
  }
  // The input program's columns, with a blank between fields that could fill them.
  std::fprintf(f, "BENCHMARK CANTILEVER %d X %d, %s\n%5d %5d %5d %5d\n", c.nx, c.ny,
               c.shuffled ? "SHUFFLED" : "NUMBERED ALONG THE SHORT SIDE", c.Nodes(), 1, 1, 1);
  for (int n = 1; n <= c.Nodes(); ++n) {
    // Column 0 is the clamped edge: its nodes have X and Y fixed, while the third flag is 1 on all
    // nodes.
    const int fixed = column[n] == 0 ? 1 : 0;
    std::fprintf(f, "%6d%3d%3d%3d  %12.5E  %12.5E  %12.5E%5d\n", n, fixed, fixed, 1,
                 static_cast<double>(column[n]), static_cast<double>(row[n]), 0.0, 0);
  }
  std::fprintf(f, "%5d\n%5d %5d\n", 0, 1, c.ny + 1);
  // Each of the ny + 1 nodes at the free end takes -1 in direction 2, a total of -(ny + 1).
  for (int j = 0; j <= c.ny; ++j) std::fprintf(f, "%6d%5d  %12.5E\n", c.Node(c.nx, j), 2, -1.0);
  // The constants 2e5 and 0.3 also stand in the CalculiX deck and in BareCholmod; change all three
  // together or the solvers no longer get the same problem.
  std::fprintf(f, "%5d %6d %5d\n%5d  %12.5E  %12.5E\n", 3, c.nx * c.ny, 1, 1, 2e5, 0.3);
  int k = 1;
  for (int i = 0; i < c.nx; ++i) {
    for (int j = 0; j < c.ny; ++j) {
      // The corners go counterclockwise from the lower left, the order BareCholmod uses for its
      // element matrices too.
      std::fprintf(f, "%6d %6d %6d %6d %6d%3d%3d\n", k++, c.Node(i, j), c.Node(i + 1, j),
                   c.Node(i + 1, j + 1), c.Node(i, j + 1), 1, 0);
    }
  }
}

void WriteCalculixDeck(const Cantilever& c, const std::filesystem::path& path) {
  File file(path);
  std::FILE* f = file.get();
  std::fprintf(f, "*HEADING\nBenchmark cantilever %d x %d\n*NODE\n", c.nx, c.ny);
  for (int i = 0; i <= c.nx; ++i) {
    for (int j = 0; j <= c.ny; ++j) std::fprintf(f, "%d, %d., %d., 0.\n", c.Node(i, j), i, j);
  }
  std::fprintf(f, "*ELEMENT, TYPE=CPS4, ELSET=EALL\n");
  int k = 1;
  for (int i = 0; i < c.nx; ++i) {
    for (int j = 0; j < c.ny; ++j) {
      std::fprintf(f, "%d, %d, %d, %d, %d\n", k++, c.Node(i, j), c.Node(i + 1, j),
                   c.Node(i + 1, j + 1), c.Node(i, j + 1));
    }
  }
  std::fprintf(f, "*NSET, NSET=CLAMPED\n");
  for (int j = 0; j <= c.ny; ++j) std::fprintf(f, "%d,\n", c.Node(0, j));
  std::fprintf(f,
               "*BOUNDARY\nCLAMPED, 1, 2\n*MATERIAL, NAME=STEEL\n*ELASTIC\n200000., 0.3\n"
               "*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL\n1.\n*STEP\n*STATIC\n*CLOAD\n");
  for (int j = 0; j <= c.ny; ++j) std::fprintf(f, "%d, 2, -1.\n", c.Node(c.nx, j));
  std::fprintf(f, "*NODE FILE\nU\n*END STEP\n");
}

// Assembles the upper triangle as triplets, untimed, then times CHOLMOD's three steps one by one.
BareSolve BareCholmod(const Cantilever& c, int ordering) {
  // kova's equation numbering: nodes in order, X and Y of every node off the clamped edge.
  std::vector<std::int64_t> first(c.Nodes() + 1, -1);
  std::vector<int> columnOf(c.Nodes() + 1);
  for (int i = 0; i <= c.nx; ++i) {
    for (int j = 0; j <= c.ny; ++j) columnOf[c.Node(i, j)] = i;
  }
  std::int64_t equations = 0;
  for (int n = 1; n <= c.Nodes(); ++n) {
    // Clamped nodes keep -1. Any other node has X at first[n] and Y at first[n] + 1, counted from
    // 0 as CHOLMOD expects.
    if (columnOf[n] == 0) continue;
    first[n] = equations;
    equations += 2;
  }
  cholmod_common common;
  cholmod_l_start(&common);
  common.print = 0;
  // An 8 x 8 symmetric element matrix has 8 * 9 / 2 = 36 terms in its upper triangle, so this room
  // is enough before the clamped terms are dropped. The stype of 1 marks a symmetric matrix stored
  // by its upper triangle.
  cholmod_triplet* t = cholmod_l_allocate_triplet(equations, equations, 36LL * c.nx * c.ny, 1,
                                                  CHOLMOD_REAL, &common);
  auto* ti = static_cast<SuiteSparse_long*>(t->i);
  auto* tj = static_cast<SuiteSparse_long*>(t->j);
  auto* tx = static_cast<double*>(t->x);
  const MaterialFactor factor = MaterialFactorOf(ElementType::kPlaneStress, 2e5, 0.3);
  std::size_t count = 0;
  for (int i = 0; i < c.nx; ++i) {
    for (int j = 0; j < c.ny; ++j) {
      const int nodes[4] = {c.Node(i, j), c.Node(i + 1, j), c.Node(i + 1, j + 1),
                            c.Node(i, j + 1)};
      const int ci[4] = {i, i + 1, i + 1, i}, cj[4] = {j, j, j + 1, j + 1};
      double xy[8];
      std::int64_t lv[8];
      for (int a = 0; a < 4; ++a) {
        xy[2 * a] = ci[a];
        xy[2 * a + 1] = cj[a];
        lv[2 * a] = first[nodes[a]] < 0 ? -1 : first[nodes[a]];
        lv[2 * a + 1] = first[nodes[a]] < 0 ? -1 : first[nodes[a]] + 1;
      }
      double packed[36];
      QuadStiffnessMatrix(xy, factor, packed);
      int p = 0;
      for (int a = 0; a < 8; ++a) {
        // The packed terms run row by row along the upper triangle: row 0 takes p = 0 to 7 and row
        // 1 starts at p = 8. Advancing p in the loop header keeps it in step when a clamped term
        // is skipped.
        for (int b = a; b < 8; ++b, ++p) {
          if (lv[a] < 0 || lv[b] < 0) continue;
          // Shuffled nodes can put a later corner at a lower equation, so the pair is sorted to
          // stay in the upper triangle: equations 9 and 4 go to row 4, column 9.
          ti[count] = std::min(lv[a], lv[b]);
          tj[count] = std::max(lv[a], lv[b]);
          tx[count] = packed[p];
          ++count;
        }
      }
    }
  }
  // The conversion reads nnz entries and adds up those with the same row and column, which is what
  // assembles the elements.
  t->nnz = count;
  cholmod_sparse* a = cholmod_l_triplet_to_sparse(t, count, &common);
  cholmod_l_free_triplet(&t, &common);
  common.supernodal = CHOLMOD_SUPERNODAL;
  if (ordering >= 0) {
    // One method confines CHOLMOD to the ordering asked for; a negative argument leaves its
    // default strategy in place.
    common.nmethods = 1;
    common.method[0].ordering = ordering;
  }
  BareSolve times;
  const double start = now();
  cholmod_factor* l = cholmod_l_analyze(a, &common);
  const double analysed = now();
  cholmod_l_factorize(a, l, &common);
  const double factorised = now();
  // The load is all ones, as only the time of the solution counts. Making this vector falls within
  // the solve time.
  cholmod_dense* b = cholmod_l_ones(equations, 1, CHOLMOD_REAL, &common);
  cholmod_dense* x = cholmod_l_solve(CHOLMOD_A, l, b, &common);
  const double solved = now();
  times.analyse = analysed - start;
  times.factorise = factorised - analysed;
  times.solve = solved - factorised;
  // Read before the factor is freed below; for a supernodal factor, xsize is the number of values
  // stored.
  times.factorTerms = static_cast<double>(l->xsize);
  if (common.status != CHOLMOD_OK) throw std::runtime_error("CHOLMOD failed");
  cholmod_l_free_dense(&x, &common);
  cholmod_l_free_dense(&b, &common);
  cholmod_l_free_factor(&l, &common);
  cholmod_l_free_sparse(&a, &common);
  cholmod_l_finish(&common);
  return times;
}

}  // namespace kova::bench
