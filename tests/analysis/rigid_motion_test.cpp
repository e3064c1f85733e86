// How far element displacements are from a rigid motion: 0 for every rigid motion of a bar, a
// member or a quadrilateral, and the closed-form length for a stretch or a bend. The mechanism
// check tells a mechanism from a soft part by these numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "analysis/elements/beam_element.h"
#include "analysis/elements/quad_element.h"
#include "analysis/elements/truss_element.h"

namespace kova {
namespace {

struct MotionCase {
  std::string name;
  std::function<double()> deformation;
  double expected;  // 0 for a rigid motion
};

// A bar from (1, 2) to (4, 6): length 5, direction (0.6, 0.8).
const double kBar[6] = {1, 2, 0, 4, 6, 0};

double truss(double ux, double uy, double theta, double stretch) {
  // A translation (ux, uy), a small rotation theta about node I (linearised) and a stretch.
  double u[6];
  for (int n = 0; n < 2; ++n) {
    const double dx = kBar[3 * n] - kBar[0], dy = kBar[3 * n + 1] - kBar[1];
    u[3 * n] = ux - theta * dy + stretch * dx;
    u[3 * n + 1] = uy + theta * dx + stretch * dy;
    u[3 * n + 2] = 0;
  }
  return TrussElongation(kBar, u);
}

double beam(const double d[6], bool axial, bool bending) {
  BeamFactors factors;
  EXPECT_TRUE(BeamFactorsOf(kBar[0], kBar[1], kBar[3], kBar[4], 1, 1, 1, factors));
  return BeamDeformation(factors, d, axial, bending);
}

// A rigid motion of the member: translation (ux, uy) and rotation theta about node I.
std::vector<double> beamRigid(double ux, double uy, double theta) {
  const double dx = kBar[3] - kBar[0], dy = kBar[4] - kBar[1];
  return {ux, uy, theta, ux - theta * dy, uy + theta * dx, theta};
}

// The square (0,0) (2,0) (2,2) (0,2) at radius 1 to 3 for the axisymmetric cases.
const double kSquare[8] = {1, 0, 3, 0, 3, 2, 1, 2};

double quad(bool axisymmetric, const std::function<void(double x, double y, double* u)>& field) {
  double u[8];
  for (int n = 0; n < 4; ++n) field(kSquare[2 * n], kSquare[2 * n + 1], u + 2 * n);
  return QuadDeformation(kSquare, axisymmetric, u);
}

TEST(RigidMotion, EachElementMeasuresOnlyItsDeformation) {
  const double e = 1e-3;
  const std::vector<MotionCase> cases = {
      {"bar translated", [] { return truss(3, -7, 0, 0); }, 0},
      {"bar rotated", [] { return truss(0, 0, 1e-4, 0); }, 0},
      {"bar translated and rotated", [] { return truss(0.5, 0.25, -2e-4, 0); }, 0},
      {"bar stretched", [=] { return truss(0, 0, 0, e); }, 5 * e},
      {"member translated and rotated",
       [] { return beam(beamRigid(0.5, -0.25, 3e-4).data(), true, true); }, 0},
      {"member stretched", [=] {
         const auto d = beamRigid(0, 0, 0);
         const double u[6] = {d[0], d[1], 0, 0.6 * 5 * e, 0.8 * 5 * e, 0};
         return beam(u, true, true);
       }, 5 * e},
      {"member stretched, axial part left out", [=] {
         const double u[6] = {0, 0, 0, 0.6 * 5 * e, 0.8 * 5 * e, 0};
         return beam(u, false, true);
       }, 0},
      {"member bent: end rotations against a still chord", [=] {
         const double u[6] = {0, 0, e, 0, 0, -e};
         return beam(u, true, true);
       }, 5 * e},
      {"member bent, bending left out", [=] {
         const double u[6] = {0, 0, e, 0, 0, -e};
         return beam(u, true, false);
       }, 0},
      {"plane quadrilateral translated and rotated",
       [] {
         return quad(false, [](double x, double y, double* u) {
           u[0] = 2 - 1e-4 * y;
           u[1] = -1 + 1e-4 * x;
         });
       }, 0},
      {"plane quadrilateral stretched in x",
       [=] { return quad(false, [=](double x, double, double* u) { u[0] = e * x, u[1] = 0; }); },
       e * 2},  // strain e times the square root of the area 4
      {"plane quadrilateral sheared",
       [=] { return quad(false, [=](double, double y, double* u) { u[0] = e * y, u[1] = 0; }); },
       e * 2},
      {"axisymmetric quadrilateral moved along the axis",
       [] { return quad(true, [](double, double, double* u) { u[0] = 0, u[1] = 5; }); }, 0},
  };
  for (const MotionCase& c : cases) {
    const double measured = c.deformation();
    if (c.expected == 0) {
      EXPECT_LE(std::fabs(measured), 1e-15) << c.name;
    } else {
      EXPECT_NEAR(measured, c.expected, 1e-12 * c.expected) << c.name;
    }
  }
}

TEST(RigidMotion, AnAxisymmetricRingMovedOutwardsIsStretchedAroundTheAxis) {
  // A radial translation is no rigid motion of a ring: its hoop strain u/r is largest at the
  // inner integration points, whatever the measure's scale.
  const double shift = 1e-3;
  const double outwards =
      quad(true, [=](double, double, double* u) { u[0] = shift, u[1] = 0; });
  EXPECT_GT(outwards, 0.1 * shift);
  const double twice =
      quad(true, [=](double, double, double* u) { u[0] = 2 * shift, u[1] = 0; });
  EXPECT_NEAR(twice, 2 * outwards, 1e-12 * outwards);
}

}  // namespace
}  // namespace kova
