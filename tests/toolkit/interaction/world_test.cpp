// World and screen mapping, and the screen layout on VGA and EGA.
#include "toolkit/interaction/world.h"

#include <gtest/gtest.h>

#include "tests/toolkit/screen_fixture.h"
#include "toolkit/interaction/layout.h"

namespace kova {
namespace {

// Width and height are the far pixel coordinates of an area starting at 0, so area(400, 300) runs
// from 0 to 400 inclusive. The pixel aspect of 1 makes the aspect of the view plain width over
// height.
WorldView area(int width, int height, bool outputVariant = false) {
  WorldView v;
  v.outputVariant = outputVariant;
  v.setArea(0, 0, width, height, 1.0);
  return v;
}

// Both sizes are zero and are first raised to 0.01. The area has aspect 2, so the width then grows
// to 0.02 while the height stays.
TEST(AspectFit, SinglePointGivesTheMinimumWindowWidenedToTheAspect) {
  WorldView v = area(200, 100);  // twice as wide as high
  v.AspectFit(3, 4, 3, 4);
  EXPECT_NEAR(v.viewXMax - v.viewXMin, 0.02, 1e-12);
  EXPECT_NEAR(v.viewYMax - v.viewYMin, 0.01, 1e-12);
  EXPECT_DOUBLE_EQ((v.viewXMin + v.viewXMax) / 2, 3);
  EXPECT_DOUBLE_EQ((v.viewYMin + v.viewYMax) / 2, 4);
}

TEST(AspectFit, WidensInOneDirectionOnlyAroundTheCentre) {
  struct Case {
    double x1, y1, x2, y2;
    double width, height;
  };
  // The area has aspect 2. In the first row a width of 8 needs a height of 8 / 2 = 4, so Y runs
  // from -1 to 3 about its centre 1. In the second a height of 8 needs a width of 16. The zero
  // width of the fourth row follows its height of 2 and becomes 4.
  const Case cases[] = {
      {0, 0, 8, 2, 8, 4},      // wider than the area: keeps its width, gains height
      {0, 0, 2, 8, 16, 8},     // narrower: gains width
      {10, 10, 0, 5, 10, 5},   // exactly the aspect, corners in any order
      {5, 1, 5, 3, 4, 2},      // zero width
      {0, 0, 0.004, 1, 2, 1},  // a tiny width is raised to 0.01 first (no effect here)
  };
  for (const Case& c : cases) {
    WorldView v = area(200, 100);
    v.AspectFit(c.x1, c.y1, c.x2, c.y2);
    EXPECT_DOUBLE_EQ(v.viewXMax - v.viewXMin, c.width);
    EXPECT_DOUBLE_EQ(v.viewYMax - v.viewYMin, c.height);
    // The sum of two opposite edges is twice the centre, so equal sums show that the centre has
    // not moved.
    EXPECT_DOUBLE_EQ(v.viewXMin + v.viewXMax, c.x1 + c.x2);
    EXPECT_DOUBLE_EQ(v.viewYMin + v.viewYMax, c.y1 + c.y2);
  }
}

// The main variant raises every size below 0.01 to 0.01. The output variant does that for a size
// of zero and otherwise keeps what it is given: 0.004 by 0.002 becomes 0.004 by 0.004, with the
// height widened to the square area.
TEST(AspectFit, OutputVariantKeepsSmallNonZeroSizes) {
  WorldView main = area(100, 100), output = area(100, 100, true);
  main.AspectFit(0, 0, 0.004, 0.002);
  output.AspectFit(0, 0, 0.004, 0.002);
  EXPECT_NEAR(main.viewXMax - main.viewXMin, 0.01, 1e-12);
  EXPECT_NEAR(output.viewXMax - output.viewXMin, 0.004, 1e-12);
  EXPECT_NEAR(output.viewYMax - output.viewYMin, 0.004, 1e-12);
  output.AspectFit(1, 1, 1, 1);
  EXPECT_NEAR(output.viewXMax - output.viewXMin, 0.01, 1e-12);
}

TEST(WorldToScreen, CornersAndRounding) {
  WorldView v = area(400, 300);
  v.AspectFit(0, 0, 4, 3);
  std::int32_t sx, sy;
  // Screen rows count downwards, so the largest world Y belongs to row 0 and the smallest to row
  // 300.
  v.WorldToScreen(v.viewXMax, v.viewYMax, sx, sy);
  EXPECT_EQ(sx, 400);
  EXPECT_EQ(sy, 0);
  v.WorldToScreen(v.viewXMin, v.viewYMin, sx, sy);
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 300);
  v.AspectFit(0, 0, 400, 300);  // one unit a pixel
  v.WorldToScreen(0.25, 299.75, sx, sy);
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 0);
  v.WorldToScreen(0.5, 299.5, sx, sy);  // exactly half a pixel: away from zero
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(sy, 1);
  // Rounding half upwards would give 0 here. Row and column both compute as -0.5 and must become
  // -1.
  v.WorldToScreen(-0.5, 300.5, sx, sy);
  EXPECT_EQ(sx, -1);
  EXPECT_EQ(sy, -1);
}

