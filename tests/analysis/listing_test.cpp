// Whole files compared with hand-checked expected files: listings, mesh and nodal values files.
#include <gtest/gtest.h>

#include "model_run.h"

namespace kova::test {
namespace {

const std::filesystem::path kFixtures = KOVA_FIXTURES;

// TWOBAR: bars (0,0)-(3,4) and (6,0)-(3,4), EA = 3E4, L = 5. Case 1, FY = -100: each bar
// carries -62.5 and the apex drops 62.5 * 5 / 3E4 / 0.8 = 1.3021E-02. Case 2, FX = 100:
// forces +-83.33 and the apex moves 83.33 * 5 / 3E4 / 0.6 = 2.3148E-02 along X.
// STRIP: a 2 x 1 plane stress quad (E = 1.2E4, nu = 0) and a triangle 2-5-3-3 pulled by 60 at
// node 5, Y held: the quad carries 60 (u = 0.01 at x = 2), the triangle strains by 0.01 too.
// MIXED: three groups in one model. A beam 1-2 (L = 1, EA = 12, EI = 1) fixed at node 1 with
// node 2 on a 45 degree roller and FY = -15: along the roller (12 + 12) u - 6 t = -15 and
// -6 u + 4 t = 0, so u = v = -1, t = -1.5; end forces P = 12, Mi = 6 - 3 = 3, Mj = 0,
// V = -9 + 12 = 3; stresses -12 / 0.012, 3 x 0.05 / 0.001, 0, 3 / 0.012. A bar 3-4 (EA = 100,
// L = 2) pulled by 10: u = 0.2, stress 100. An axisymmetric ring r 1..2, z 2..3 (E = 1000,
// nu = 0.25) with the consistent axial loads 4 (r = 1) and 5 (r = 2) of sigma z = 6:
// u_z = 0.006, u_r = -0.0015 r; the other stresses are round-off, below 1E-13.
TEST(ResultFiles, MatchTheHandCheckedFiles) {
  struct Case {
    const char* model;
    std::vector<const char*> extensions;
  };
  const Case cases[] = {{"TWOBAR", {"LST", "MSH", "NVL"}},
                        {"STRIP", {"LST", "MSH", "NVL"}},
                        {"MIXED", {"LST", "MSH", "NVL"}}};
  for (const Case& c : cases) {
    const std::string name = c.model;
    const ModelRun run = Analyse(name, ReadFile(kFixtures / (name + ".ANA")));
    ASSERT_EQ(run.status, 0) << run.console;
    for (const char* extension : c.extensions) {
      const std::string want = ReadFile(kFixtures / (name + "." + extension));
      const std::string& got = std::string(extension) == "LST"   ? run.listing
                               : std::string(extension) == "MSH" ? run.mesh
                                                                 : run.nodalValues;
      EXPECT_EQ(Lines(got), Lines(want)) << name << "." << extension;
      EXPECT_EQ(got, want) << name << "." << extension;
    }
  }
}

TEST(ResultFiles, NodalValuesHoldTheLastOfSeveralLoadCases) {
  // The same truss with a third case: the listing has all three, the nodal values file only
  // the third (a multiple of the first, so its values are known).
  std::string model = ReadFile(kFixtures / "TWOBAR.ANA");
  model.replace(model.find("    3    1    2    1"), 20, "    3    1    3    1");
  model.insert(model.find("    1    2    1\n"), "    3    1\n    3    2  -2.00000E+02\n");
  const ModelRun run = Analyse("THREE", model);
  ASSERT_EQ(run.status, 0) << run.console;
  for (const char* heading :
       {" L O A D    C A S E    1\n", " L O A D    C A S E    2\n", " L O A D    C A S E    3\n"}) {
    EXPECT_NE(run.listing.find(heading), std::string::npos) << heading;
  }
  EXPECT_EQ(Lines(run.nodalValues),
            (std::vector<std::string>{"  0.000E+00  0.000E+00  0.000E+00",
                                      "  0.000E+00  0.000E+00  0.000E+00",
                                      "  0.000E+00 -2.604E-02  0.000E+00", " -1.250E+02 -1.250E+02",
                                      " -1.250E+02 -1.250E+02"}));
}

}  // namespace
}  // namespace kova::test
