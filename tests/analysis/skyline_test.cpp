// Skyline addressing and assembly on small hand-made equation tables, and the solver.
#include "analysis/reading/column_heights.h"
#include "analysis/solvers/skyline.h"

#include <gtest/gtest.h>

#include <sstream>

#include "analysis/run/analysis.h"
#include "analysis/solvers/skyline_factor.h"

namespace kova {
namespace {

// An analysis state with `equations` equations and the skyline arrays laid out behind nothing.
struct SkylineFixture {
  explicit SkylineFixture(std::int32_t equations) : analysis(console) {
    analysis.control.nodeCount = 1;
    analysis.control.equationCount = equations;
    analysis.layout.diagonalAddress = 1;
    analysis.layout.columnHeight = equations + 2;
  }
  Skyline Matrix() {
    const ControlData& c = analysis.control;
    return Skyline{analysis.pool.Ints(1, c.equationCount + 1),
                   analysis.pool.Reals(1, c.matrixTermCount), c.equationCount};
  }
  std::ostringstream console;
  Analysis analysis;
};

TEST(Skyline, AddressesOfTheTwoNodeTruss) {
  // Node 1 fixed, node 2 free in X and Y: the location vector 0 0 0 1 2 0.
  SkylineFixture f(2);
  const std::int32_t lv[6] = {0, 0, 0, 1, 2, 0};
  UpdateColumnHeights(f.analysis, lv, 6);
  SkylineAddressing(f.analysis);
  EXPECT_EQ(f.analysis.pool.Ints(1, 3)(1), 1);
  EXPECT_EQ(f.analysis.pool.Ints(1, 3)(2), 2);
  EXPECT_EQ(f.analysis.pool.Ints(1, 3)(3), 4);
  EXPECT_EQ(f.analysis.control.matrixTermCount, 3);
  EXPECT_EQ(f.analysis.control.maxHalfBandwidth, 2);
}

TEST(Skyline, OneEquationAndAnElementWithEveryDegreeOfFreedomFixed) {
  SkylineFixture f(1);
  const std::int32_t fixed[6] = {0, 0, 0, 0, 0, 0};
  UpdateColumnHeights(f.analysis, fixed, 6);
  SkylineAddressing(f.analysis);
  EXPECT_EQ(f.analysis.control.matrixTermCount, 1);
  EXPECT_EQ(f.analysis.control.maxHalfBandwidth, 1);
  Skyline k = f.Matrix();
  double packed[21];
  for (int p = 0; p < 21; ++p) packed[p] = p + 1;
  AddElementMatrix(k, packed, fixed, 6);
  EXPECT_EQ(k.terms(1), 0.0);  // nothing lands
}

TEST(Skyline, AssemblyPlacesEveryTermOnceAndTheSolverInvertsIt) {
  // Equations 1 2 3 on the element's degrees of freedom 3, 1 and 5 (the others fixed): each
  // packed term (i, j) must land on K(min, max) of their equations.
  SkylineFixture f(3);
  const std::int32_t lv[6] = {2, 0, 1, 0, 3, 0};
  UpdateColumnHeights(f.analysis, lv, 6);
  SkylineAddressing(f.analysis);
  EXPECT_EQ(f.analysis.control.matrixTermCount, 6);
  Skyline k = f.Matrix();
  // A symmetric positive definite element matrix: 4 on the diagonal, 1 elsewhere.
  double packed[21];
  int p = 0;
  for (int i = 1; i <= 6; ++i) {
    for (int j = i; j <= 6; ++j) packed[p++] = i == j ? 4.0 : 1.0;
  }
  AddElementMatrix(k, packed, lv, 6);
  for (int t = 1; t <= 6; ++t) {
    const bool diagonal = t == 1 || t == 2 || t == 4;
    EXPECT_EQ(k.terms(t), diagonal ? 4.0 : 1.0) << t;
  }
  // K = 3 I + ones: K^-1 b for b = (6, 6, 6) is (1, 1, 1) * 6 / 6.
  Factorise(f.analysis, k);
  PoolArray<double> v = f.analysis.pool.Reals(100, 3);
  v(1) = 6;
  v(2) = 6;
  v(3) = 6;
  Solve(k, v);
  for (int e = 1; e <= 3; ++e) EXPECT_NEAR(v(e), 1.0, 1e-15);
}

}  // namespace
}  // namespace kova
