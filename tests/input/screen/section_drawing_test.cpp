// Hinges, springs and member loads drawn from the carried sections of a small frame: pixel for
// pixel against a committed picture of the drawing area, only with the loads shown, and only
// the member loads of the edited load case.
#include "input/screen/section_drawing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "input/editing/analysis_import.h"
#include "input/screen/drawing.h"
#include "tests/input/headless_session.h"

namespace kova::input {
namespace {

using testing::Session;

// A portal of 6 by 4 (nodes 1 to 4), fixed at node 1, pinned at node 4; its beam hinged at its
// right end, a rotational spring at node 4 and a sideways one at node 2; in case 5 (the edited
// one) a uniform load on the beam, a point force on the left column, a point moment and a load
// spread from 1 to 3 on the right column; in case 6 a load that is not drawn.
const std::string kPortal =
    "TITLE: PORTAL WITH SECTIONS\n"
    "4 1 2\n"
    "1 1 1 1 0 0 0 0\n"
    "2 0 0 0 0 4 0 0\n"
    "3 0 0 0 6 4 0 0\n"
    "4 1 1 0 6 0 0 0\n"
    "0\n"
    "5 0\n"
    "6 0\n"
    "2 3 1\n"
    "1 2E8 0.01 1E-4 0.1\n"
    "1 1 2 1 0\n2 2 3 1 0\n3 4 3 1 0\n"
    "*RELEASES\n1 2 0 1\n"
    "*SPRINGS\n4 3 1000\n2 1 500\n"
    "*MEMBER LOADS\n"
    "5 1 2 1 2 -10\n"
    "5 1 1 3 1 8 2.5\n"
    "5 1 3 4 0 3 1\n"
    "5 1 3 2 4 2 5 1 3\n"
    "6 1 2 3 2 -50 3\n";

// The portal in a session whose view shows world -2 .. 8 across the drawing area.
class SectionDrawingTest : public ::testing::Test {
 protected:
  SectionDrawingTest() : s_("") {
    std::istringstream in(kPortal);
    AnalysisImport imported = ImportAnalysis(in, "PORTAL.ANA", s_.model());
    EXPECT_EQ(imported.outcome, AnalysisImport::Outcome::kImported) << imported.problem;
    s_.model() = *imported.model;
    ModelStore& m = s_.model();
    m.WinXMin = m.WinYMin = -2;
    m.WinXMax = m.WinYMax = 8;
    s_.state().ui.view.AspectFit(-2, -2, 8, 8);
  }
  void redraw() { Redraw(s_.state()); }
  // The drawing area, one character a pixel: its colour in hex, '.' for the background.
  std::string picture() const {
    std::string text;
    for (int y = 60; y <= 478; ++y) {
      for (int x = 111; x <= 529; ++x) {
        const int c = s_.pixel(x, y);
        text += c == 0 ? '.' : "0123456789ABCDEF"[c & 15];
      }
      text += '\n';
    }
    return text;
  }
  int inArea(int colour) const { return s_.count(111, 60, 529, 478, colour); }
  Session s_;
};

::testing::AssertionResult matchesPicture(const std::string& shown, const std::string& name) {
  const std::filesystem::path committed =
      std::filesystem::path(KOVA_SOURCE_DIR) / "tests/input/screen/snapshots" / name;
  const char* update = std::getenv("KOVA_UPDATE_SNAPSHOTS");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(committed, std::ios::binary) << shown;
    return ::testing::AssertionSuccess();
  }
  std::ifstream in(committed, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  if (expected.str() == shown) return ::testing::AssertionSuccess();
  std::ofstream("made-" + name, std::ios::binary) << shown;
  return ::testing::AssertionFailure()
         << "the drawing area differs from " << committed << "; it is in made-" << name;
}

TEST_F(SectionDrawingTest, TheFramesHingeSpringsAndMemberLoadsComeOutPixelForPixel) {
  redraw();
  s_.platform().saveSnapshot("made-portal-sections.png");
  EXPECT_TRUE(matchesPicture(picture(), "portal-sections.txt"));
}

TEST_F(SectionDrawingTest, NothingOfTheSectionsWithoutTheLoadsOrWithoutSections) {
  ModelStore& m = s_.model();
  redraw();
  const int withSections = inArea(kLoadColour);
  const std::string sections = m.Carried.sections;
  m.Carried.sections.clear();
  redraw();
  EXPECT_GT(withSections, inArea(kLoadColour) + 100);
  // With the loads switched off the sections leave no pixel behind.
  m.EntitySwitch[kShowLoads] = false;
  redraw();
  const std::string bare = picture();
  m.Carried.sections = sections;
  redraw();
  EXPECT_EQ(picture(), bare);
}

TEST_F(SectionDrawingTest, OnlyTheEditedCasesMemberLoadsAreDrawn) {
  ModelStore& m = s_.model();
  redraw();
  const std::string edited = picture();
  // Case 6 edited instead: only its one point force on the beam.
  m.Carried.editedCase = 6;
  redraw();
  const std::string other = picture();
  EXPECT_NE(other, edited);
  EXPECT_LT(inArea(kLoadColour), 60);
  EXPECT_GT(inArea(kLoadColour), 30);
}

}  // namespace
}  // namespace kova::input
