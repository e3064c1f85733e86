// The quadrilateral element: material matrices, exact uniform states and end-to-end patches.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/elements/quad_element.h"
#include "model_run.h"

namespace kova {
namespace {

TEST(QuadMaterial, MaterialMatricesOfTheThreeTypes) {
  const MaterialMatrix stress = MaterialMatrixOf(ElementType::kPlaneStress, 1.0, 0.0);
  EXPECT_EQ(stress.d[1][1], 1.0);
  EXPECT_EQ(stress.d[2][2], 1.0);
  EXPECT_EQ(stress.d[1][2], 0.0);
  EXPECT_EQ(stress.d[3][3], 0.5);
  // Plane stress D33 is (1 - nu) / 2 x E, then divided by 1 - nu^2, in that order.
  for (const double nu : {0.3, 0.2, 0.45}) {
    const double want = (1 - nu) / 2 * 1000.0 / (1 - nu * nu);
    EXPECT_EQ(MaterialMatrixOf(ElementType::kPlaneStress, 1000.0, nu).d[3][3], want) << nu;
  }
  const MaterialMatrix strain = MaterialMatrixOf(ElementType::kPlaneStrain, 1000.0, 0.3);
  EXPECT_NEAR(strain.d[1][1] / 1000, 1.3461538461538, 1e-12);
  EXPECT_NEAR(strain.d[1][2] / 1000, 0.5769230769231, 1e-12);
  EXPECT_NEAR(strain.d[3][3] / 1000, 1 / 2.6, 1e-12);
  EXPECT_EQ(strain.d[4][4], 0.0);
  // The factor C reproduces D = C^T C, the axisymmetric hoop terms included.
  for (ElementType type : {ElementType::kPlaneStress, ElementType::kPlaneStrain, ElementType::kAxisymmetric}) {
    const MaterialMatrix d = MaterialMatrixOf(type, 210.0, 0.3);
    const MaterialFactor c = MaterialFactorOf(type, 210.0, 0.3);
    for (int i = 1; i <= c.rows; ++i) {
      for (int j = i; j <= c.rows; ++j) {
        double sum = 0;
        for (int l = 1; l <= std::min(i, j); ++l) sum += c.c[l][i] * c.c[l][j];
        EXPECT_NEAR(sum, d.d[i][j], 1e-12) << CodeOf(type) << " " << i << j;
      }
    }
  }
}

// Element displacements of the linear field u = (a x + b y, c x + d y).
void linearField(const double xy[8], double a, double b, double c, double d, double u[8]) {
  for (int j = 0; j < 4; ++j) {
    u[2 * j] = a * xy[2 * j] + b * xy[2 * j + 1];
    u[2 * j + 1] = c * xy[2 * j] + d * xy[2 * j + 1];
  }
}

TEST(QuadElement, UniformStrainGivesTheSameStressAtEveryPoint) {
  const double distorted[8] = {0.1, -0.2, 2.3, 0.2, 1.9, 1.7, -0.3, 1.2};
  const double triangle[8] = {0, 0, 2, 0.5, 0.7, 1.8, 0.7, 1.8};
  const bool used[8] = {true, true, true, true, true, true, true, true};
  for (const double* xy : {distorted, triangle}) {
    for (ElementType type : {ElementType::kPlaneStress, ElementType::kPlaneStrain}) {
      const MaterialFactor c = MaterialFactorOf(type, 1000.0, 0.3);
      const MaterialMatrix d = MaterialMatrixOf(type, 1000.0, 0.3);
      double u[8];
      linearField(xy, 0.002, 0.0005, 0.001, -0.003, u);
      const double ex = 0.002, ey = -0.003, gxy = 0.0015;
      double s[4][5];
      ASSERT_EQ(QuadPointStresses(xy, c, u, used, s), PointStatus::kGood);
      for (int p = 0; p < 4; ++p) {
        EXPECT_NEAR(s[p][1], d.d[1][1] * ex + d.d[1][2] * ey, 1e-12);
        EXPECT_NEAR(s[p][2], d.d[1][2] * ex + d.d[2][2] * ey, 1e-12);
        EXPECT_NEAR(s[p][3], d.d[3][3] * gxy, 1e-12);
        EXPECT_EQ(s[p][4], 0.0);
      }
    }
  }
}

TEST(QuadElement, AxisymmetricUniformRadialExpansion) {
  // u_r = e r, u_z = 0: the radial and hoop strains are both e, exactly, at every point.
  const double ring[8] = {1.0, 0.0, 2.0, 0.1, 2.2, 1.3, 0.9, 1.0};
  const bool used[8] = {true, true, true, true, true, true, true, true};
  const MaterialFactor c = MaterialFactorOf(ElementType::kAxisymmetric, 1000.0, 0.3);
  const MaterialMatrix d = MaterialMatrixOf(ElementType::kAxisymmetric, 1000.0, 0.3);
  double u[8];
  linearField(ring, 0.001, 0, 0, 0, u);
  double s[4][5];
  ASSERT_EQ(QuadPointStresses(ring, c, u, used, s), PointStatus::kGood);
  for (int p = 0; p < 4; ++p) {
    EXPECT_NEAR(s[p][1], (d.d[1][1] + d.d[1][4]) * 0.001, 1e-12);
    EXPECT_NEAR(s[p][2], (d.d[2][1] + d.d[2][4]) * 0.001, 1e-12);
    EXPECT_NEAR(s[p][3], 0.0, 1e-12);
    EXPECT_NEAR(s[p][4], (d.d[4][1] + d.d[4][4]) * 0.001, 1e-12);
  }
  // A point on or left of the axis is refused instead of dividing by zero.
  const double onAxis[8] = {-1.0, 0.0, 1.0, 0.0, 1.0, 1.0, -1.0, 1.0};
  EXPECT_EQ(QuadPointStresses(onAxis, c, u, used, s), PointStatus::kRadiusNotPositive);
}

TEST(QuadElement, JacobianDeterminantAndItsLimit) {
  const MaterialFactor c = MaterialFactorOf(ElementType::kPlaneStress, 1.0, 0.0);
  const double unit[8] = {0, 0, 1, 0, 1, 1, 0, 1};
  for (double r : {-kGaussPoint, kGaussPoint}) {
    for (double s : {-kGaussPoint, kGaussPoint}) {
      PointMatrix pm;
      ASSERT_EQ(StrainDisplacement(unit, r, s, c, pm), PointStatus::kGood);
      EXPECT_DOUBLE_EQ(pm.det, 0.25);
    }
  }
  const double clockwise[8] = {0, 0, 0, 1, 1, 1, 1, 0};
  const double tiny[8] = {0, 0, 0.001, 0, 0.001, 0.001, 0, 0.001};
  double packed[36];
  EXPECT_EQ(QuadStiffnessMatrix(clockwise, c, packed), PointStatus::kBadJacobian);
  EXPECT_EQ(QuadStiffnessMatrix(tiny, c, packed), PointStatus::kBadJacobian);
  // The unit square's stiffness with E = 1, nu = 0: diagonal term (1,1) is 1/3 + 1/6 = 0.5.
  ASSERT_EQ(QuadStiffnessMatrix(unit, c, packed), PointStatus::kGood);
  EXPECT_NEAR(packed[0], 0.5, 1e-12);
}

}  // namespace

namespace test {
namespace {

// A 2 x 2 patch of distorted quadrilaterals under a uniform sigma x = 10 (E = 1000, nu = 0.25):
// the exact field u = (0.01 x, -0.0025 y) is reproduced at every node.
const char* const kPatch =
    "DISTORTED PATCH\n"
    "9 1 1\n"
    "1 1 1 1 0.0 0.0 0 0\n"
    "2 0 0 1 1.2 0.0 0 0\n"
    "3 0 0 1 2.0 0.0 0 0\n"
    "4 1 0 1 0.0 0.9 0 0\n"
    "5 0 0 1 0.8 1.1 0 0\n"
    "6 0 0 1 2.0 1.3 0 0\n"
    "7 1 0 1 0.0 2.0 0 0\n"
    "8 0 0 1 0.9 2.0 0 0\n"
    "9 0 0 1 2.0 2.0 0 0\n"
    "0\n"
    "1 3\n"
    "3 1 6.5\n"
    "6 1 10\n"
    "9 1 3.5\n"
    "3 4 1\n"
    "1 1000 0.25\n"
    "1 1 2 5 4 1 0\n"
    "2 2 3 6 5 1 0\n"
    "3 4 5 8 7 1 0\n"
    "4 5 6 9 8 1 0\n";

TEST(QuadResults, DistortedPatchReproducesAUniformStressField) {
  const ModelRun run = Analyse("PATCH", kPatch);
  ASSERT_EQ(run.status, 0) << run.console << run.listing;
  const auto nodes = Numbers(run.mesh);
  for (int n = 1; n <= 9; ++n) {
    const double x = nodes[1 + n][0], y = nodes[1 + n][1];
    EXPECT_NEAR(run.Displacement(n, 1), 0.01 * x, 1e-14) << n;
    EXPECT_NEAR(run.Displacement(n, 2), -0.0025 * y, 1e-14) << n;
  }
  const auto elements = run.ElementValues(9);
  ASSERT_EQ(elements.size(), 4u);
  for (const auto& row : elements) {
    ASSERT_EQ(row.size(), 16u);
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_DOUBLE_EQ(row[4 * corner], 10.0);
      EXPECT_NEAR(row[4 * corner + 1], 0.0, 1e-9);
      EXPECT_NEAR(row[4 * corner + 2], 0.0, 1e-9);
      EXPECT_EQ(row[4 * corner + 3], 0.0);
    }
  }
  for (const std::string& line : Lines(run.nodalValues)) {
    if (line.size() > 33) {
      EXPECT_EQ(line.size(), 176u);
    }
  }
  // The element average and its von Mises stress are the uniform values too.
  EXPECT_NE(run.listing.find("     1   1.00E+01"), std::string::npos);
}

TEST(QuadResults, AxisymmetricRingUnderEqualPressuresExpandsUniformly) {
  // r from 1 to 2, 1 high, axial movement held; p = 10 inside and outside (per radian the
  // nodal forces are p r h / 2). Then sigma r = sigma theta = -10 everywhere and u = e r.
  const ModelRun run = Analyse("RING",
                               "RING\n"
                               "6 1 1\n"
                               "1 0 1 1 1.0 0 0 1\n"
                               "3 0 1 1 2.0 0 0 0\n"
                               "4 0 1 1 1.0 1 0 1\n"
                               "6 0 1 1 2.0 1 0 0\n"
                               "0\n"
                               "1 4\n"
                               "1 1 5\n4 1 5\n3 1 -10\n6 1 -10\n"
                               "5 2 1\n"
                               "1 1000 0.3\n"
                               "1 1 2 5 4 1 1\n"
                               "2 2 3 6 5 1 0\n");
  ASSERT_EQ(run.status, 0) << run.console << run.listing;
  const MaterialMatrix d = MaterialMatrixOf(ElementType::kAxisymmetric, 1000.0, 0.3);
  const double e = -10 / (d.d[1][1] + d.d[1][2]);
  const double radius[7] = {0, 1.0, 1.5, 2.0, 1.0, 1.5, 2.0};
  for (int n = 1; n <= 6; ++n) EXPECT_NEAR(run.Displacement(n, 1), e * radius[n], 1e-14) << n;
  for (const auto& row : run.ElementValues(6)) {
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_DOUBLE_EQ(row[4 * corner], -10.0);
      EXPECT_NEAR(row[4 * corner + 1], 2 * d.d[1][2] * e, 1e-2);
      EXPECT_DOUBLE_EQ(row[4 * corner + 3], -10.0);
    }
  }
  EXPECT_NE(run.listing.find("S T R E S S E S   I N   A X I S Y M M E T R I C\n"
                             " Q U A D     E L E M E N T    G R O U P   1\n"
                             "ELEM #    SIGX       SIGY      TAUXY       SIGT    VON-MISES\n\n"
                             "     1  -1.00E+01"),
            std::string::npos)
      << run.listing;
}

TEST(QuadResults, TriangleHasFourEqualCorners) {
  // A square split into a quad-shaped triangle (node 4 = node 3) and a quadrilateral.
  const ModelRun run = Analyse("TRI",
                               "TRIANGLE\n"
                               "5 1 1\n"
                               "1 1 1 1 0 0 0 0\n"
                               "2 0 1 1 1 0 0 0\n"
                               "3 0 0 1 1 1 0 0\n"
                               "4 1 0 1 0 1 0 0\n"
                               "5 0 0 1 2 0.5 0 0\n"
                               "0\n"
                               "1 2\n"
                               "5 1 4\n3 2 -1\n"
                               "4 2 1\n"
                               "1 1000 0.3\n"
                               "1 1 2 3 4 1 0\n"
                               "2 2 5 3 3 1 0\n");
  ASSERT_EQ(run.status, 0) << run.console << run.listing;
  EXPECT_EQ(Lines(run.mesh).back(), "     2     5     3     3");
  const auto elements = run.ElementValues(5);
  ASSERT_EQ(elements.size(), 2u);
  for (int corner = 1; corner < 4; ++corner) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(elements[1][4 * corner + i], elements[1][i]);
  }
}

}  // namespace
}  // namespace test
}  // namespace kova
