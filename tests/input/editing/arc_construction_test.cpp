// The circle through three points: centres, radii, signs and the straight-line refusals.
#include "input/editing/arc_construction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kova::input {
namespace {

const double kPi = std::acos(-1.0);

TEST(ArcConstruction, CentreRadiusAndSense) {
  const struct {
    const char* name;
    double x1, y1, x2, y2, x3, y3;
    double cx, cy, radius, theta;
  } cases[] = {
      // Over the top from (0,0) to (2,0) runs clockwise about (1,0).
      {"upper half circle", 0, 0, 1, 1, 2, 0, 1, 0, 1, -kPi},
      {"lower half circle", 0, 0, 1, -1, 2, 0, 1, 0, 1, kPi},
      // A quarter circle about the origin, counter-clockwise, mid point on the bisector.
      {"quarter circle", 2, 0, std::sqrt(2.0), std::sqrt(2.0), 0, 2, 0, 0, 2, kPi / 2},
      // Second chord horizontal: the centre lies on its vertical bisector.
      {"second chord horizontal", 1, -1, 0, 0, 2, 0, 1, 0, 1, -3 * kPi / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ArcShape a = ConstructArc(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
    ASSERT_FALSE(a.straight);
    EXPECT_NEAR(a.cx, c.cx, 1e-12);
    EXPECT_NEAR(a.cy, c.cy, 1e-12);
    EXPECT_NEAR(a.radius, c.radius, 1e-12);
    EXPECT_NEAR(a.theta, c.theta, 1e-7);
  }
}

TEST(ArcConstruction, PointsOnAStraightLineAreRefused) {
  // Both chords horizontal (both slopes keep 1.0E6), and equal bisector slopes.
  EXPECT_TRUE(ConstructArc(0, 0, 1, 0, 2, 0).straight);
  EXPECT_TRUE(ConstructArc(0, 0, 1, 1, 2, 2).straight);
  EXPECT_TRUE(ConstructArc(0, 0, 1, -2, 2, -4).straight);
  EXPECT_FALSE(ConstructArc(0, 0, 1, 1, 2, 2.001).straight);
}

TEST(ArcConstruction, ADiametralChordHasAHalfAngleOfNinetyDegrees) {
  // Start (0,0) and mid (2,0) are opposite ends of a diameter of the circle about (1,0).
  const ArcShape a = ConstructArc(0, 0, 2, 0, 1, 1);
  ASSERT_FALSE(a.straight);
  EXPECT_EQ(a.halfAngle1, kPi / 2);
  EXPECT_NEAR(a.halfAngle2, kPi / 4, 1e-15);
  EXPECT_NEAR(a.theta, 2 * (kPi / 2) + 2 * (kPi / 4), 1e-15);
  // A diameter whose square comes out slightly negative by rounding is a diameter too.
  const ArcShape b = ConstructArc(0.1, 0.3, 0.7, 0.3, 0.4, 0.6);
  EXPECT_NEAR(b.halfAngle1, kPi / 2, 1e-7);
}

TEST(ArcConstruction, StartAngleByQuadrant) {
  EXPECT_EQ(StartAngle(1, 0), 0.0);
  EXPECT_EQ(StartAngle(-1, 0), kPi);
  EXPECT_EQ(StartAngle(0, 2), kPi / 2);
  EXPECT_EQ(StartAngle(0, -2), -kPi / 2);
  EXPECT_NEAR(StartAngle(1, 1), kPi / 4, 1e-15);
  EXPECT_NEAR(StartAngle(-1, 1), 3 * kPi / 4, 1e-15);
  EXPECT_NEAR(StartAngle(-1, -1), -3 * kPi / 4, 1e-15);
  EXPECT_NEAR(StartAngle(1, -1), -kPi / 4, 1e-15);
  EXPECT_EQ(StartAngle(0, 0), 0.0);
}

}  // namespace
}  // namespace kova::input
