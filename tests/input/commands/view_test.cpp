// The view options through the headless backend: autoscale edge cases, zoom, magnify, center.
#include "input/commands/view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "input/screen/picking.h"
#include "tests/input/headless_session.h"
#include "tests/input/sample_models.h"
#include "tests/input/screen_points.h"

namespace kova::input {
namespace {

using testing::Session;

// Filled by position, so every braced window in these tests reads xmin, xmax, ymin, ymax. Nothing
// requires min below max: the empty model expects a reversed one.
struct Window {
  double xmin, xmax, ymin, ymax;
};

Window viewOf(Session& s) {
  const WorldView& v = s.state().ui.view;
  return {v.viewXMin, v.viewXMax, v.viewYMin, v.viewYMax};
}

// The tolerance is absolute. Near 1.2e10 adjacent doubles lie about 2e-6 apart, so callers
// comparing large windows must pass a larger one than the default.
void expectWindow(const Window& actual, const Window& expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.xmin, expected.xmin, tolerance);
  EXPECT_NEAR(actual.xmax, expected.xmax, tolerance);
  EXPECT_NEAR(actual.ymin, expected.ymin, tolerance);
  EXPECT_NEAR(actual.ymax, expected.ymax, tolerance);
}

// On the 640 x 480 screen the drawing area is 418 pixels square: ViewAspect is 1.
TEST(View, InitialWindowsAndDrawingArea) {
  Session s("");
  EXPECT_EQ(s.state().ui.view.viewAspect, 1.0);
  expectWindow(viewOf(s), {-0.5, 10.5, -0.5, 10.5});
  EXPECT_EQ(s.model().WinXMin, -0.5);
  EXPECT_EQ(s.model().WinYMax, 10.5);
}

// Each case checks two windows: the autoscale window in the model, which may have no width or
// height, and the view made square from it. In the last case points 1 and 3 span 0 to 10 by 0 to
// 20; a tenth added on each side gives -1 to 11 by -2 to 22, and the width of 12 then grows to 24
// about x = 5, giving -7 to 17.
TEST(View, AutoscaleEdgeCases) {
  const struct {
    const char* name;
    void (*fill)(ModelStore&);
    Window autoscale;
    Window view;
  } cases[] = {
      {"single node",
       [](ModelStore& m) { testing::AddNode(m, 1, 3, 4); },
       {3, 3, 4, 4},
       {2.995, 3.005, 3.995, 4.005}},
      {"one horizontal line",
       [](ModelStore& m) {
         testing::AddNode(m, 1, 0, 5);
         testing::AddNode(m, 2, 10, 5);
       },
       {-1, 11, 5, 5},
       {-1, 11, -1, 11}},
      {"empty model",
       [](ModelStore&) {},
       {1.2e10, -1.2e10, 1.2e10, -1.2e10},
       {-1.2e10, 1.2e10, -1.2e10, 1.2e10}},
      {"points count only with Active exactly 1",
       [](ModelStore& m) {
         m.Points[1] = {0, 0, 0, 1.0};
         m.Points[2] = {100, 100, 0, 0.5};
         m.Points[3] = {10, 20, 0, 1.0};
         m.NextPoint = 3;  // record 3 is the free record after the last point: still scanned
         testing::AddNode(m, 2, -5, 0);
         m.NodeDefined[2] = false;  // an undefined node does not count
       },
       {-1, 11, -2, 22},
       {-7, 17, -2, 22}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s("");
    c.fill(s.model());
    ASSERT_TRUE(s.run(Autoscale));
    const ModelStore& m = s.model();
    // Relative for large windows, 0.012 at 1.2e10, but never below 1e-12, so limits near zero are
    // not held to an impossible match.
    const double scale = std::max(1.0, std::fabs(c.autoscale.xmin)) * 1e-12;
    expectWindow({m.WinXMin, m.WinXMax, m.WinYMin, m.WinYMax}, c.autoscale, scale);
    expectWindow(viewOf(s), c.view, std::max(1.0, std::fabs(c.view.xmin)) * 1e-12);
    EXPECT_TRUE(s.textAt(540, 70, "UNDEFINED", 11));  // redrawn, status box included
  }
}

// After an autoscale of a column of nodes the autoscale window has no width; its height is the
// pick radius, so the column's nodes can still be picked and edited.
TEST(View, AColumnCanBePickedAfterAnAutoscale) {
  // The click is scripted before the session exists, so the view that Autoscale will produce is
  // worked out here first to turn the world point into a pixel.
  WorldView column = testing::StartView();
  column.AspectFit(0, -1, 0, 11);  // the fit of the column's autoscale window below
  Session s(testing::ClickOn(0.3, 5.2, column));
  for (int k = 0; k < 3; ++k) testing::AddNode(s.model(), k + 1, 0, 5 * k);
  Pick picked;
  // Both steps share one run, so the pick reads the click against the view Autoscale has just set.
  // The click at (0.3, 5.2) is about 0.36 from node 2 at (0, 5) and about 5 from the other two.
  ASSERT_TRUE(s.run([&](InputState& st) {
    Autoscale(st);
    picked = PickNode(st);
  }));
  expectWindow({s.model().WinXMin, s.model().WinXMax, s.model().WinYMin, s.model().WinYMax},
               {0, 0, -1, 11});
  EXPECT_EQ(picked.entity, 2);
}

// The new width is 11 divided by the size of the factor; the sign is ignored. Refused entries show
// a message, wait for a key and ask again, and a blank line keeps the view. For 1e-310 the
// quotient would exceed the largest double.
TEST(View, MagnifyByAFactor) {
  const struct {
    std::string script;
    double width;
    std::vector<std::string> messages;
  } cases[] = {
      {"line 2", 5.5, {}},
      {"line 0.5", 22, {}},
      {"line -2", 5.5, {}},
      {"line 0\nkey space\nline 4", 2.75, {"INPUT ERROR IN \"0\", TRY AGAIN"}},
      {"line two\nkey space\nline 1e0", 11, {"INPUT ERROR IN \"two\", TRY AGAIN"}},
      {"line 2 3\nkey space\nline", 11, {"INPUT ERROR IN \"2 3\", TRY AGAIN"}},
      {"line 1e-310\nkey space\nline", 11, {"INPUT ERROR IN \"1e-310\", TRY AGAIN"}},
      {"line", 11, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Session s(c.script + "\n");
    ASSERT_TRUE(s.run(Magnify));
    const double half = c.width / 2;
    expectWindow(viewOf(s), {5 - half, 5 + half, 5 - half, 5 + half});
    std::vector<std::string> messages;
    // The prompt itself is filtered out, leaving just the error messages to compare.
    for (const std::string& t : s.promptLine()) {
      if (t != "ENTER MAGNIFICATION FACTOR = ") messages.push_back(t);
    }
    EXPECT_EQ(messages, c.messages);
  }
}

TEST(View, ZoomByTwoCorners) {
  // Corners at drawing-area pixels (100, 100) and (300, 200): world (100 x 11/418 - 0.5, ...).
  Session s("click left 211 160\nclick left 411 260\n");
  ASSERT_TRUE(s.run(Zoom));
  // World units per pixel. Screen y runs downwards, hence the 418 - pixel terms below; the clicks
  // are offset by (111, 60), the drawing area's corner on the screen.
  const double k = 11.0 / 418.0;
  const double x1 = -0.5 + 100 * k, x2 = -0.5 + 300 * k;
  const double y1 = -0.5 + (418 - 100) * k, y2 = -0.5 + (418 - 200) * k;
  // 200 x 100 pixels: the height grows to the width about the centre.
  const double cy = (y1 + y2) / 2, w = x2 - x1;
  expectWindow(viewOf(s), {x1, x2, cy - w / 2, cy + w / 2});
  EXPECT_EQ(s.promptLine(),
            (std::vector<std::string>{"SELECT NEW WINDOW CORNER", "SELECT OPPOSITE CORNER"}));
  EXPECT_TRUE(s.textAt(540, 70, "UNDEFINED", 11));  // redrawn
}

TEST(View, ZoomOnOnePointAndDeclinedZooms) {
  // Two equal corners span nothing, so the view is widened to 0.01 each way.
  Session same("click left 320 269\nclick left 320 269\n");
  ASSERT_TRUE(same.run(Zoom));
  const Window v = viewOf(same);
  EXPECT_NEAR(v.xmax - v.xmin, 0.01, 1e-12);
  EXPECT_NEAR(v.ymax - v.ymin, 0.01, 1e-12);

  const struct {
    const char* script;
    bool mouse;
  } declined[] = {{"click right 211 160\n", true}, {"key space\nkey enter\n", false}};
  // The right click declines the first corner; in the keyboard script space sets the first corner
  // and enter declines the second. Both must leave the view as it was.
  for (const auto& [script, mouse] : declined) {
    SCOPED_TRACE(script);
    Session s(script, {.mouse = mouse});
    ASSERT_TRUE(s.run(Zoom));
    expectWindow(viewOf(s), {-0.5, 10.5, -0.5, 10.5});
    // A redraw would put the status text checked in the tests above inside this rectangle.
    EXPECT_EQ(s.count(535, 60, 638, 185, 11), 0);  // no redraw
  }
}

TEST(View, CenterKeepsTheSizeOfAZoomedWindow) {
  // The keyboard cross-hair starts at (20, 20) of the drawing area; one step right is 10 pixels.
  Session s("line 4\nkey right\nkey space\n", {.mouse = false});
  ASSERT_TRUE(s.run(Magnify));
  ASSERT_TRUE(s.run(Center));
  const double w = 11.0 / 4;
  const double k = w / 418.0;
  // The cross-hair is at pixel (30, 20) of a view 2.75 wide, about (3.82, 6.24) in world units,
  // which becomes the new centre.
  const double x = 5 - w / 2 + 30 * k, y = 5 - w / 2 + (418 - 20) * k;
  expectWindow(viewOf(s), {x - w / 2, x + w / 2, y - w / 2, y + w / 2});
  EXPECT_EQ(s.promptLine().back(), "LOCATE NEW CENTER, PRESS SPACE BAR");

  Session declined("key enter\n", {.mouse = false});
  ASSERT_TRUE(declined.run(Center));
  expectWindow(viewOf(declined), {-0.5, 10.5, -0.5, 10.5});
}

TEST(View, MenuRunsEachOption) {
  // Autoscale on f1 works from the nodes, so the magnification before it leaves no trace: x gets
  // -0.4 to 4.4, and the height grows to the same 4.8 about y = 1.
  Session s("key f3\nline 2\nkey f1\nkey f10\n");
  testing::AddNode(s.model(), 1, 0, 0);
  testing::AddNode(s.model(), 2, 4, 2);
  ASSERT_TRUE(s.run(ViewOptionsMenu));
  EXPECT_NEAR(s.model().WinXMax, 4.4, 1e-12);
  expectWindow(viewOf(s), {-0.4, 4.4, -1.4, 3.4});
}

}  // namespace
}  // namespace kova::input
