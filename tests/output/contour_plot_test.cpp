// End-to-end tests of the contour plots: lines, labels, legend, mono mode and the switches.
#include <gtest/gtest.h>

#include "kovaop_harness.h"
#include "output/contours.h"
#include "output/shell.h"

namespace kova::test {
namespace {

// PLATE6's X stress is 100 x at every node: levels 0 to 190 in steps of 190 / 9, each a
// vertical line x = level / 100 through the three elements of one column.
Session xStressPlot(const std::string& fixture = "PLATE6", bool mono = false,
                    const std::string& extraScript = "") {
  Session s = OpenFixture(fixture, "key F2\n" + extraScript);
  if (mono) s.state->ui.colours.build(true);
  s.run([](OutputState& state) { MainMenu(state); });
  return s;
}

// The label of a level at the bottom-left anchored point p: pixels of `colour` in the 8 x 8
// cell right of and above p, away from the contour line itself.
int labelPixels(const Session& s, double x, double y, int colour) {
  int px, py;
  WorldPixel(*s.state, x, y, px, py);
  return CountColour(*s.platform, px + 2, py - 8, px + 7, py - 1, colour);
}

TEST(ContourPlot, LevelLinesInTheirColoursOverTheWhiteOutline) {
  Session s = xStressPlot();
  ASSERT_TRUE(s.exhausted);  // waiting in the view menu
  const OutputState& st = *s.state;
  const double step = 190.0 / 9;
  for (int i = 2; i <= 9; ++i) {
    const double x = (i - 1) * step / 100;
    EXPECT_TRUE(ColourNear(st, x, 0.5, LevelColour(i), 0)) << i;
    EXPECT_TRUE(ColourNear(st, x, 2.7, LevelColour(i), 0)) << i;
  }
  EXPECT_EQ(WorldPixelColour(st, 0.5, 3), 15);  // outline, top edge
  EXPECT_EQ(WorldPixelColour(st, 1, 1.5), 0);   // inner sides are not drawn
}

TEST(ContourPlot, EverySecondSegmentOfALevelCarriesItsLabel) {
  Session s = xStressPlot();
  // Level 3 (label "2", colour 3) at x = 0.4222: segments in elements 1, 3, 5 from their
  // bottom crossings at y = 0, 1, 2; the first and the third are labelled.
  const double x = 2 * 190.0 / 9 / 100;
  EXPECT_GT(labelPixels(s, x, 0, 3), 0);
  EXPECT_EQ(labelPixels(s, x, 1, 3), 0);
  EXPECT_GT(labelPixels(s, x, 2, 3), 0);
}

TEST(ContourPlot, SaddleElementUsesTheFourCrossingRule) {
  Session s = xStressPlot("SADDLE");
  const OutputState& st = *s.state;
  // Levels 0 to 0.95; level 6 = 0.5278 is at or above the corner mean 0.5: its segments cut
  // off NodeI (0, 0) and NodeK (1, 1). Level 5 = 0.4222 is below it: they cut off J and L.
  const double l6 = 5 * 0.95 / 9, l5 = 4 * 0.95 / 9;
  EXPECT_TRUE(ColourNear(st, (1 - l6) / 2, (1 - l6) / 2, 6));   // around I
  EXPECT_TRUE(ColourNear(st, (1 + l6) / 2, (1 + l6) / 2, 6));   // around K
  EXPECT_FALSE(ColourNear(st, (1 - l6 + 1) / 2, l6 / 2, 6));    // no cut around J
  EXPECT_TRUE(ColourNear(st, (1 - l5 + 1) / 2, l5 / 2, 5));     // around J
  EXPECT_FALSE(ColourNear(st, (1 - l5) / 2, (1 - l5) / 2, 5));  // no cut around I
}

TEST(ContourPlot, LegendRowsAndColours) {
  Session s = xStressPlot();
  const Platform& p = *s.platform;
  const Layout& l = s.state->ui.layout;
  auto rowY = [&](int row) { return l.legendY + (row - 1) * l.lineStep; };
  EXPECT_TRUE(TextShown(p, l.statusX, rowY(1), "X STRESS        ", 15));
  EXPECT_TRUE(TextShown(p, l.statusX, rowY(2), "mn      0.0", 15));
  const char* levels[] = {"      0.0", "     21.1", "     42.2", "     63.3", "     84.4",
                          "    105.6", "    126.7", "    147.8", "    168.9", "    190.0"};
  for (int i = 1; i <= 10; ++i) {
    EXPECT_TRUE(TextShown(p, l.statusX + 20, rowY(2 + i), levels[i - 1], 15)) << i;
    EXPECT_TRUE(
        TextShown(p, l.statusX + 5, rowY(2 + i), std::string(1, LevelLabel(i)), LevelColour(i)))
        << i;
  }
  EXPECT_TRUE(TextShown(p, l.statusX, rowY(13), "mx    200.0", 12));
}

TEST(ContourPlot, VonMisesLegendHasTwoTitleRows) {
  Session s = OpenFixture("PLATE6", "key F6\n");
  s.run([](OutputState& state) { MainMenu(state); });
  const Layout& l = s.state->ui.layout;
  EXPECT_TRUE(TextShown(*s.platform, l.statusX, l.legendY, "VON MISES ", 15));
  EXPECT_TRUE(TextShown(*s.platform, l.statusX, l.legendY + l.lineStep, "EQUIV STRESS   ", 15));
  EXPECT_TRUE(TextShown(*s.platform, l.statusX + 5, l.legendY + 3 * l.lineStep, "0", 1));
}

TEST(ContourPlot, ConstantComponentDrawsNoLineButListsTenLevels) {
  // The T stress of a plane stress plate is 0 everywhere.
  Session s = OpenFixture("PLATE6", "key F5\n");
  s.run([](OutputState& state) { MainMenu(state); });
  const Layout& l = s.state->ui.layout;
  for (const int colour : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12}) {
    EXPECT_EQ(CountColour(*s.platform, l.drawLeft, l.drawTop, l.drawRight, l.drawBottom, colour),
              0);
  }
  for (int i = 1; i <= 10; ++i) {
    EXPECT_TRUE(
        TextShown(*s.platform, l.statusX + 20, l.legendY + (1 + i) * l.lineStep, "      0.0", 15));
  }
}

TEST(ContourPlot, MonoModeDrawsEveryLevelInFifteen) {
  Session s = xStressPlot("PLATE6", true);
  const OutputState& st = *s.state;
  const Layout& l = st.ui.layout;
  EXPECT_TRUE(ColourNear(st, 190.0 / 9 / 100, 0.5, 15, 0));
  for (const int colour : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12}) {
    EXPECT_EQ(CountColour(*s.platform, l.drawLeft, l.drawTop, l.drawRight, l.drawBottom, colour),
              0);
  }
  for (int i = 1; i <= 10; ++i) {
    EXPECT_TRUE(TextShown(*s.platform, l.statusX + 5, l.legendY + (1 + i) * l.lineStep,
                          std::string(1, LevelLabel(i)), 15));
  }
}