// The fit gives 100 pixels a unit. World 1e6 would be pixel 1e8, which the main variant cuts to
// 32700, inside a 16-bit integer. The output variant passes 1e4 on as pixel 1000000 and stops only
// at the limits of 32 bits.
TEST(WorldToScreen, FarPointsAreLimitedOnlyInTheMainVariant) {
  WorldView main = area(400, 300), output = area(400, 300, true);
  main.AspectFit(0, 0, 4, 3);
  output.AspectFit(0, 0, 4, 3);
  std::int32_t sx, sy;
  main.WorldToScreen(1e6, -1e6, sx, sy);
  EXPECT_EQ(sx, 32700);
  EXPECT_EQ(sy, 32700);
  main.WorldToScreen(-1e6, 1e6, sx, sy);
  EXPECT_EQ(sx, -32700);
  EXPECT_EQ(sy, -32700);
  output.WorldToScreen(1e4, 0, sx, sy);
  EXPECT_EQ(sx, 1000000);
  output.WorldToScreen(1e300, -1e300, sx, sy);  // saturates instead of overflowing
  EXPECT_EQ(sx, 2147483647);
  EXPECT_EQ(sy, 2147483647);
}

TEST(ScreenToWorld, InverseAtTheCornersAndInside) {
  WorldView v = area(400, 300);
  v.AspectFit(-2, -1, 6, 5);
  double x, y;
  v.ScreenToWorld(0, 300, x, y);
  EXPECT_DOUBLE_EQ(x, v.viewXMin);
  EXPECT_DOUBLE_EQ(y, v.viewYMin);
  v.ScreenToWorld(400, 0, x, y);
  EXPECT_DOUBLE_EQ(x, v.viewXMax);
  EXPECT_DOUBLE_EQ(y, v.viewYMax);
  // Going to world and back must return the same pixel, so rounding has to absorb the error of the
  // division. At 50 pixels a unit, column 17 is world x = -2 + 17 / 50 = -1.66.
  for (int px : {0, 17, 200, 399}) {
    v.ScreenToWorld(static_cast<std::int16_t>(px), 123, x, y);
    std::int32_t sx, sy;
    v.WorldToScreen(x, y, sx, sy);
    EXPECT_EQ(sx, px);
    EXPECT_EQ(sy, 123);
  }
}

TEST(WorldLine, DrawsBetweenTheMappedPointsInTheViewport) {
  testing::Screen s("");
  WorldView& v = s.ui.view;
  v.AspectFit(0, 0, 10, 10);
  Platform& p = *s.platform;
  // World lines are drawn in coordinates relative to the drawing area, so the viewport must be set
  // first. Its last argument turns on the clipping that the long line below relies on.
  p.setviewport(v.left, v.top, v.right, v.bottom, true);
  p.setcolor(14);
  v.WorldLine(p, v.viewXMin, v.viewYMin, v.viewXMax, v.viewYMax);
  EXPECT_EQ(s.pixel(v.left, v.bottom), 14);
  EXPECT_EQ(s.pixel(v.right, v.top), 14);
  v.WorldMoveTo(p, v.viewXMin, v.viewYMax);
  v.WorldLineTo(p, 1e9, v.viewYMax);  // limited, and clipped to the area
  EXPECT_EQ(s.pixel(v.right, v.top), 14);
  EXPECT_EQ(s.pixel(v.right + 1, v.top), 0);
  // The area is square, so the diagonal and the top row each cover right - left + 1 = 419 pixels.
  // They share the top right corner, hence the one subtracted.
  EXPECT_EQ(s.countColour(14), (v.right - v.left + 1) * 2 - 1);
}

