// The truss and beam element math against closed forms, from numbers alone.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/elements/beam_element.h"
#include "analysis/elements/truss_element.h"

namespace kova {
namespace {

// Term (i, j) of a packed upper triangle of order 6, 1-based, either order.
double term(const double packed[21], int i, int j) {
  if (j < i) std::swap(i, j);
  return packed[(i - 1) * 6 - (i - 1) * i / 2 + j - 1];
}

TEST(TrussElement, StiffnessIsEAOverLTimesTheDirectionProducts) {
  // (0,0) to (3,4), EA = 5, L = 5: the plane part is [c^2, cs; cs, s^2] with d = I - J.
  const double xyz[6] = {0, 0, 0, 3, 4, 0};
  double k[21];
  ASSERT_TRUE(TrussStiffnessMatrix(xyz, 2.5, 2.0, k));
  EXPECT_NEAR(term(k, 1, 1), 0.36, 1e-15);
  EXPECT_NEAR(term(k, 1, 2), 0.48, 1e-15);
  EXPECT_NEAR(term(k, 2, 2), 0.64, 1e-15);
  EXPECT_NEAR(term(k, 1, 4), -0.36, 1e-15);
  EXPECT_NEAR(term(k, 2, 4), -0.48, 1e-15);
  EXPECT_NEAR(term(k, 4, 5), 0.48, 1e-15);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(term(k, 3, i), 0.0) << i;  // no Z component

  // A spatial bar (1,2,3) to (3,5,9), L = 7, EA = 49: EA/L = 7 times the direction products,
  // and every row sums to zero (a rigid move costs nothing).
  const double spatial[6] = {1, 2, 3, 3, 5, 9};
  ASSERT_TRUE(TrussStiffnessMatrix(spatial, 7.0, 7.0, k));
  const double d[3] = {-2, -3, -6};
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      EXPECT_NEAR(term(k, i, j), 7.0 * d[i - 1] * d[j - 1] / 49, 1e-13) << i << j;
      EXPECT_NEAR(term(k, i, j + 3), -7.0 * d[i - 1] * d[j - 1] / 49, 1e-13) << i << j;
    }
  }
  for (int i = 1; i <= 6; ++i) {
    double row = 0;
    for (int j = 1; j <= 6; ++j) row += term(k, i, j);
    EXPECT_NEAR(row, 0.0, 1e-13) << i;
  }
}

TEST(TrussElement, ZeroLengthIsRefused) {
  const double xyz[6] = {1, 2, 3, 1, 2, 3};
  double k[21] = {};
  k[0] = 42;
  EXPECT_FALSE(TrussStiffnessMatrix(xyz, 1.0, 1.0, k));
  EXPECT_EQ(k[0], 42);
}

TEST(TrussElement, StressIsModulusTimesStrainTensionPositive) {
  // A horizontal bar of length 2, E = 200: node J pulled by +0.001 along X stretches it.
  const double xyz[6] = {0, 0, 0, 2, 0, 0};
  const bool all[6] = {true, true, true, true, true, true};
  const double pulled[6] = {0, 0, 0, 0.001, 0, 0};
  EXPECT_NEAR(TrussStress(xyz, 200.0, pulled, all), 0.1, 1e-15);
  const double pushed[6] = {0.001, 0, 0, 0, 0, 0};
  EXPECT_NEAR(TrussStress(xyz, 200.0, pushed, all), -0.1, 1e-15);
  // A sideways move does not stretch it to first order; a fixed degree of freedom counts as
  // not moved, whatever value it holds.
  const double sideways[6] = {0, 0, 0, 0, 0.5, 0.5};
  EXPECT_EQ(TrussStress(xyz, 200.0, sideways, all), 0.0);
  const bool fixedJx[6] = {true, true, true, false, true, true};
  EXPECT_EQ(TrussStress(xyz, 200.0, pulled, fixedJx), 0.0);
  // Along (3,4) a move of node J by 5 times the direction is a strain of 1.
  const double inclined[6] = {0, 0, 0, 3, 4, 0};
  const double along[6] = {0, 0, 0, 3, 4, 0};
  EXPECT_NEAR(TrussStress(inclined, 7.0, along, all), 7.0, 1e-14);
}

TEST(BeamElement, FactorsAreTheClosedForms) {
  // E = 200, A = 3, I = 5, L = 2 along a 3-4-5 direction (dx = 1.2, dy = 1.6).
  BeamFactors g;
  ASSERT_TRUE(BeamFactorsOf(1.0, 1.0, 2.2, 2.6, 200.0, 3.0, 5.0, g));
  EXPECT_NEAR(g.length, 2.0, 1e-15);
  EXPECT_NEAR(g.c, 0.6, 1e-15);
  EXPECT_NEAR(g.s, 0.8, 1e-15);
  EXPECT_NEAR(g.a, 200.0 * 3 / 2, 1e-12);         // EA/L
  EXPECT_NEAR(g.b2, 2 * 200.0 * 5 / 2, 1e-12);    // 2EI/L
  EXPECT_NEAR(g.b4, 4 * 200.0 * 5 / 2, 1e-12);    // 4EI/L
  EXPECT_NEAR(g.b6, 6 * 200.0 * 5 / 4, 1e-12);    // 6EI/L^2
  EXPECT_NEAR(g.b12, 12 * 200.0 * 5 / 8, 1e-12);  // 12EI/L^3
  BeamFactors untouched;
  untouched.a = 42;
  EXPECT_FALSE(BeamFactorsOf(1.0, 1.0, 1.0, 1.0, 200.0, 3.0, 5.0, untouched));
  EXPECT_EQ(untouched.a, 42);
}

