// A model built from nothing by keys and picks alone, stored, analysed by kova against the
// closed form, then recalled and stored again into the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "input/program/shell.h"
#include "tests/input/headless_session.h"
#include "tests/input/strip_by_keys.h"

namespace kova::input {
namespace {

namespace fs = std::filesystem;
using testing::Session;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int runMainMenu(Session& s) {
  int code = -1;
  EXPECT_TRUE(s.run([&](InputState& st) { code = MainMenu(st); }));
  return code;
}

TEST(ModelByKeys, StripUnderEdgePressure) {
  const fs::path folder = "by_keys";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string name = (folder / "strip").string();
  Session s(testing::HeadlessScript(testing::StripSteps(name)));
  ASSERT_EQ(runMainMenu(s), 0);

  const ModelStore& m = s.model();
  EXPECT_EQ(m.Title, "TITLE: STRIP BY KEYS");
  EXPECT_EQ(m.ElementType, ElementType::kPlaneStress);
  EXPECT_EQ(m.MaxNode, 15);
  for (int k = 1; k <= 15; ++k) {
    EXPECT_TRUE(m.NodeDefined[k]) << k;
    EXPECT_EQ(m.NodeXY[k].x, (k - 1) % 5) << k;
    EXPECT_EQ(m.NodeXY[k].y, (k - 1) / 5) << k;
  }
  const int expected[8][4] = {{1, 2, 7, 6},    {6, 7, 12, 11}, {7, 8, 13, 12}, {8, 9, 14, 13},
                              {9, 10, 15, 14}, {2, 3, 8, 7},   {3, 4, 9, 8},   {4, 5, 10, 9}};
  ASSERT_EQ(m.ElementCount, 8);
  for (int k = 0; k < 8; ++k) {
    const Element& e = m.Elements[k + 1];
    EXPECT_EQ((std::vector<int>{e.NodeI, e.NodeJ, e.NodeK, e.NodeL}),
              std::vector<int>(expected[k], expected[k] + 4))
        << k + 1;
    EXPECT_EQ(e.Material, 1);
  }
  EXPECT_EQ(m.RestraintCode[1], 3);
  EXPECT_EQ(m.RestraintCode[6], 1);
  EXPECT_EQ(m.RestraintCode[11], 1);
  EXPECT_EQ(m.RestraintCode[5], -9000);
  EXPECT_EQ(m.NodeForce[10].x, -5);
  EXPECT_EQ(m.NodeForce[15].x, -5);
  EXPECT_EQ(m.ForceScale, 5);
  EXPECT_EQ(m.PressureForce[5].x, -5);
  EXPECT_EQ(m.PressureForce[10].x, -5);

  // The analysis: a uniform stress sigma x = -10, so u = -10 x / E and v = nu 10 y / E exactly.
  const std::string command =
      "cd '" + folder.string() + "' && '" + KOVA_ANALYSIS_PROGRAM + "' strip > console.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream nvl(folder / "STRIP.NVL");
  for (int k = 1; k <= 15; ++k) {
    double u = 0, v = 0, z = 0;
    nvl >> u >> v >> z;
    ASSERT_TRUE(nvl.good()) << k;
    const double x = (k - 1) % 5, y = (k - 1) / 5;
    EXPECT_NEAR(u, -0.01 * x, 1e-6) << k;
    EXPECT_NEAR(v, 0.0025 * y, 1e-6) << k;
  }

#ifdef KOVAOP_PROGRAM
  // kovaop shows the results: it reads STRIP.MSH and STRIP.NVL, draws the X stress contours
  // (F2; the legend reads -10.00 from end to end) and ends normally.
  {
    std::ofstream(folder / "look.kvs")
        << "key f2\nsnapshot xstress.png\nkey f10\nkey f10\nline y\n";
    const std::string look = "cd '" + folder.string() + "' && KOVA_SCRIPT=look.kvs '" +
                             KOVAOP_PROGRAM + "' strip > kovaop.txt 2>&1";
    EXPECT_EQ(std::system(look.c_str()), 0) << readFile(folder / "kovaop.txt");
    EXPECT_TRUE(fs::exists(folder / "xstress.png"));
  }
#endif

  // Recalled and stored again under another name: the same two files, byte for byte.
  const std::string again = (folder / "again").string();
  Session r("key f1\nkey f1\nline " + name + "\nkey f1\nkey f2\nline " + again +
            "\nkey space\nkey space\nkey f7\nline y\n");
  ASSERT_EQ(runMainMenu(r), 0);
  EXPECT_EQ(readFile(folder / "AGAIN.MOD"), readFile(folder / "STRIP.MOD"));
  EXPECT_EQ(readFile(folder / "AGAIN.ANA"), readFile(folder / "STRIP.ANA"));
  EXPECT_FALSE(readFile(folder / "STRIP.ANA").empty());
}

}  // namespace
}  // namespace kova::input
