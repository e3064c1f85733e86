// The bundled examples reproduce the closed-form results the README quotes.
#include <gtest/gtest.h>

#include <cmath>

#include "model_run.h"

namespace kova::test {
namespace {

// Runs four bundled example models through the whole analysis and compares the results with
// textbook formulas. Each test loads its model by name, stops at once if the run's status is not
// 0, and only then reads displacements or element values. The inputs are repeated here as
// constants, so a change to an example's load, size or material needs the same change in its test.
const std::filesystem::path kExamples = std::filesystem::path(KOVA_SOURCE_DIR) / "examples";

ModelRun example(const std::string& name) {
  return Analyse(name, ReadFile(kExamples / (name + ".ANA")));
}

TEST(Examples, TrussMemberForcesByTheMethodOfJoints) {
  const ModelRun run = example("TRUSS");
  ASSERT_EQ(run.status, 0) << run.console;
  const double forces[9] = {7.5, 7.5, 7.5, -7.5, 10, 10, -12.5, -12.5, 0};
  const auto values = run.ElementValues(6);
  // Must be fatal: the loop below indexes nine rows.
  ASSERT_EQ(values.size(), 9u);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(values[k][0], forces[k], 1e-9) << k + 1;
}

TEST(Examples, PortalFrameSwayBySlopeDeflection) {
  const ModelRun run = example("FRAME");
  ASSERT_EQ(run.status, 0) << run.console;
  const double h = 4, l = 6, ei = 2.0e8 * 8.0e-5, force = 10;
  const double a = ei / h, b = ei / l;
  // With a = 4000 and b = 2666.67 the sway is 2.667E-3, theta 5E-4 and the base moment 12. Slope
  // deflection neglects axial strain, hence the 0.5% tolerance.
  const double sway = force * h * h * (2 * a + 3 * b) / (4 * a * (3 * a + 18 * b));
  EXPECT_NEAR(run.Displacement(3, 1) / sway, 1.0, 5e-3);
  EXPECT_NEAR(run.Displacement(6, 1) / sway, 1.0, 5e-3);
  const double theta = 3 * a * sway / (h * (2 * a + 3 * b));
  const double baseMoment = 2 * a * (3 * sway / h - theta);
  // The program's base moment, from the flexure stress at node I of the first column
  // (sigma = M c / I, with I = 8E-5 and c = 0.1).
  const auto values = run.ElementValues(8);
  ASSERT_EQ(values.size(), 7u);
  EXPECT_NEAR(values[0][1] * 8.0e-5 / 0.1 / baseMoment, 1.0, 5e-3);
  EXPECT_NE(run.listing.find("   1  -2.66E+00   1.20E+01"), std::string::npos);
}

TEST(Examples, PlateTipDeflectionNearTimoshenkoBeam) {
  const ModelRun run = example("PLATE");
  ASSERT_EQ(run.status, 0) << run.console;
  const double p = 100, l = 16, h = 4, e = 2.0e5, nu = 0.3;
  const double inertia = h * h * h / 12, g = e / (2 * (1 + nu));
  // Bending plus shear for unit thickness, with shear factor 5/6: 0.128 + 0.00624 = 0.1342.
  const double tip = p * l * l * l / (3 * e * inertia) + p * l / (5.0 / 6 * g * h);
  const double fe = -run.Displacement(83, 2);
  EXPECT_GT(fe / tip, 0.95);  // bilinear elements are a little stiff in bending
  EXPECT_LT(fe / tip, 1.0);
}

TEST(Examples, ThickCylinderByLame) {
  const ModelRun run = example("CYLINDER");
  ASSERT_EQ(run.status, 0) << run.console;
  const double a = 1, b = 2, p = 10, e = 2.0e5, nu = 0.3;
  const double big = p * a * a / (b * b - a * a), small = big * b * b;
  // Plane strain: 9.533E-5 at the bore and 6.067E-5 at the outer radius.
  auto lame = [&](double r) { return (1 + nu) / e * ((1 - 2 * nu) * big * r + small / r); };
  EXPECT_NEAR(run.Displacement(1, 1) / lame(a), 1.0, 3e-3);
  EXPECT_NEAR(run.Displacement(11, 1) / lame(b), 1.0, 3e-3);
  // The displacement is about 1E-4, so this absolute tolerance asks for agreement to some eleven
  // digits.
  EXPECT_NEAR(run.Displacement(12, 1), run.Displacement(1, 1), 1e-15);
}

}  // namespace
}  // namespace kova::test