TEST(BeamElement, StiffnessAlongXIsTheTextbookMatrix) {
  const double e = 200, a = 3, i = 5, l = 2;
  BeamFactors g;
  ASSERT_TRUE(BeamFactorsOf(0, 0, l, 0, e, a, i, g));
  double k[21];
  BeamStiffnessMatrix(g, k);
  const double ea = e * a / l, b12 = 12 * e * i / (l * l * l), b6 = 6 * e * i / (l * l);
  const double b4 = 4 * e * i / l, b2 = 2 * e * i / l;
  const double want[6][6] = {{ea, 0, 0, -ea, 0, 0},       {0, b12, b6, 0, -b12, b6},
                             {0, b6, b4, 0, -b6, b2},     {-ea, 0, 0, ea, 0, 0},
                             {0, -b12, -b6, 0, b12, -b6}, {0, b6, b2, 0, -b6, b4}};
  for (int r = 1; r <= 6; ++r) {
    for (int c = r; c <= 6; ++c) {
      EXPECT_NEAR(term(k, r, c), want[r - 1][c - 1], 1e-9) << r << c;
    }
  }
}

TEST(BeamElement, StiffnessInGlobalAxesIsTheRotatedLocalMatrix) {
  // K = T^T K_local T for members along Y and at an arbitrary angle.
  const double e = 70, a = 2, i = 0.5;
  for (const double angle : {90.0, 30.0, -135.0}) {
    const double l = 1.7, rad = angle * std::acos(-1.0) / 180;
    const double c = std::cos(rad), s = std::sin(rad);
    BeamFactors g, local;
    ASSERT_TRUE(BeamFactorsOf(0.4, -0.3, 0.4 + l * c, -0.3 + l * s, e, a, i, g));
    ASSERT_TRUE(BeamFactorsOf(0, 0, l, 0, e, a, i, local));
    double k[21], kl[21];
    BeamStiffnessMatrix(g, k);
    BeamStiffnessMatrix(local, kl);
    double t[6][6] = {};
    for (int n = 0; n < 2; ++n) {
      t[3 * n][3 * n] = c;
      t[3 * n][3 * n + 1] = s;
      t[3 * n + 1][3 * n] = -s;
      t[3 * n + 1][3 * n + 1] = c;
      t[3 * n + 2][3 * n + 2] = 1;
    }
    for (int r = 0; r < 6; ++r) {
      for (int q = r; q < 6; ++q) {
        double sum = 0;
        for (int m = 0; m < 6; ++m) {
          for (int p = 0; p < 6; ++p) sum += t[m][r] * term(kl, m + 1, p + 1) * t[p][q];
        }
        EXPECT_NEAR(term(k, r + 1, q + 1), sum, 1e-9) << angle << " " << r << q;
      }
    }
    if (angle == 90.0) {
      EXPECT_NEAR(term(k, 1, 1), g.b12, 1e-9);  // along Y: k11 = 12EI/L^3, k22 = EA/L
      EXPECT_NEAR(term(k, 2, 2), g.a, 1e-9);
    }
  }
}

TEST(BeamElement, CantileverEndForcesAndStresses) {
  // Fixed at I, tip load F downwards at J: v = -F L^3 / 3EI, theta = -F L^2 / 2EI. The member
  // then carries the shear F, the moment F L at the root and nothing at the tip.
  const double e = 200, area = 3, i = 5, l = 2, f = 10, fibre = 0.25;
  BeamFactors g;
  ASSERT_TRUE(BeamFactorsOf(0, 0, l, 0, e, area, i, g));
  const double d[6] = {0, 0, 0, 0, -f * l * l * l / (3 * e * i), -f * l * l / (2 * e * i)};
  const BeamEndForces forces = BeamEndForcesOf(g, d);
  EXPECT_NEAR(forces.axial, 0.0, 1e-12);
  EXPECT_NEAR(forces.shear, f, 1e-12);
  EXPECT_NEAR(forces.momentI, f * l, 1e-12);
  EXPECT_NEAR(forces.momentJ, 0.0, 1e-12);
  const BeamStresses st = BeamStressesOf(forces, area, i, fibre);
  EXPECT_NEAR(st.flexureI, f * l * fibre / i, 1e-12);
  EXPECT_NEAR(st.flexureJ, 0.0, 1e-12);
  EXPECT_NEAR(st.shear, f / area, 1e-12);

  // Pulled along its axis by delta at J: P = -EA delta / L (compression positive), so the
  // axial stress is +E delta / L. The same member turned to 60 degrees gives the same.
  const double delta = 0.003;
  const double pulled[6] = {0, 0, 0, delta, 0, 0};
  const BeamEndForces axial = BeamEndForcesOf(g, pulled);
  EXPECT_NEAR(axial.axial, -e * area * delta / l, 1e-12);
  EXPECT_NEAR(BeamStressesOf(axial, area, i, fibre).axial, e * delta / l, 1e-12);
  BeamFactors turned;
  ASSERT_TRUE(BeamFactorsOf(0, 0, l * 0.5, l * std::sqrt(0.75), e, area, i, turned));
  const double along[6] = {0, 0, 0, delta * 0.5, delta * std::sqrt(0.75), 0};
  EXPECT_NEAR(BeamStressesOf(BeamEndForcesOf(turned, along), area, i, fibre).axial, e * delta / l,
              1e-12);
}

}  // namespace
}  // namespace kova
