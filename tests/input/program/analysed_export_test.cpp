// Models stored by kovaip and analysed by kova: the displacements kova finds from the exported
// NAME.ANA against closed-form results.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "input/commands/file_menu.h"
#include "tests/input/headless_session.h"
#include "tests/input/sample_models.h"

namespace kova::input {
namespace {

namespace fs = std::filesystem;
using namespace testing;

struct Displacement {
  double x, y, z;
};

// Stores the model as NAME in a folder of its own, runs kova there and reads the nodal values.
std::vector<Displacement> storeAndAnalyse(const ModelStore& model, const std::string& name) {
  const fs::path folder = fs::path("analysed") / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  Session s("key space\nkey space\n");
  s.model() = model;
  bool stored = false;
  EXPECT_TRUE(s.run([&](InputState& st) { stored = StoreModel(st, (folder / name).string()); }));
  EXPECT_TRUE(stored);
  // kova asks for the model name on its console; it gets the name typed in lower case.
  const std::string command = "cd '" + folder.string() + "' && echo " + name + " | '" +
                              KOVA_ANALYSIS_PROGRAM + "' > console.txt 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream nvl(folder / (name + ".NVL"));
  std::vector<Displacement> out;
  for (int k = 1; k <= model.MaxNode; ++k) {
    Displacement d{};
    nvl >> d.x >> d.y >> d.z;
    EXPECT_TRUE(nvl.good()) << "node " << k;
    out.push_back(d);
  }
  return out;
}

// The nodal values file holds four significant digits.
void expectNear(double actual, double expected) {
  EXPECT_NEAR(actual, expected, std::max(std::fabs(expected) * 1e-3, 1e-12));
}

TEST(AnalysedExport, TwoBarTrussApexDeflection) {
  // Each bar (length 5, sin 0.6) carries P / (2 sin) = 83.33 and the apex moves down by
  // N L / (E A sin) = 3.4722E-04.
  const auto d = storeAndAnalyse(TwoBarTruss(), "TRUSS");
  ASSERT_EQ(d.size(), 3u);
  expectNear(d[1].x, 0.0);
  expectNear(d[1].y, -3.4722e-4);
  expectNear(d[0].y, 0.0);
}

TEST(AnalysedExport, CantileverBeamTipDeflectionAndRotation) {
  // Tip load P = 1 on L = 10, E I = 1000: deflection P L^3 / (3 E I), rotation P L^2 / (2 E I).
  ModelStore m;
  m.ElementType = ElementType::kBeam;
  AddNode(m, 1, 0, 0);
  AddNode(m, 2, 10, 0);
  AddElement(m, 1, 2);
  SetMaterial(m, 1, 1000, 1, 1, 0.5);
  m.RestraintCode[1] = 7;
  m.NodeForce[2] = {0, -1, 0};
  const auto d = storeAndAnalyse(m, "CANTI");
  ASSERT_EQ(d.size(), 2u);
  expectNear(d[1].y, -1.0 / 3.0);
  expectNear(d[1].z, -0.05);
}

TEST(AnalysedExport, PlaneStressSquareUnderPressureShares) {
  // A unit square pulled by edge-pressure shares of 0.5 at each right-hand node: uniform stress
  // 1, so the right edge moves by 1 / E; with Nu = 0 nothing moves vertically. Node 5 is used by
  // no element and is written fully fixed.
  ModelStore m;
  m.ElementType = ElementType::kPlaneStress;
  AddNode(m, 1, 0, 0);
  AddNode(m, 2, 1, 0);
  AddNode(m, 3, 1, 1);
  AddNode(m, 4, 0, 1);
  AddNode(m, 5, 3, 3);
  AddElement(m, 1, 2, 3, 4, 1);
  SetMaterial(m, 1, 1000, 0);
  m.RestraintCode[1] = 3;
  m.RestraintCode[4] = 1;
  m.PressureForce[2] = {0.5, 0, 0};
  m.PressureForce[3] = {0.5, 0, 0};
  m.NodeForce[5] = {7, 7, 0};
  const auto d = storeAndAnalyse(m, "SQUARE");
  ASSERT_EQ(d.size(), 5u);
  expectNear(d[1].x, 1.0e-3);
  expectNear(d[2].x, 1.0e-3);
  expectNear(d[2].y, 0.0);
  expectNear(d[4].x, 0.0);
}

TEST(AnalysedExport, PlaneStrainSquareUnderUniaxialStress) {
  // The unit square pulled by sigma x = 1 with the out-of-plane strain held at 0:
  // eps x = (1 - nu^2) / E and eps y = -nu (1 + nu) / E.
  ModelStore m;
  m.ElementType = ElementType::kPlaneStrain;
  AddNode(m, 1, 0, 0);
  AddNode(m, 2, 1, 0);
  AddNode(m, 3, 1, 1);
  AddNode(m, 4, 0, 1);
  AddElement(m, 1, 2, 3, 4, 1);
  SetMaterial(m, 1, 1000, 0.3);
  m.RestraintCode[1] = 3;
  m.RestraintCode[4] = 1;
  m.NodeForce[2] = {0.5, 0, 0};
  m.PressureForce[3] = {0.5, 0, 0};
  const auto d = storeAndAnalyse(m, "STRAIN");
  ASSERT_EQ(d.size(), 4u);
  expectNear(d[1].x, 0.91e-3);
  expectNear(d[2].x, 0.91e-3);
  expectNear(d[2].y, -0.39e-3);
  expectNear(d[3].y, -0.39e-3);
  expectNear(d[1].y, 0.0);
}

TEST(AnalysedExport, AxisymmetricRingUnderAxialStress) {
  // A ring section from radius 1 to 2, height 1, standing on rollers and pressed down by an
  // axial stress 1; loads per radian are the consistent shares of the top edge, the integrals
  // of (2 - r) r and (r - 1) r from 1 to 2: 2/3 and 5/6. With nu = 0 the top sinks by 1 / E
  // and nothing moves radially.
  ModelStore m;
  m.ElementType = ElementType::kAxisymmetric;
  AddNode(m, 1, 1, 0);
  AddNode(m, 2, 2, 0);
  AddNode(m, 3, 2, 1);
  AddNode(m, 4, 1, 1);
  AddElement(m, 1, 2, 3, 4, 1);
  SetMaterial(m, 1, 1000, 0);
  m.RestraintCode[1] = 2;
  m.RestraintCode[2] = 2;
  m.NodeForce[3] = {0, -5.0 / 6.0, 0};
  m.NodeForce[4] = {0, -2.0 / 3.0, 0};
  const auto d = storeAndAnalyse(m, "RING");
  ASSERT_EQ(d.size(), 4u);
  expectNear(d[2].y, -1.0e-3);
  expectNear(d[3].y, -1.0e-3);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(d[static_cast<std::size_t>(k)].x, 0.0, 1e-9) << k;
}

TEST(AnalysedExport, InclinedRollerAtThirtyDegrees) {
  // One bar from a pin at the origin to a roller on a 30 degree incline at (2, 2), pulled by a
  // horizontal force P = 1. The roller moves by s along the incline direction t; with e the bar
  // direction, equilibrium along t gives (E A / L) (e.t)^2 s = P cos 30.
  ModelStore m;
  m.ElementType = ElementType::kTruss;
  AddNode(m, 1, 0, 0);
  AddNode(m, 2, 2, 2);
  AddElement(m, 1, 2);
  SetMaterial(m, 1, 100, 1);
  m.RestraintCode[1] = 3;
  m.RestraintCode[2] = InclinedRestraintCode(30.0);
  m.NodeForce[2] = {1, 0, 0};
  const auto d = storeAndAnalyse(m, "INCLINE");
  ASSERT_EQ(d.size(), 2u);
  const double angle = 30.0 * std::acos(-1.0) / 180.0;
  const double stiffness = 100.0 / (2.0 * std::sqrt(2.0));
  const double et = (std::cos(angle) + std::sin(angle)) / std::sqrt(2.0);
  const double s = std::cos(angle) / (stiffness * et * et);
  expectNear(d[1].x, s * std::cos(angle));
  expectNear(d[1].y, s * std::sin(angle));
}

// A beam of length 8, E I = 2000, pinned at its left end and on a roller at its right end (a
// roller on a level incline), 10 down at mid-span: PL^3 / 48 E I = 5.333E-2 in the middle and an
// end rotation P L^2 / 16 E I = 2E-2. The roller turns freely; fixed, it would give a propped
// cantilever's 2.333E-2.
TEST(AnalysedExport, BeamOnAPinAndAnInclinedRoller) {
  ModelStore m;
  m.ElementType = ElementType::kBeam;
  AddNode(m, 1, 0, 0);
  AddNode(m, 2, 4, 0);
  AddNode(m, 3, 8, 0);
  AddElement(m, 1, 2);
  AddElement(m, 2, 3);
  SetMaterial(m, 1, 2000, 1, 1, 0.5);
  m.RestraintCode[1] = 3;
  m.RestraintCode[3] = InclinedRestraintCode(0.0);
  m.NodeForce[2] = {0, -10, 0};
  const auto d = storeAndAnalyse(m, "ROLLER");
  ASSERT_EQ(d.size(), 3u);
  expectNear(d[1].y, -10.0 * 512.0 / (48.0 * 2000.0));
  expectNear(d[2].z, 10.0 * 64.0 / (16.0 * 2000.0));
  expectNear(d[0].z, -10.0 * 64.0 / (16.0 * 2000.0));
}

}  // namespace
}  // namespace kova::input
