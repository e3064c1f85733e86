// The von Mises stress from its closed forms for the stress states of the usual hand checks.
#include "common/von_mises.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kova {
namespace {

TEST(VonMises, ClosedFormsOfTheUsualStressStates) {
  struct Case {
    const char* state;
    double sx, sy, txy, st, vonMises;
  };
  const Case cases[] = {
      {"uniform tension along X", 100, 0, 0, 0, 100},
      {"uniform tension along Y, compression the same", 0, -100, 0, 0, 100},
      // sx = sy = txy = 50: principal stresses 100 and 0, tension at 45 degrees.
      {"uniform tension at 45 degrees", 50, 50, 50, 0, 100},
      {"pure shear", 0, 0, 10, 0, 10 * std::sqrt(3.0)},
      // Equal in-plane stresses leave only the difference to the hoop stress.
      {"hydrostatic in the plane with a hoop stress", 50, 50, 0, 20, 30},
      {"hydrostatic in all three directions", -40, -40, 0, -40, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(VonMises(c.sx, c.sy, c.txy, c.st), c.vonMises, 1e-13 * c.vonMises) << c.state;
  }
}

}  // namespace
}  // namespace kova