TEST(MinMax, SixteenBitIntegers) {
  EXPECT_EQ(Min(-3, 7), -3);
  // The comparison must be signed: read as an unsigned 16-bit number, -3 would be 65533 and win.
  EXPECT_EQ(Max(-3, 7), 7);
  EXPECT_EQ(Max(-32768, -32768), -32768);
}

// Here the drawing area is 418 pixels both ways, 111 to 529 and 60 to 478.
TEST(ComputeLayout, VgaIsTheDesignItself) {
  const Layout l = ComputeLayout(639, 479);
  const Layout design;  // the defaults are the 640 x 480 design
  EXPECT_EQ(l.titleY, 20);
  EXPECT_EQ(l.promptY, design.promptY);
  EXPECT_EQ(l.message1Y, 280);
  EXPECT_EQ(l.message2Y, 300);
  EXPECT_EQ(l.menuLabelY, 70);
  EXPECT_EQ(l.lineStep, 20);
  EXPECT_EQ(l.drawLeft, 111);
  EXPECT_EQ(l.drawRight, 529);
  EXPECT_EQ(l.drawTop, 60);
  EXPECT_EQ(l.drawBottom, 478);
  EXPECT_EQ(l.statusFrameLeft, 534);
  EXPECT_EQ(l.statusFrameBottom, 186);
  EXPECT_EQ(l.lowerFrameTop, 190);
  EXPECT_EQ(l.statusX, 540);
  EXPECT_EQ(l.legendY, 200);
  EXPECT_EQ(l.headerNameX, 180);
  EXPECT_EQ(l.headerDateX, 480);
}

// Rows are scaled by 349 / 479, about 0.7286, and columns stay, as both screens are 640 wide.
// Frames and the drawing area truncate, so 60 gives 43.72 and then 43. Message lines round, so 300
// gives 218.58 and then 219.
TEST(ComputeLayout, EgaScalesEveryPosition) {
  const Layout l = ComputeLayout(639, 349);
  EXPECT_EQ(l.promptY, 29);
  EXPECT_EQ(l.titleY, 15);
  EXPECT_EQ(l.message1Y, 204);
  EXPECT_EQ(l.message2Y, 219);
  EXPECT_EQ(l.lineStep, 15);      // round(14.57)
  EXPECT_EQ(l.menuLabelY, 51);    // trunc(51.00)
  EXPECT_EQ(l.menuFrameTop, 42);  // trunc(42.99)
  EXPECT_EQ(l.drawTop, 43);
  EXPECT_EQ(l.drawBottom, 348);
  EXPECT_EQ(l.statusFrameBottom, 135);  // trunc(135.52)
  EXPECT_EQ(l.lowerFrameTop, 138);
  EXPECT_EQ(l.legendY, 146);  // round(145.72)
  EXPECT_EQ(l.drawLeft, 111);
}

TEST(SetUpScreen, AspectOfTheDrawingAreaOnBothScreens) {
  testing::Screen vga("");
  EXPECT_EQ(vga.ui.view.left, 111);
  EXPECT_EQ(vga.ui.view.bottom, 478);
  EXPECT_DOUBLE_EQ(vga.ui.view.viewAspect, 1.0);
  testing::Screen ega("", true);
  EXPECT_EQ(ega.ui.view.top, 43);
  EXPECT_DOUBLE_EQ(ega.ui.view.pixelAspect, 0.7292);
  // The EGA drawing area is 418 by 348 - 43 = 305 pixels. Multiplying by the pixel aspect brings
  // the view back to nearly square, about 0.9994.
  EXPECT_DOUBLE_EQ(ega.ui.view.viewAspect, 418.0 / 305.0 * 0.7292);
  EXPECT_EQ(ega.ui.colours[5], 5);
}

}  // namespace
}  // namespace kova
