// Closed-form results of truss and beam models, analysed end to end.
#include <gtest/gtest.h>

#include <cmath>

#include "model_run.h"

namespace kova::test {
namespace {

TEST(TrussResults, OneBarStretchesByLoadTimesLengthOverEA) {
  // E = 200, A = 3, L = 2: EA/L = 300, so 60 gives u = 0.2, stress 20 and force 60.
  const ModelRun run = Analyse("BAR",
                               "ONE BAR\n"
                               "2 1 1\n"
                               "1 1 1 1 0 0 0 0\n"
                               "2 0 1 1 2 0 0 0\n"
                               "0\n"
                               "1 1\n"
                               "2 1 60\n"
                               "1 1 1\n"
                               "1 200 3\n"
                               "1 1 2 1 0\n");
  ASSERT_EQ(run.status, 0) << run.console;
  EXPECT_NEAR(run.Displacement(2, 1), 0.2, 1e-15);
  const auto values = run.ElementValues(2);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_DOUBLE_EQ(values[0][0], 60.0);  // force, tension positive
  EXPECT_DOUBLE_EQ(values[0][1], 20.0);  // stress
  EXPECT_NE(run.listing.find("NUMBER OF EQUATIONS. . . . . . . . . . .  =    1\n"
                             "NUMBER OF STIFFNESS MATRIX TERMS . . . .  =    1\n"
                             "MAXIMUM HALF BANDWIDTH . . . . . . . . .  =    1\n"
                             "AVERAGE HALF BANDWIDTH . . . . . . . . .  =    1\n"),
            std::string::npos);
}

TEST(TrussResults, UnknownElementTypesAreTrusses) {
  // Type codes other than 2 to 5 make a truss group; the mesh file says type 1, the only
  // code the output program knows for it.
  for (const char* type : {"0", "6", "-3"}) {
    const ModelRun run = Analyse("ODD", std::string("ODD TYPE\n2 1 1\n1 1 1 1 0 0 0 0\n"
                                                    "2 0 1 1 2 0 0 0\n0\n1 1\n2 1 60\n") +
                                            type + " 1 1\n1 200 3\n1 1 2 1 0\n");
    ASSERT_EQ(run.status, 0) << type << run.console;
    EXPECT_NEAR(run.Displacement(2, 1), 0.2, 1e-15) << type;
    EXPECT_NE(run.listing.find("    1 TRUSS ELEMENTS IN THIS GROUP\n"), std::string::npos);
    EXPECT_EQ(Lines(run.mesh)[1], "     2     1     1") << type;
    EXPECT_EQ(Lines(run.mesh)[2], "  0.000E+00  0.000E+00  0.000E+00") << type;
  }
}

TEST(TrussResults, SpatialBarUsesItsZDirection) {
  // A bar from (0,0,0) to (2,3,6), L = 7, EA = 343, free only along Z at node 2: the Z
  // stiffness is EA/L (6/7)^2 = 36, so Fz = 36 moves it by 1; the bar stretches 6/7, force 42.
  const ModelRun run = Analyse("SPACE",
                               "SPATIAL BAR\n"
                               "2 1 1\n"
                               "1 1 1 1 0 0 0 0\n"
                               "2 1 1 0 2 3 6 0\n"
                               "0\n"
                               "1 1\n"
                               "2 3 36\n"
                               "1 1 1\n"
                               "1 343 1\n"
                               "1 1 2 1 0\n");
  ASSERT_EQ(run.status, 0) << run.console;
  EXPECT_NEAR(run.Displacement(2, 3), 1.0, 1e-13);
  const auto values = run.ElementValues(2);
  EXPECT_DOUBLE_EQ(values[0][0], 42.0);
  // The mesh file keeps all three coordinates of a truss model.
  EXPECT_EQ(Lines(run.mesh)[3], "  2.000E+00  3.000E+00  6.000E+00");
}

TEST(TrussResults, InclinedRollerMovesAlongItsLine) {
  // Node 2 at (1,0) slides on a line at angle a, held by bars to (0,0) and (0,1), loaded by
  // FX = 10. Along t = (cos a, sin a) the stiffness is sum EA/L (e.t)^2, so the displacement is
  // (F.t / k) t.
  struct Case {
    const char* angle;
    double degrees;
  };
  const Case cases[] = {{"30", 30}, {"60", 60}, {"-45", -45}, {"10.5", 10.5}};
  for (const Case& c : cases) {
    const double a = c.degrees * 3.1415926536 / 180;
    const double ea = 1000;
    const double t1 = std::cos(a);                                   // bar 1 along X, L = 1
    const double t2 = (std::cos(a) - std::sin(a)) / std::sqrt(2.0);  // bar 2, L = sqrt 2
    const double k = ea * t1 * t1 + ea / std::sqrt(2.0) * t2 * t2;
    const double along = 10 * std::cos(a) / k;
    const ModelRun run = Analyse("INCL", std::string("ROLLER\n"
                                                     "3 1 1\n"
                                                     "1 1 1 1 0 0 0 0\n"
                                                     "2 0 0 1 1 0 0 0\n"
                                                     "3 1 1 1 0 1 0 0\n"
                                                     "1\n"
                                                     "2 ") +
                                             c.angle +
                                             "\n"
                                             "1 1\n"
                                             "2 1 10\n"
                                             "1 2 1\n"
                                             "1 1000 1\n"
                                             "1 1 2 1 1\n"
                                             "2 3 2 1 0\n");
    ASSERT_EQ(run.status, 0) << c.angle << run.console << run.listing;
    const double ux = run.Displacement(2, 1), uy = run.Displacement(2, 2);
    EXPECT_NEAR(uy, std::tan(a) * ux, 1e-12) << c.angle;
    EXPECT_NEAR(ux, along * std::cos(a), 1e-12) << c.angle;
    EXPECT_NEAR(uy, along * std::sin(a), 1e-12) << c.angle;
  }
}

TEST(TrussResults, RollerReachedByOneBarOnly) {
  // A single bar ending on a roller has no stiffness of its own in the roller's slave
  // direction (Y for a flat incline, X for a steep one). The node still slides on its line:
  // the reaction is normal to the line, so the bar alone carries the load along its axis
  // (F L / EA) and the other component follows from Y = tan a X.
  struct Case {
    const char* name;
    const char* node2;  // node record of the roller node
    const char* angle;
    double degrees;
    const char* load;
    int loadedDof;
  };
  const Case cases[] = {
      {"bar along X, 30 degrees", "2 0 0 1 2 0 0 0\n", "30", 30, "2 1 10\n", 1},
      {"bar along Y, 60 degrees", "2 0 0 1 0 2 0 0\n", "60", 60, "2 2 10\n", 2},
  };
  for (const Case& c : cases) {
    const ModelRun run = Analyse("ONEBAR", std::string("ONE BAR ON A ROLLER\n2 1 1\n"
                                                       "1 1 1 1 0 0 0 0\n") +
                                               c.node2 + "1\n2 " + c.angle + "\n1 1\n" + c.load +
                                               "1 1 1\n1 1000 1\n1 1 2 1 1\n");
    ASSERT_EQ(run.status, 0) << c.name << run.console << run.listing;
    const double along = 10 * 2 / 1000.0;
    const double t = std::tan(c.degrees * 3.1415926536 / 180);
    const double ux = c.loadedDof == 1 ? along : along / t;
    EXPECT_NEAR(run.Displacement(2, 1), ux, 1e-12) << c.name;
    EXPECT_NEAR(run.Displacement(2, 2), t * ux, 1e-12) << c.name;
  }
}

TEST(TrussResults, SteepInclineIsTreatedAsVertical) {
  // 89.99 degrees has a tangent above 1000: X is held at exactly 0 and Y stays free.
  const ModelRun run = Analyse("STEEP",
                               "STEEP ROLLER\n"
                               "3 1 1\n"
                               "1 1 1 1 0 0 0 0\n"
                               "2 0 0 1 1 0 0 0\n"
                               "3 1 1 1 0 1 0 0\n"
                               "1\n"
                               "2 89.99\n"
                               "1 2\n"
                               "2 1 10\n"
                               "2 2 -5\n"
                               "1 2 1\n"
                               "1 1000 1\n"
                               "1 1 2 1 1\n"
                               "2 3 2 1 0\n");
  ASSERT_EQ(run.status, 0) << run.console;
  EXPECT_EQ(run.Displacement(2, 1), 0.0);
  // With X held, only bar 2 resists Y: k = EA/L * (1/sqrt 2)^2 = 1000 / (2 sqrt 2).
  EXPECT_NEAR(run.Displacement(2, 2), -5 / (1000 / (2 * std::sqrt(2.0))), 1e-12);
}

const char* const kCantilever =
    "CANTILEVER\n"
    "2 1 1\n"
    "1 1 1 1 0 0 0 0\n"
    "2 0 0 0 %X %Y 0 0\n"
    "0\n"
    "1 %N\n"
    "%LOADS"
    "2 1 1\n"
    "1 2.0E+05 4.0 1.0E+02 5.0\n"
    "1 1 2 1 0\n";

std::string cantilever(const std::string& x, const std::string& y, const std::string& loads,
                       int loadCount) {
  std::string text = kCantilever;
  auto replace = [&text](const std::string& key, const std::string& value) {
    text.replace(text.find(key), key.size(), value);
  };
  replace("%X", x);
  replace("%Y", y);
  replace("%N", std::to_string(loadCount));
  replace("%LOADS", loads);
  return text;
}

TEST(BeamResults, CantileverUnderTipLoad) {
  // L = 10, E = 2E5, I = 100, c = 5, F = 100 downwards at the tip.
  const double f = 100, l = 10, e = 2.0e5, i = 100, c = 5;
  const ModelRun run = Analyse("CANT", cantilever("10", "0", "2 2 -100\n", 1));
  ASSERT_EQ(run.status, 0) << run.console;
  EXPECT_NEAR(run.Displacement(2, 2), -f * l * l * l / (3 * e * i), 1e-15);
  EXPECT_NEAR(run.Displacement(2, 3), -f * l * l / (2 * e * i), 1e-15);  // clockwise
  EXPECT_EQ(run.Displacement(2, 1), 0.0);
  const auto values = run.ElementValues(2);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_DOUBLE_EQ(values[0][1], f * l * c / i);  // flexure stress at node I
  EXPECT_NEAR(values[0][2], 0.0, 1e-9);           // no moment at the free end
  EXPECT_DOUBLE_EQ(values[0][3], f / 4);          // average shear V / A
  // The force table lists the moment F L at node I and the shear F.
  EXPECT_NE(run.listing.find("   1   0.00E+00   1.00E+03"), std::string::npos) << run.listing;
}

TEST(BeamResults, AxialPullAndABeamAlongY) {
  // Along X pulled by +F: axial stress +F/A, listed axial force -F.
  const ModelRun pulled = Analyse("PULL", cantilever("10", "0", "2 1 100\n", 1));
  ASSERT_EQ(pulled.status, 0);
  EXPECT_NEAR(pulled.Displacement(2, 1), 100 * 10 / (2.0e5 * 4), 1e-15);
  EXPECT_DOUBLE_EQ(pulled.ElementValues(2)[0][0], 25.0);
  EXPECT_NE(pulled.listing.find("   1  -1.00E+02"), std::string::npos);

  // Along Y the bending stiffness acts in X and the axial stiffness in Y (k11 = b12, k22 = a).
  const ModelRun upright = Analyse("UPRIGHT", cantilever("0", "10", "2 1 -100\n2 2 100\n", 2));
  ASSERT_EQ(upright.status, 0);
  EXPECT_NEAR(upright.Displacement(2, 1), -100 * 1000 / (3 * 2.0e5 * 100), 1e-15);
  EXPECT_NEAR(upright.Displacement(2, 2), 100 * 10 / (2.0e5 * 4), 1e-15);
  EXPECT_NEAR(upright.Displacement(2, 3), 100 * 100 / (2 * 2.0e5 * 100), 1e-15);
}

}  // namespace
}  // namespace kova::test
