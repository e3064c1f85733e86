// F3 N/V/M of the plot menu end to end: the portal frame's diagrams pixel for pixel and at
// hand-checked points, the deformed frame of a set, the choice of the set, the element types
// it suits, and a missing or damaged force file.
#include "output/frame_diagrams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kovaop_harness.h"
#include "output/deformed.h"
#include "output/legend_text.h"
#include "output/shell.h"

namespace kova::test {
namespace {

namespace fs = std::filesystem;

// The portal frame (PORTAL.FRC: columns 1-2 and 4-3 of height 4, beam 2-3 of length 6; load
// cases 1 to 3 and combination 1), the plot menu open, then `script`.
Session portal(const std::string& script) {
  Session s = OpenFixture("PORTAL", "key F3\n" + script);
  s.run([](OutputState& state) { PlotMenu(state); });
  return s;
}

bool legendRow(const Session& s, int row, const std::string& text) {
  const Layout& l = s.state->ui.layout;
  return TextShown(*s.platform, l.statusX, LegendRowY(l, row), text, 15);
}

bool promptShows(const Session& s, const std::string& text) {
  return TextShown(*s.platform, 0, s.state->ui.layout.promptY, text, 12);
}

TEST(FrameDiagrams, ThePortalFramesDiagramsComeOutPixelForPixel) {
  const struct {
    const char* answers;
    const char* picture;
  } cases[] = {
      {"line L\nline 3\nline N\n", "portal-case3-n.png"},
      {"line L\nline 3\nline V\n", "portal-case3-v.png"},
      {"line L\nline 3\nline M\n", "portal-case3-m.png"},
      {"line C\nline 1\nline M\n", "portal-combination1-m.png"},
  };
  for (const auto& c : cases) {
    Session s = portal(c.answers);
    ASSERT_TRUE(s.exhausted) << c.picture;  // in the view menu under the plot
    EXPECT_TRUE(MatchesSnapshot(*s.platform, c.picture));
  }
}

TEST(FrameDiagrams, EachQuantityStandsOnItsSideAtTheFramesOneScale) {
  // Case 3: a load of 12 down at x = 2 on the beam. Largest values N -8, V 8, M 16, each drawn
  // as 0.09 x 6 = 0.54.
  Session m = portal("line L\nline 3\nline M\n");
  const OutputState& sm = *m.state;
  // M 16 under the load, on the beam's -y side (below it: the stretched fibre), positive colour.
  EXPECT_TRUE(ColourNear(sm, 2, 4 - 0.54, kPositiveDiagramColour));
  EXPECT_TRUE(ColourNear(sm, 5, 4 - 0.135, kPositiveDiagramColour));  // M 4 at x = 5
  EXPECT_FALSE(ColourNear(sm, 2, 4 + 0.2, kPositiveDiagramColour, 3));
  EXPECT_EQ(WorldPixelColour(sm, 0, 2), 15);  // the frame itself
  EXPECT_TRUE(legendRow(m, 1, "BENDING"));
  EXPECT_TRUE(legendRow(m, 2, "MOMENT M"));
  EXPECT_TRUE(legendRow(m, 3, "LOAD CASE"));
  EXPECT_TRUE(legendRow(m, 4, "3"));
  EXPECT_TRUE(legendRow(m, 5, "maximum"));
  EXPECT_TRUE(legendRow(m, 6, "      16.000"));
  EXPECT_TRUE(legendRow(m, 7, "minimum"));
  EXPECT_TRUE(legendRow(m, 8, "       0.000"));

  // V 8 left of the load on the +y side (above), -4 right of it below, in the negative colour.
  Session v = portal("line L\nline 3\nline V\n");
  EXPECT_TRUE(ColourNear(*v.state, 1, 4 + 0.54, kPositiveDiagramColour));
  EXPECT_TRUE(ColourNear(*v.state, 4, 4 - 0.27, kNegativeDiagramColour));
  EXPECT_FALSE(ColourNear(*v.state, 4, 4 + 0.27, kNegativeDiagramColour, 2));

  // N: both columns in compression, -8 and -4, on their +y side (local y is -X for a column
  // running up): -8 on the left column stands at +X, -4 on the right one also at +X.
  Session n = portal("line L\nline 3\nline N\n");
  EXPECT_TRUE(ColourNear(*n.state, 0.54, 2, kNegativeDiagramColour));
  EXPECT_TRUE(ColourNear(*n.state, 6.27, 2, kNegativeDiagramColour));
  EXPECT_FALSE(ColourNear(*n.state, -0.54, 2, kNegativeDiagramColour, 2));
  EXPECT_TRUE(legendRow(n, 1, "AXIAL"));
  EXPECT_TRUE(legendRow(n, 8, "      -8.000"));
}

TEST(FrameDiagrams, AHugelyMagnifiedDiagramIsStillDrawn) {
  // Twice magnified 1E8 about the beam: a member gets a bounded number of hatch lines, and the
  // far ends of the lines stay within the screen's integers.
  Session s = portal("line L\nline 3\nline M\nkey F3\nline 1E8\nkey F3\nline 1E8\n");
  ASSERT_TRUE(s.exhausted);
  const Layout& l = s.state->ui.layout;
  EXPECT_TRUE(TextShown(*s.platform, 1, l.menuLabelY, "F1 AUTOSCALE", 11));
  EXPECT_LT(s.state->ui.view.viewXMax - s.state->ui.view.viewXMin, 1e-14);
}

TEST(FrameDiagrams, MonoModeDrawsBothSignsInFifteen) {
  Session s = OpenFixture("PORTAL", "key F3\nline L\nline 3\nline V\n");
  s.state->ui.colours.build(true);
  s.run([](OutputState& state) { PlotMenu(state); });
  EXPECT_TRUE(ColourNear(*s.state, 1, 4 + 0.54, 15));
  EXPECT_TRUE(ColourNear(*s.state, 4, 4 - 0.27, 15));
  const Layout& l = s.state->ui.layout;
  EXPECT_EQ(CountColour(*s.platform, l.drawLeft, l.drawTop, l.drawRight, l.drawBottom,
                        kNegativeDiagramColour),
            0);
}

TEST(FrameDiagrams, TheDeformedFrameOfASetUsesItsDisplacements) {
  // Case 2 sways the beam by 0.02 and node 4 by 0.03: the factor 0.09 x 6 / 0.03 = 18, as the
  // loaded results' own factor is left as it was.
  Session s = portal("line L\nline 2\nline D\n");
  ASSERT_TRUE(s.exhausted);
  const OutputState& st = *s.state;
  EXPECT_TRUE(ColourNear(st, 18 * 0.02, 4 + 18 * 0.0001, 11));
  EXPECT_TRUE(ColourNear(st, 6 + 18 * 0.03, 0, 11));
  EXPECT_EQ(WorldPixelColour(st, 0, 2), 14);  // the undeformed left column
  EXPECT_TRUE(legendRow(s, 1, "DEFORMED"));
  EXPECT_TRUE(legendRow(s, 3, "LOAD CASE"));
  EXPECT_TRUE(legendRow(s, 4, "2"));
  EXPECT_TRUE(legendRow(s, 7, "X  0.030000"));
  EXPECT_TRUE(legendRow(s, 8, "Y  0.000100"));
}

TEST(FrameDiagrams, TheSetIsChosenByKindAndNumber) {
  const struct {
    std::string answers;
    const char* kind;
    const char* number;
  } cases[] = {
      {"line C\nline\nline M\n", "COMBINATION", "1"},
      {"line l\nline 2\nline n\n", "LOAD CASE", "2"},
      {"line L\nline\nline V\n", "LOAD CASE", "1"},  // an empty answer takes the first
      {"line\nline x\nline L\nline 3\nline M\n", "LOAD CASE", "3"},  // L or C asked again
      {"line L\nline 7\nkey Enter\nline 2\nline Q\nline M\n", "LOAD CASE", "2"},
      {"line L\nline two\nkey Enter\nline 1\nline M\n", "LOAD CASE", "1"},
  };
  for (const auto& c : cases) {
    Session s = portal(c.answers);
    ASSERT_TRUE(s.exhausted) << c.answers;
    EXPECT_TRUE(legendRow(s, 3, c.kind)) << c.answers;
    EXPECT_TRUE(legendRow(s, 4, c.number)) << c.answers;
  }
}

TEST(FrameDiagrams, QuestionsAndMessagesOfTheChoice) {
  const struct {
    std::string answers;
    const char* prompt;  // on the prompt line when the script runs out
  } cases[] = {
      {"", "LOAD CASE OR COMBINATION? (L OR C)# "},
      {"line L\n", "ENTER LOAD CASE NUMBER [1] = "},
      {"line C\n", "ENTER COMBINATION NUMBER [1] = "},
      {"line L\nline 7\n", "NO LOAD CASE 7 IN THE FORCE FILE, TRY AGAIN"},
      {"line C\nline 2\n", "NO COMBINATION 2 IN THE FORCE FILE, TRY AGAIN"},
      {"line L\nline 1.5\n", "INPUT ERROR IN \"1.5\", TRY AGAIN"},
      {"line L\nline 2\n", "PLOT N, V, M OR DEFORMED? (N, V, M OR D)# "},
  };
  for (const auto& c : cases) {
    Session s = portal(c.answers);
    ASSERT_TRUE(s.exhausted) << c.answers;
    EXPECT_TRUE(promptShows(s, c.prompt)) << c.prompt;
  }
}

// The portal frame's force file rewritten into `folder` with `edit` applied to its lines, and
// the model name that finds it.
std::string writtenForceFile(const std::string& folder,
                             const std::function<void(std::vector<std::string>&)>& edit,
                             bool lastLineEnd = true) {
  std::ifstream in(FixturePath("PORTAL.FRC"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  edit(lines);
  fs::create_directories(folder);
  std::ofstream out(folder + "/PORTAL.FRC", std::ios::binary);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    out << lines[k] << (k + 1 < lines.size() || lastLineEnd ? "\n" : "");
  }
  return folder + "/portal";
}

TEST(FrameDiagrams, AFileOfLoadCasesOnlyAsksForTheNumberAlone) {
  const std::string name = writtenForceFile("frc-cases", [](std::vector<std::string>& lines) {
    lines.resize(43);  // load case 1 only
    lines[1] = "     4     3     1";
  });
  Session s = OpenFixture("PORTAL", "key F3\n");
  s.state->modelName = name;
  s.run([](OutputState& state) { PlotMenu(state); });
  EXPECT_TRUE(promptShows(s, "ENTER LOAD CASE NUMBER [1] = "));
}

TEST(FrameDiagrams, ADamagedForceFileIsNamedWithItsLineAndThePlotMenuComesBack) {
  const std::string name = writtenForceFile(
      "frc-cut", [](std::vector<std::string>& lines) { lines.back().resize(20); }, false);
  // The message is longer than the prompt line: it comes in two pieces, a key after each.
  const struct {
    std::string keys;
    const char* shown;
    int colour;
    int y;
  } steps[] = {
      {"", "frc-cut/PORTAL.FRC line 168: the file is cut short, its last line has no line", 12, 0},
      {"key Enter\n", "end (point 11 of member line 3 of combination 1)", 12, 0},
      {"key Enter\nkey Enter\n", "F3 N/V/M", 11, 2},
  };
  for (const auto& step : steps) {
    Session s = OpenFixture("PORTAL", "key F3\n" + step.keys);
    s.state->modelName = name;
    s.run([](OutputState& state) { PlotMenu(state); });
    ASSERT_TRUE(s.exhausted);
    const Layout& l = s.state->ui.layout;
    const int y = step.colour == 12 ? l.promptY : l.menuLabelY + step.y * l.lineStep;
    EXPECT_TRUE(TextShown(*s.platform, step.colour == 12 ? 0 : 1, y, step.shown, step.colour))
        << step.shown;
  }
}

TEST(FrameDiagrams, AForceFileThatDoesNotFitTheMeshIsNamedWithItsLine) {
  const struct {
    const char* folder;
    std::function<void(std::vector<std::string>&)> edit;
    const char* shown;
  } cases[] = {
      {"frc-long", [](std::vector<std::string>& lines) { lines[18] = "  5.0 -6.0 0.0 0.0"; },
       "frc-long/PORTAL.FRC line 8: the points of load case 1, group 1 element 1 end at x ="},
      {"frc-nodes",
       [](std::vector<std::string>& lines) {
         lines[1] = "     3     3     1";
         lines.erase(lines.begin() + 6);  // node 4 of load case 1
         for (std::string& line : lines) {
           if (line == "     1     3     4     3    11") line = "     1     3     3     2    11";
         }
         lines.resize(42);
       },
       "frc-nodes/PORTAL.FRC line 2: the node count 3 is not the mesh file's 4"},
  };
  for (const auto& c : cases) {
    const std::string name = writtenForceFile(c.folder, c.edit);
    Session s = OpenFixture("PORTAL", "key F3\n");
    s.state->modelName = name;
    s.run([](OutputState& state) { PlotMenu(state); });
    ASSERT_TRUE(s.exhausted);
    EXPECT_TRUE(promptShows(s, c.shown)) << c.shown;
  }
}

TEST(FrameDiagrams, TheEntrySuitsTrussAndBeamModelsAndNeedsTheForceFile) {
  const struct {
    const char* fixture;
    const char* message;
  } cases[] = {
      {"PLATE6", "SELECTION INVALID FOR ELEMENT TYPE"},
      {"BEAM9", "cannot find force file BEAM9.FRC"},
      {"TRUSS16", "cannot find force file TRUSS16.FRC"},
  };
  for (const auto& c : cases) {
    Session s = OpenFixture(c.fixture, "key F3\n");
    s.state->modelName = c.fixture;  // looked for in the test's folder, which has none
    s.run([](OutputState& state) { PlotMenu(state); });
    ASSERT_TRUE(s.exhausted);
    EXPECT_TRUE(promptShows(s, c.message)) << c.fixture;
    // A key, and the plot menu is shown again with its third entry.
    Session again = OpenFixture(c.fixture, "key F3\nkey Enter\n");
    again.state->modelName = c.fixture;
    again.run([](OutputState& state) { PlotMenu(state); });
    const Layout& l = again.state->ui.layout;
    EXPECT_TRUE(TextShown(*again.platform, 1, l.menuLabelY + 2 * l.lineStep, "F3 N/V/M", 11));
  }
  EXPECT_TRUE(PlotChoiceSuitsElementType(3, ElementType::kTruss));
  EXPECT_TRUE(PlotChoiceSuitsElementType(3, ElementType::kBeam));
  EXPECT_FALSE(PlotChoiceSuitsElementType(3, ElementType::kAxisymmetric));
  EXPECT_TRUE(PlotChoiceSuitsElementType(1, ElementType::kPlaneStrain));
}

TEST(FrameDiagrams, LeavingTheViewMenuErasesTheLegendAndGoesBackToTheMainMenu) {
  Session s = OpenFixture("PORTAL", "key F1\nkey F3\nline L\nline 3\nline M\nkey F10\n");
  s.run([](OutputState& state) { MainMenu(state); });
  ASSERT_TRUE(s.exhausted);  // in the main menu
  const Layout& l = s.state->ui.layout;
  EXPECT_TRUE(TextShown(*s.platform, 1, l.menuLabelY + 7 * l.lineStep, "F8 BEAM STRS", 11));
  EXPECT_EQ(CountColour(*s.platform, l.statusX, l.legendY, l.maxX - 1, l.drawBottom, 15), 0);
  // The plot stays in the drawing area.
  EXPECT_TRUE(ColourNear(*s.state, 2, 4 - 0.54, kPositiveDiagramColour));
}

}  // namespace
}  // namespace kova::test
