// End-to-end tests of the deformed plot, the beam curves, the animation and the legend.
#include "output/deformed.h"

#include <gtest/gtest.h>

#include "kovaop_harness.h"

namespace kova::test {
namespace {

TEST(DeformedPlot, UndeformedOutlineInFourteenAndEveryDeformedElementInEleven) {
  // PLATE6: UX = 0.01 x, UY = -0.005 y, DispScale = 0.09 x 3 / 0.02 = 13.5.
  Session s = OpenFixture("PLATE6", "key F1\n");
  s.run([](OutputState& state) { PlotMenu(state); });
  ASSERT_TRUE(s.exhausted);  // in the view menu
  const OutputState& st = *s.state;
  EXPECT_DOUBLE_EQ(st.results.dispScale, 13.5);
  // The undeformed right edge x = 2, the deformed one at 2 + 13.5 x 0.02 = 2.27.
  EXPECT_EQ(WorldPixelColour(st, 2, 0.5), 14);
  EXPECT_TRUE(ColourNear(st, 2.27, 0.5 - 13.5 * 0.0025, 11));
  // The inner side x = 1 is drawn deformed only (at 1.135), never undeformed.
  EXPECT_EQ(WorldPixelColour(st, 1, 2.5), 0);
  EXPECT_TRUE(ColourNear(st, 1 + 13.5 * 0.01, 2.5 - 13.5 * 0.0125, 11));
  // Node 1 does not move: the deformed shape is drawn over the undeformed one there.
  EXPECT_EQ(WorldPixelColour(st, 0, 0), 11);
}

TEST(DeformedPlot, LegendShowsTheLargestDisplacements) {
  Session s = OpenFixture("PLATE6", "key F1\n");
  s.run([](OutputState& state) { PlotMenu(state); });
  const Layout& l = s.state->ui.layout;
  const struct {
    int row;
    const char* text;
  } rows[] = {{1, "DEFORMED"},     {2, "GEOMETRY"},    {3, "maximum"},
              {4, "displacement"}, {5, "X  0.020000"}, {6, "Y -0.015000"}};
  for (const auto& r : rows) {
    EXPECT_TRUE(TextShown(*s.platform, l.statusX, l.legendY + (r.row - 1) * l.lineStep, r.text, 15))
        << r.text;
  }
}

TEST(DeformedPlot, BeamEndMovedAcrossItsAxisFollowsTheSShapedCubic) {
  // SBEAM: L = 10 along X, end j moves w = 1 in Y, no rotations; DispScale = 0.09 x 10 / 1.
  Session s = OpenFixture("SBEAM", "key F1\n");
  s.run([](OutputState& state) { PlotMenu(state); });
  const OutputState& st = *s.state;
  const double scale = st.results.dispScale;
  ASSERT_DOUBLE_EQ(scale, 0.9);
  for (int k = 1; k <= 4; ++k) {
    const double t = k / 5.0;
    const double v = scale * (3 * t * t - 2 * t * t * t);
    EXPECT_EQ(WorldPixelColour(st, 10 * t, v), 11) << k;
  }
  // Not the straight chord: at x = 2 the chord lies at 0.18, the cubic at 0.0936.
  EXPECT_FALSE(ColourNear(st, 2, 0.18, 11, 0));
  EXPECT_EQ(WorldPixelColour(st, 5, 0), 14);  // undeformed axis
}

TEST(DeformedPlot, BeamCurvePointsOfARigidShiftAreStraight) {
  // All rotations 0 and both ends displaced equally: the points lie on the shifted axis.
  ResultStore r;
  r.nodeCount = 2;
  r.elementCount = 1;
  r.elementType = ElementType::kBeam;
  r.nodesPerElement = 2;
  r.nodeX[2] = 3;
  r.nodeY[2] = 4;
  r.nodeDisp[1] = {0.5, -0.25, 0};
  r.nodeDisp[2] = {0.5, -0.25, 0};
  r.elementNodes[1].corner = {0, 1, 2, 0, 0};
  const auto points = BeamCurvePoints(r, 1, 2.0);
  for (int k = 0; k <= 5; ++k) {
    EXPECT_NEAR(points[k][0], 1 + 0.6 * k, 1e-12);
    EXPECT_NEAR(points[k][1], -0.5 + 0.8 * k, 1e-12);
  }
}

TEST(DeformedPlot, ScaleZeroDrawsTheDeformedShapeOnTheUndeformedOne) {
  Session s = OpenFixture("PLATE6", "key F1\n");
  s.state->results.dispScale = 0;
  s.run([](OutputState& state) { PlotMenu(state); });
  EXPECT_EQ(WorldPixelColour(*s.state, 2, 0.5), 11);
  EXPECT_EQ(WorldPixelColour(*s.state, 1, 2.5), 11);
}

TEST(Animation, RunsUntilAKeyWaitsAndLeavesTheKeyForTheMenu) {
  Session s = OpenFixture("PLATE6", "key F2\nwait 2000\nkey F7\n");
  s.run([](OutputState& state) { PlotMenu(state); });
  ASSERT_FALSE(s.exhausted);
  OutputState& st = *s.state;
  const Layout& l = st.ui.layout;
  // The messages are erased, the last cycle stays: every frame in colour 14, up to the full
  // displacement, outline only.
  EXPECT_FALSE(TextShown(*s.platform, 10, l.message1Y, "PRESS A KEY", 12));
  EXPECT_EQ(CountColour(*s.platform, 0, l.message1Y, 100, l.message2Y + 8, 12), 0);
  EXPECT_EQ(WorldPixelColour(st, 2, 0.5), 14);
  EXPECT_TRUE(ColourNear(st, 2.27, 0.5 - 13.5 * 0.0025, 14));
  EXPECT_EQ(WorldPixelColour(st, 1, 2.5), 0);
  EXPECT_EQ(CountColour(*s.platform, l.drawLeft, l.drawTop, l.drawRight, l.drawBottom, 11), 0);
  // The key that stopped it is still waiting.
  ASSERT_TRUE(s.platform->keypressed());
  EXPECT_EQ(s.platform->readkey(), 0);
  EXPECT_EQ(s.platform->readkey(), 65);
}

TEST(Animation, ShowsItsStopMessageWhileRunning) {
  // The script runs out while the animation polls: the message is on the screen.
  Session s = OpenFixture("TRUSS16", "key F2\n");
  s.run([](OutputState& state) { PlotMenu(state); });
  ASSERT_TRUE(s.exhausted);
  const Layout& l = s.state->ui.layout;
  EXPECT_TRUE(TextShown(*s.platform, 10, l.message1Y, "PRESS A KEY", 12));
  EXPECT_TRUE(TextShown(*s.platform, 10, l.message2Y, "TO STOP", 12));
}

}  // namespace
}  // namespace kova::test

namespace kova::test {
namespace {

TEST(DeformedPlot, BeamWithCoincidingEndsIsDrawnAsItsDisplacedChord) {
  // No axis to bend about (the curve's formulas divide by the length): a straight line.
  Session s = OpenFixture("SBEAM", "");
  s.state->results.nodeX[2] = 0;
  DrawDeformedPlot(*s.state);
  EXPECT_EQ(WorldPixelColour(*s.state, 0, 0.45), 11);
}

}  // namespace
}  // namespace kova::test
