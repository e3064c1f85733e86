// Zoom, magnify and center of the view window, shared by both graphical programs.
#include "toolkit/interaction/view_commands.h"

#include <gtest/gtest.h>

#include "tests/toolkit/screen_fixture.h"
#include "toolkit/interaction/cursor.h"

namespace kova {
namespace {

using testing::Screen;

// World coordinates of the edges of a view, kept apart from WorldView so that a test can write an
// expected window as four plain numbers.
struct Window {
  double xmin, xmax, ymin, ymax;
};

// Copies the edges by value, so the result still holds the old window after a command has changed
// the view.
Window windowOf(const WorldView& v) {
  return {v.viewXMin, v.viewXMax, v.viewYMin, v.viewYMax};
}

// Compares to within a few units in the last place, so expected values have to be worked out in
// double as well.
void expectWindow(const WorldView& v, const Window& w) {
  EXPECT_DOUBLE_EQ(v.viewXMin, w.xmin);
  EXPECT_DOUBLE_EQ(v.viewXMax, w.xmax);
  EXPECT_DOUBLE_EQ(v.viewYMin, w.ymin);
  EXPECT_DOUBLE_EQ(v.viewYMax, w.ymax);
}

// A square drawing area showing (0, 0) to (10, 10), in either program's variant.
WorldView squareView(bool outputVariant) {
  // The variant is set before the fit because AspectFit treats small sizes differently in the two
  // variants, and setArea comes first because the fit needs the shape of the area.
  WorldView view;
  view.outputVariant = outputVariant;
  view.setArea(0, 0, 100, 100, 1.0);
  view.AspectFit(0, 0, 10, 10);
  return view;
}

// The size is divided by the factor and the centre (5, 5) stays. Factor 2 turns the width 10 into
// 5, giving 2.5 to 7.5, and 0.5 turns it into 20, giving -5 to 15. With 1e-308 the width would be
// 1e309, beyond a double, so the call returns false and leaves the window alone. Factor 1 still
// counts as accepted.
TEST(MagnifyWindow, FactorsAboutTheCentreAndRefusedFactors) {
  const struct {
    double factor;
    bool changed;
    Window window;
  } cases[] = {{2, true, {2.5, 7.5, 2.5, 7.5}},  {0.5, true, {-5, 15, -5, 15}},
               {-2, true, {2.5, 7.5, 2.5, 7.5}},  // a negative factor acts as its size
               {1, true, {0, 10, 0, 10}},        {0, false, {0, 10, 0, 10}},
               {1e-308, false, {0, 10, 0, 10}}};  // the window would not be finite
  for (bool outputVariant : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.factor);
      WorldView view = squareView(outputVariant);
      EXPECT_EQ(MagnifyWindow(view, c.factor), c.changed);
      expectWindow(view, c.window);
    }
  }
}

TEST(CenterWindow, KeepsTheSizeOfTheWindow) {
  WorldView view = squareView(false);
  ASSERT_TRUE(MagnifyWindow(view, 4));
  CenterWindow(view, 1, -3);
  // Magnifying by 4 left a window 10 / 4 = 2.5 wide, so each edge lies 1.25 from the new centre.
  expectWindow(view, {1 - 1.25, 1 + 1.25, -3 - 1.25, -3 + 1.25});
}

// Both picks by the keyboard cross-hair, which starts at (20, 20) of the drawing area.
TEST(ZoomByCorners, TwoCornersOrADeclinedPick) {
  // Space takes a corner and Enter declines, at the first corner or the second. Five presses of
  // Right carry the cross-hair 50 pixels, from 20 to 70.
  const struct {
    const char* script;
    bool zoomed;
  } cases[] = {{"key space\nkey right right right right right\nkey space\n", true},
               {"key enter\n", false},
               {"key space\nkey enter\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Screen s(c.script);
    s.ui.view.AspectFit(0, 0, 10, 10);
    const Window before = windowOf(s.ui.view);
    EXPECT_EQ(ZoomByCorners(s.ui, false), c.zoomed);
    if (!c.zoomed) {
      expectWindow(s.ui.view, before);
    } else {
      // Corners 50 pixels apart in X on one row: the width is theirs, the height follows.
      const double k = 10.0 / (s.ui.view.right - s.ui.view.left);
      // Here k is world units per pixel. The fit began at world x = 0, so the left edge of the new
      // window is simply 20 pixels times k.
      EXPECT_NEAR(s.ui.view.viewXMax - s.ui.view.viewXMin, 50 * k, 1e-9);
      EXPECT_NEAR(s.ui.view.viewXMin, 20 * k, 1e-9);
    }
    EXPECT_TRUE(s.blank()) << "prompts and cross-hair are gone afterwards";
    EXPECT_EQ(s.platform->getcolor(), 15);
  }
}

TEST(PickPoint, PromptStandsOnThePromptLineWhilePointing) {
  Screen s("");
  double x = 0, y = 0;
  // With an empty script the wait for a key throws, which leaves the screen as it stood in the
  // middle of the pick.
  EXPECT_THROW(PickPoint(s.ui, "LOCATE NEW CENTER, PRESS SPACE BAR", x, y, false), ScriptExhausted);
  EXPECT_TRUE(s.showsText(0, s.ui.layout.promptY, "LOCATE NEW CENTER, PRESS SPACE BAR", 12));
}

TEST(CenterOnPick, MovesToTheMouseClick) {
  Screen s("click left 320 269\n");
  MouseReset(s.ui);
  s.ui.view.AspectFit(0, 0, 10, 10);
  // A copy, because the pick below changes the view and the expected centre must come from the old
  // mapping.
  const WorldView before = s.ui.view;
  double x = 0, y = 0;
  // The script clicks in screen pixels, but ScreenToWorld counts from the corner of the drawing
  // area. With its left edge at 111 and top at 60, the click becomes (209, 209).
  before.ScreenToWorld(static_cast<std::int16_t>(320 - before.left),
                       static_cast<std::int16_t>(269 - before.top), x, y);
  ASSERT_TRUE(CenterOnPick(s.ui, true));
  const WorldView& v = s.ui.view;
  EXPECT_NEAR((v.viewXMin + v.viewXMax) / 2, x, 1e-9);
  EXPECT_NEAR((v.viewYMin + v.viewYMax) / 2, y, 1e-9);
  EXPECT_NEAR(v.viewXMax - v.viewXMin, before.viewXMax - before.viewXMin, 1e-9);
}

}  // namespace
}  // namespace kova
