// Result files that an analysis cannot have written or that hold numbers at the edge of a
// double: refused with the message of an unusable result file, or plotted without overflow.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "common/von_mises.h"
#include "kovaop_harness.h"
#include "output/open_results.h"
#include "output/result_loading.h"
#include "output/shell.h"

namespace kova::test {
namespace {

// One quadrilateral on four nodes, with its corner stresses `stresses` (16 values).
struct Quad {
  std::string nodes = "0 0\n1 0\n1 1\n0 1\n";
  std::string stresses = "1 0 0 0 2 0 0 0 3 0 0 0 4 0 0 0\n";
  std::string mesh() const { return "Q\n4 1 3\n" + nodes + "1 2 3 4\n"; }
  std::string values() const { return "0 0 0\n0 0 0\n0.001 0 0\n0 0 0\n" + stresses; }
};

// Loads the result files as the program does after the name dialog; the message of the
// refusal, or "" when they load.
std::string loadMessage(const std::string& meshText, const std::string& valuesText) {
  Session s = NewSession("");
  std::istringstream mesh(meshText), values(valuesText);
  try {
    LoadResultStreams(*s.state, mesh, "Q.MSH", values, "Q.NVL");
  } catch (const ResultFileError& error) {
    return error.what();
  }
  return "";
}

TEST(HostileResults, FilesThatCannotBePlottedAreRefusedNamingTheFileAndLine) {
  Quad huge;
  huge.stresses = "1E160 0 0 0 2 0 0 0 3 0 0 0 4 0 0 0\n";
  Quad far;
  far.nodes = "1E308 0\n1 0\n1 1\n0 1\n";
  Quad infinite;
  infinite.stresses = "inf 0 0 0 2 0 0 0 3 0 0 0 4 0 0 0\n";
  // Every node on one vertical line far from the origin: the window's width becomes that of
  // its height, which the doubles round away at x = 1E19.
  Quad line;
  line.nodes = "1E19 0\n1E19 1\n1E19 2\n1E19 3\n";
  struct Case {
    std::string mesh, values, message;
  };
  const Case cases[] = {
      {"EMPTY\n0 0 3\n", "", "Q.MSH line 2: the node count 0 is outside 1 to 600"},
      {"EMPTY\n4 0 3\n0 0\n1 0\n1 1\n0 1\n", "0 0 0\n0 0 0\n0 0 0\n0 0 0\n",
       "Q.MSH line 2: the element count 0 is outside 1 to 600"},
      {huge.mesh(), huge.values(),
       "Q.NVL line 5: \"1E160\" is beyond the largest value the plots can hold (the stresses "
       "of element 1)"},
      {far.mesh(), far.values(),
       "Q.MSH line 3: \"1E308\" is beyond the largest value the plots can hold (the X of "
       "node 1)"},
      {Quad().mesh(), "0 0 1E308\n" + Quad().values().substr(6), ""},
      {infinite.mesh(), infinite.values(),
       "Q.NVL line 5: \"inf\" is not a number (the stresses of element 1)"},
      {line.mesh(), line.values(),
       "Q.MSH: the nodes lie too close together for their distance from the origin to be "
       "mapped to the screen"},
      {Quad().mesh(), Quad().values(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(loadMessage(c.mesh, c.values), c.message);
}

TEST(HostileResults, AFileWhoseLastLineHasNoLineEndIsRefusedAsCutShort) {
  const std::string cut = "the file is cut short, its last line has no line end";
  const Quad q;
  const std::string mesh = q.mesh(), values = q.values();
  auto chop = [](const std::string& text, std::size_t bytes) {
    return text.substr(0, text.size() - bytes);
  };
  // A second group is only counted, and its results are not read: a cut there shows all the
  // same.
  const std::string twoGroups = mesh + "4 1 3\n" + q.nodes + "1 2 3 4\n";
  struct Case {
    std::string mesh, values, message;
  };
  const Case cases[] = {
      {chop(mesh, 1), values, "Q.MSH line 7: " + cut + " (the nodes of element 1)"},
      {"Q", values, "Q.MSH line 1: " + cut + " (the title line)"},
      {mesh, chop(values, 1), "Q.NVL line 5: " + cut + " (the stresses of element 1)"},
      {mesh, chop(values, 1) + "   ", "Q.NVL line 5: " + cut},
      {chop(twoGroups, 1), values, "Q.MSH line 13: " + cut},
      {mesh, values + "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "Q.NVL line 6: " + cut},
      // Line ends of another system, and blank lines behind the last record, are line ends.
      {"Q\r\n4 1 3\r\n0 0\r\n1 0\r\n1 1\r\n0 1\r\n1 2 3 4\r\n", values + "\n\n", ""},
      {twoGroups, values, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(loadMessage(c.mesh, c.values), c.message);
}

TEST(HostileResults, AnEmptyMeshEndsTheProgramAsAnUnusableFile) {
  std::ofstream("EMPTY.MSH") << "EMPTY\n0 0 3\n";
  std::ofstream("EMPTY.NVL") << "";
  Session run = RunProgram("line empty\n");
  EXPECT_EQ(run.status, kExitFileFailure);
  EXPECT_FALSE(run.platform->inGraphicsMode());
}

TEST(HostileResults, BytesOfTheFileInTheMessageAreWrittenOut) {
  // An escape sequence that would clear the terminal, in place of node 2's X.
  std::ofstream("ESCAPE.MSH") << "Q\n4 1 3\n0 0\n\x1B[2J 0\n1 1\n0 1\n1 2 3 4\n";
  std::ofstream("ESCAPE.NVL") << Quad().values();
  ::testing::internal::CaptureStderr();
  Session run = RunProgram("line escape\n");
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(run.status, kExitFileFailure);
  EXPECT_EQ(errors,
            " ESCAPE.MSH line 4: \"\\x1B[2J\" is not a number (the X of node 2)\n"
            "KOVAOP: the result files cannot be used, nothing plotted\n");
}

TEST(HostileResults, VonMisesOfHugeStressesDoesNotOverflow) {
  // (3, -3, 1, 0) times 1E200: the squares of the components lie far beyond a double.
  const double unit = VonMises(3, -3, 1, 0);
  EXPECT_DOUBLE_EQ(VonMises(3E200, -3E200, 1E200, 0), unit * 1E200);
  EXPECT_DOUBLE_EQ(VonMises(-1.5E300, 0, 0, 1.5E300), VonMises(-1.5, 0, 0, 1.5) * 1E300);
  EXPECT_DOUBLE_EQ(VonMises(100, 0, 0, 0), 100);
  EXPECT_EQ(VonMises(0, 0, 0, 0), 0);
}

TEST(HostileResults, ContourLabelsOfAHugelyMagnifiedPlotStayInTheIntegerRange) {
  // Magnified by 1E8 the labels of most segments lie at the edge of the screen mapping; the
  // plot is drawn (under the sanitizers: without an overflow) and waits in the view menu.
  Session s = OpenFixture("PLATE6", "key F2\nkey F3\nline 1E8\nkey F3\nline 1E8\n");
  s.run([](OutputState& state) { MainMenu(state); });
  EXPECT_TRUE(s.exhausted);
  // A corner stress of 1E20 beside ordinary ones: its von Mises stress and levels are finite.
  Quad huge;
  huge.stresses = "1E20 0 0 0 2 0 0 0 3 0 0 0 4 0 0 0\n";
  Session plot = NewSession("key F6\nkey F3\nline 1E8\n");
  std::istringstream mesh(huge.mesh()), values(huge.values());
  plot.run([&](OutputState& state) {
    GraphicsStart(state);
    LoadResultStreams(state, mesh, "Q.MSH", values, "Q.NVL");
    EXPECT_TRUE(std::isfinite(state.results.resultValues[1][5]));
    EXPECT_GT(state.results.resultValues[1][5], 1E19);
    DrawPlotScreen(state);
    MainMenu(state);
  });
  EXPECT_TRUE(plot.exhausted);
}

}  // namespace
}  // namespace kova::test
