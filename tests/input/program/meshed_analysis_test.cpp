// A region outlined with the geometry commands, meshed by GENMESH, restrained against rigid
// motion only, pressed by the same pressure on every boundary edge, stored and analysed by
// kova: whatever the mesh, the stress is the uniform -p in X and Y without shear.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "input/commands/file_menu.h"
#include "input/commands/geometry.h"
#include "input/commands/loads.h"
#include "input/commands/meshing.h"
#include "input/commands/restraints.h"
#include "input/commands/type_and_materials.h"
#include "input/editing/edge_list.h"
#include "tests/input/geometry_checks.h"
#include "tests/input/headless_session.h"
#include "tests/input/screen_points.h"

namespace kova::input {
namespace {

namespace fs = std::filesystem;
using testing::ClickOn;
using testing::Session;

const std::string& kFinish = testing::kFinishClick;

// Stresses of one element as the listing prints them.
struct ListedStress {
  std::string sx, sy, txy, vonMises;
};

std::vector<ListedStress> listedStresses(const fs::path& listing) {
  std::ifstream in(listing);
  std::string line;
  std::vector<ListedStress> out;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (line.rfind("ELEM #    SIGX", 0) == 0) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    std::istringstream fields(line);
    int element = 0;
    ListedStress s;
    if (!(fields >> element >> s.sx >> s.sy >> s.txy >> s.vonMises)) break;
    out.push_back(s);
  }
  return out;
}

TEST(MeshedAnalysis, UniformPressureGivesUniformStress) {
  // The region: the bottom (1,1)-(9,1), the sides up to y = 5 and an arc bulging up through
  // (5,7), part of the circle about (5,2) of radius 5. Points typed, lines and the arc picked.
  const std::string geometry =
      "line 1,1\nline 9,1\nline 9,5\nline 1,5\nline 5,7\nline\n" +  // points 1-5
      ClickOn(1, 1) + ClickOn(9, 1) + ClickOn(9, 1) + ClickOn(9, 5) + ClickOn(1, 5) +
      ClickOn(1, 1) + kFinish +                                 // lines 1-3
      ClickOn(9, 5) + ClickOn(5, 7) + ClickOn(1, 5) + kFinish;  // the arc
  // GENMESH: plane stress chosen at its question, 4 x 3 elements, two smoothing rounds, kept.
  const std::string mesh = "key f3\n" + ClickOn(1, 1) + "key space\nkey space\n" + ClickOn(5, 1) +
                           "line 4\nline 1\n" + ClickOn(9, 3) + "line 3\nline 2\n" + ClickOn(5, 7) +
                           "line 4\nline 3\n" + ClickOn(1, 3) + "line 3\nline 4\n" + kFinish +
                           "line y\nline n\nline y\n";
  Session s(geometry + mesh + "key f1\nline 1\nline 2.1E5,0.3\nkey f10\n");
  ASSERT_TRUE(s.run(CreatePoints));
  ASSERT_TRUE(s.run(CreateLines));
  ASSERT_TRUE(s.run(CreateArcs));
  ASSERT_EQ(s.model().NextArc, 2);
  ASSERT_NEAR(s.model().Points[6].y, 2, 1e-12);
  ASSERT_TRUE(s.run(GenerateMesh));
  ASSERT_TRUE(s.run(MaterialProperties));
  ModelStore& m = s.model();
  ASSERT_EQ(m.MaxNode, 20);
  ASSERT_EQ(m.ElementCount, 12);
  EXPECT_EQ(m.ElementType, ElementType::kPlaneStress);

  // The picture: every element side drawn in light blue, every node marked in light red.
  const WorldView& v = s.state().ui.view;
  auto near = [&](double x, double y, int colour) {
    const auto p = testing::ScreenPixel(v, x, y);
    return s.count(p.first - 1, p.second - 1, p.first + 1, p.second + 1, colour) > 0;
  };
  for (int e = 1; e <= m.ElementCount; ++e) {
    const Element& el = m.Elements[e];
    const int n[4] = {el.NodeI, el.NodeJ, el.NodeK, el.NodeL};
    for (int k = 0; k < 4; ++k) {
      const Triple& a = m.NodeXY[n[k]];
      const Triple& b = m.NodeXY[n[(k + 1) % 4]];
      EXPECT_TRUE(near((a.x + b.x) / 2, (a.y + b.y) / 2, 9)) << "element " << e << " side " << k;
    }
  }
  for (int n = 1; n <= m.MaxNode; ++n) {
    const auto p = testing::ScreenPixel(v, m.NodeXY[n].x, m.NodeXY[n].y);
    EXPECT_GT(s.count(p.first - 4, p.second - 4, p.first + 4, p.second + 4, 12), 0) << n;
  }

  // Restraints against rigid motion only: node 1 (1,1) in X and Y, node 5 (9,1) in Y. Then the
  // pressure 10 on every boundary edge, picked at its midpoint.
  Table<Edge, kMaxEdges> edges{};
  const int edgeCount = BuildEdgeList(m, edges);
  ASSERT_EQ(edgeCount, 14);
  std::string loads = "line 10\n";
  for (int k = 1; k <= edgeCount; ++k) {
    const Triple& a = m.NodeXY[edges[k].Node1];
    const Triple& b = m.NodeXY[edges[k].Node2];
    loads += ClickOn((a.x + b.x) / 2, (a.y + b.y) / 2);
  }
  EXPECT_EQ(m.NodeXY[5].x, 9);
  EXPECT_EQ(m.NodeXY[5].y, 1);
  Session t("key f2\nkey f2\n" + ClickOn(1, 1) + kFinish + "key f1\nkey f2\n" + ClickOn(9, 1) +
            kFinish + loads + kFinish);
  t.model() = m;
  ASSERT_TRUE(t.run(SetRestraints));
  ASSERT_TRUE(t.run(SetRestraints));
  ASSERT_TRUE(t.run(ApplyPressure));
  EXPECT_EQ(t.model().RestraintCode[1], 3);
  EXPECT_EQ(t.model().RestraintCode[5], 2);
  ASSERT_EQ(t.model().EdgeCount, 14);
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(t.model().EdgePressure[k], 10) << k;

  const fs::path folder = fs::path("analysed") / "ARCMESH";
  fs::remove_all(folder);
  fs::create_directories(folder);
  Session store("key space\nkey space\n");
  store.model() = t.model();
  bool stored = false;
  ASSERT_TRUE(
      store.run([&](InputState& st) { stored = StoreModel(st, (folder / "ARCMESH").string()); }));
  ASSERT_TRUE(stored);
  const std::string command = "cd '" + folder.string() + "' && echo arcmesh | '" +
                              KOVA_ANALYSIS_PROGRAM + "' > console.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const std::vector<ListedStress> stresses = listedStresses(folder / "ARCMESH.LST");
  ASSERT_EQ(stresses.size(), 12u);
  for (std::size_t e = 0; e < stresses.size(); ++e) {
    SCOPED_TRACE(e + 1);
    EXPECT_EQ(stresses[e].sx, "-1.00E+01");
    EXPECT_EQ(stresses[e].sy, "-1.00E+01");
    EXPECT_EQ(stresses[e].vonMises, "1.00E+01");
    // No shear to the printed digits of the pressure. The analysis file carries coordinates
    // and loads to six digits, so what is left of the shear is of that order: 1E-6 of p.
    EXPECT_LT(std::fabs(std::stod(stresses[e].txy)), 1e-5 * 10);
  }
}

}  // namespace
}  // namespace kova::input