TEST(ContourPlot, SwitchesAddTheMeshInSevenAndNodeMarkers) {
  Session s = OpenFixture("PLATE6", "key F2\n");
  s.state->elementSwitch = true;
  s.state->nodeSwitch = true;
  s.run([](OutputState& state) { MainMenu(state); });
  const OutputState& st = *s.state;
  EXPECT_EQ(WorldPixelColour(st, 1, 1.5), 7);  // inner side of the mesh
  // Markers "*" centred on the nodes; the home window's margin leaves node 1 inside it.
  EXPECT_TRUE(ColourNear(st, 1, 1, 12, 3));
  EXPECT_TRUE(ColourNear(st, 0, 0, 12, 3));
}

TEST(ContourPlot, NodeOnTheLeftOrTopEdgeOfTheWindowGetsNoMarker) {
  Session s = OpenFixture("PLATE6", "key F2\n");
  s.state->nodeSwitch = true;
  WorldView& view = s.state->ui.view;
  // A window whose left edge runs through x = 0 and whose top edge through y = 3.
  view.AspectFit(0, 3, 4, -1);
  ASSERT_DOUBLE_EQ(view.viewXMin, 0);
  ASSERT_DOUBLE_EQ(view.viewYMax, 3);
  s.run([](OutputState& state) { MainMenu(state); });
  EXPECT_FALSE(ColourNear(*s.state, 0, 1, 12, 3));  // on the left edge
  EXPECT_FALSE(ColourNear(*s.state, 1, 3, 12, 3));  // on the top edge
  EXPECT_TRUE(ColourNear(*s.state, 1, 1, 12, 3));
}

}  // namespace
}  // namespace kova::test

namespace kova::test {
namespace {

TEST(ContourPlot, EgaLayoutAndTheLegendErasedOnLeaving) {
  Session s = OpenFixture("PLATE6", "key F3\n", true);
  s.run([](OutputState& state) { MainMenu(state); });
  const Layout& l = s.state->ui.layout;
  ASSERT_EQ(l.legendY, 146);  // round(200 x 349 / 479)
  ASSERT_EQ(l.lineStep, 15);
  EXPECT_TRUE(TextShown(*s.platform, l.statusX, 146, "Y STRESS", 15));
  EXPECT_TRUE(TextShown(*s.platform, l.statusX, 146 + 12 * 15, "mx     30.0", 12));

  Session left = OpenFixture("PLATE6", "key F3\nkey F10\n", true);
  left.run([](OutputState& state) { MainMenu(state); });
  ASSERT_TRUE(left.exhausted);  // in the main menu again
  const Layout& ll = left.state->ui.layout;
  EXPECT_EQ(CountColour(*left.platform, ll.drawRight + 6, ll.lowerFrameTop + 2,
                        left.platform->getmaxx() - 1, ll.drawBottom, 15),
            0);
}

}  // namespace
}  // namespace kova::test
