// The peer check: CalculiX ccx analyses kovainp's deck of each bundled and test model, and its
// displacements agree with kova's listing in every load case to 1E-4 of the largest (the
// listing prints five significant digits). Without ccx the check says so and is skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "support/program_run.h"

namespace kova::test {
namespace {

namespace fs = std::filesystem;

// Node number -> X, Y, Z displacement, for each load case in order.
using Displacements = std::vector<std::map<int, std::vector<double>>>;

// The rows "node x y z" that follow each line beginning with `header`, up to the first blank
// line behind them.
Displacements tables(const std::string& text, const std::string& header) {
  Displacements out;
  std::istringstream in(text);
  std::string line;
  bool inTable = false, rows = false;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(' ') != std::string::npos &&
        line.compare(line.find_first_not_of(' '), header.size(), header) == 0) {
      out.emplace_back();
      inTable = true;
      rows = false;
      continue;
    }
    if (!inTable) continue;
    std::istringstream fields(line);
    int node = 0;
    std::vector<double> u(3);
    if (fields >> node >> u[0] >> u[1] >> u[2]) {
      out.back()[node] = u;
      rows = true;
    } else if (rows && line.find_first_not_of(' ') == std::string::npos) {
      inTable = false;
    }
  }
  return out;
}

TEST(CalculixPeer, DisplacementsAgreeWithKovasListingInEveryLoadCase) {
  if (std::string(KOVA_CCX).empty()) {
    GTEST_SKIP() << "ccx (Debian's calculix-ccx) is not installed: the CalculiX peer check is "
                    "skipped";
  }
  const fs::path source = KOVA_SOURCE_DIR;
  const fs::path fixtures = KOVA_CCX_FIXTURES;
  const struct {
    fs::path file;
    const char* kind;
  } models[] = {
      {source / "examples/TRUSS.ANA", "truss"},
      {source / "tests/analysis/fixtures/TWOBAR.ANA", "truss, two load cases"},
      {fixtures / "TRUSSROLL.ANA", "truss on an inclined roller, two material sets"},
      {source / "examples/PLATE.ANA", "plane stress"},
      {source / "tests/analysis/fixtures/STRIP.ANA", "plane stress, a triangle"},
      {fixtures / "RAMP.ANA", "plane strain, triangles, rollers at 30, 60 and 89.99 degrees"},
      {source / "examples/CYLINDER.ANA", "axisymmetric"},
      {fixtures / "RING.ANA", "axisymmetric, an inclined roller, two load cases"},
  };
  const fs::path folder = TestFolder();
  for (const auto& model : models) {
    const std::string name = model.file.stem().string();
    SCOPED_TRACE(name + ": " + model.kind);
    fs::copy_file(model.file, folder / (name + ".ANA"));
    const ProgramRun kova = RunInFolder(folder, "'" KOVA_PROGRAM "' " + name);
    ASSERT_EQ(kova.status, 0) << kova.out;
    const ProgramRun inp = RunInFolder(folder, "'" KOVAINP_PROGRAM "' " + name);
    ASSERT_EQ(inp.status, 0) << inp.errors;
    const ProgramRun ccx = RunInFolder(folder, "OMP_NUM_THREADS=1 '" KOVA_CCX "' " + name);
    ASSERT_EQ(ccx.status, 0) << ccx.out.substr(ccx.out.size() > 2000 ? ccx.out.size() - 2000 : 0);

    const Displacements expected =
        tables(ReadFile(folder / (name + ".LST")), "D I S P L A C E M E N T S");
    const Displacements peer = tables(ReadFile(folder / (name + ".dat")), "displacements");
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(peer.size(), expected.size());
    for (std::size_t c = 0; c < expected.size(); ++c) {
      double largest = 0;
      for (const auto& [node, u] : expected[c]) {
        for (double v : u) largest = std::max(largest, std::fabs(v));
      }
      ASSERT_GT(largest, 0.0) << "load case " << c + 1;
      ASSERT_FALSE(peer[c].empty());
      for (const auto& [node, u] : peer[c]) {
        ASSERT_TRUE(expected[c].count(node)) << "node " << node;
        for (int d = 0; d < 3; ++d) {
          EXPECT_NEAR(u[d], expected[c].at(node)[d], 1E-4 * largest)
              << "load case " << c + 1 << ", node " << node << ", direction " << d + 1;
        }
      }
    }
  }
}

// A model whose file name holds a line feed and "*STEP", and whose title holds a carriage return
// and keywords: ccx still reads one step, and the displacements are kova's (to the listing's
// five digits).
TEST(CalculixPeer, AHostileNameAndTitleAddNoStepToTheDeck) {
  if (std::string(KOVA_CCX).empty()) {
    GTEST_SKIP() << "ccx (Debian's calculix-ccx) is not installed: the CalculiX peer check is "
                    "skipped";
  }
  const fs::path folder = TestFolder();
  const std::string truss = ReadFile(fs::path(KOVA_SOURCE_DIR) / "examples/TRUSS.ANA");
  WriteFile(folder / "H.ANA", "T\r*STEP\v*END STEP" + truss.substr(truss.find('\n')));
  fs::copy_file(folder / "H.ANA", folder / "h\n*STEP\n*STATIC.ANA");
  ASSERT_EQ(RunInFolder(folder, "'" KOVA_PROGRAM "' H").status, 0);
  const ProgramRun inp = RunInFolder(folder, "'" KOVAINP_PROGRAM "' 'h\n*STEP\n*STATIC'");
  ASSERT_EQ(inp.status, 0) << inp.errors;
  fs::rename(folder / "H\n*STEP\n*STATIC.inp", folder / "H.inp");
  const ProgramRun ccx = RunInFolder(folder, "OMP_NUM_THREADS=1 '" KOVA_CCX "' H");
  ASSERT_EQ(ccx.status, 0) << ccx.out.substr(ccx.out.size() > 2000 ? ccx.out.size() - 2000 : 0);
  const Displacements expected = tables(ReadFile(folder / "H.LST"), "D I S P L A C E M E N T S");
  const Displacements peer = tables(ReadFile(folder / "H.dat"), "displacements");
  ASSERT_EQ(peer.size(), 1u);
  ASSERT_EQ(expected.size(), 1u);
  for (const auto& [node, u] : peer[0]) {
    for (int d = 0; d < 3; ++d) EXPECT_NEAR(u[d], expected[0].at(node)[d], 1E-5) << node;
  }
}

}  // namespace
}  // namespace kova::test
