// The pointer: keyboard cross-hair and mouse, through LocateCursor.
#include "toolkit/interaction/cursor.h"

#include <gtest/gtest.h>

#include "tests/toolkit/screen_fixture.h"

namespace kova {
namespace {

using testing::Screen;

// A screen with the view fitted to a 0..100 square world and the viewport on the drawing area,
// as the callers set it up.
struct PointerScreen : Screen {
  explicit PointerScreen(const std::string& script, bool mouse = true, bool ega = false)
      : Screen(script, ega, mouse) {
    ui.view.AspectFit(0, 0, 100, 100);
    MouseReset(ui);
    const WorldView& v = ui.view;
    platform->setviewport(v.left, v.top, v.right, v.bottom, true);
  }
  void expectWorldOf(int sx, int sy, double x, double y) const {
    double ex, ey;
    ui.view.ScreenToWorld(static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy), ex, ey);
    EXPECT_DOUBLE_EQ(x, ex);
    EXPECT_DOUBLE_EQ(y, ey);
  }
  int areaPixel(int x, int y) const { return pixel(ui.view.left + x, ui.view.top + y); }
};

TEST(LocateCursorKeys, ReturnsTheKeyAndTheCrossHairPosition) {
  struct Case {
    const char* script;
    int key, x, y;
  };
  const Case cases[] = {
      {"key Enter\n", kFinishKey, 20, 20},  // no move: the kept start position
      {"key Space\n", kSelectKey, 20, 20},
      {"key Right Right Up Enter\n", kFinishKey, 40, 10},         // up is smaller y on the screen
      {"key Down Left a F1 Space\n", kSelectKey, 10, 30},         // other keys are ignored
      {"key Left Left Left Up Up Up Enter\n", kFinishKey, 0, 0},  // stops at the edges
  };
  for (const Case& c : cases) {
    PointerScreen s(c.script, false);
    double x = -1, y = -1;
    EXPECT_EQ(LocateCursor(s.ui, x, y), c.key) << c.script;
    s.expectWorldOf(c.x, c.y, x, y);
    EXPECT_EQ(s.ui.cursor.crossX, c.x);
    EXPECT_EQ(s.ui.cursor.crossY, c.y);
  }
}

TEST(LocateCursorKeys, PositionIsKeptBetweenCallsAndClampedAtFarEdges) {
  PointerScreen s("key Right Enter\nkey Down Enter\n", false);
  double x, y;
  LocateCursor(s.ui, x, y);
  LocateCursor(s.ui, x, y);
  EXPECT_EQ(s.ui.cursor.crossX, 30);
  EXPECT_EQ(s.ui.cursor.crossY, 30);
  const WorldView& v = s.ui.view;
  PlaceCrossHair(s.ui, 5000, 5000);
  EXPECT_EQ(s.ui.cursor.crossX, v.right - v.left);
  EXPECT_EQ(s.ui.cursor.crossY, v.bottom - v.top);
  MoveCrossHair(s.ui, 10, -10);
  EXPECT_EQ(s.ui.cursor.crossX, v.right - v.left);
  EXPECT_EQ(s.ui.cursor.crossY, v.bottom - v.top);
}

TEST(LocateCursorKeys, ScreenIsIdenticalAfterTheCrossHairIsRemoved) {
  for (bool ega : {false, true}) {
    // A busy picture under the cross-hair, including the frame just outside the area.
    PointerScreen s("key Up Up Left Left Left Right Down Down Down Down Enter\n", false, ega);
    Platform& p = *s.platform;
    p.setviewport(0, 0, p.getmaxx(), p.getmaxy(), true);
    for (int k = 0; k < 60; ++k) {
      p.setcolor(k % 15 + 1);
      p.line(k * 11, 0, 640 - k * 7, p.getmaxy());
    }
    const WorldView& v = s.ui.view;
    p.setviewport(v.left, v.top, v.right, v.bottom, true);
    p.setcolor(7);
    const auto before = p.framebuffer();
    double x, y;
    LocateCursor(s.ui, x, y);
    EXPECT_EQ(p.framebuffer(), before) << "ega " << ega;
    EXPECT_EQ(p.getcolor(), 7) << "the caller's colour is given back";
    EXPECT_FALSE(s.ui.cursor.shown);
  }
}

TEST(LocateCursorKeys, CrossHairArmsAndCentreWhileShown) {
  for (bool mono : {false, true}) {
    PointerScreen s("", false);
    s.ui.colours.build(mono);
    double x, y;
    EXPECT_THROW(LocateCursor(s.ui, x, y), ScriptExhausted);
    const int arm = mono ? 15 : 11;
    EXPECT_EQ(s.areaPixel(20, 20), 11) << "the centre is colour 11 itself";
    for (int d : {2, 7, 10}) {
      EXPECT_EQ(s.areaPixel(20 + d, 20), arm);
      EXPECT_EQ(s.areaPixel(20 - d, 20), arm);
      EXPECT_EQ(s.areaPixel(20, 20 + d), arm);
      EXPECT_EQ(s.areaPixel(20, 20 - d), arm);
    }
    EXPECT_EQ(s.areaPixel(20 + 12, 20), arm);
    EXPECT_EQ(s.areaPixel(20 + 13, 20), 0);
    EXPECT_EQ(s.areaPixel(20, 20 + 11), 0);
    EXPECT_EQ(s.areaPixel(21, 20), 0) << "a gap of one pixel around the centre";
    EXPECT_EQ(s.areaPixel(20, 19), 0);
  }
}

TEST(LocateCursorKeys, CrossHairAtTheCornerStaysInsideTheArea) {
  PointerScreen s("", false);
  Platform& p = *s.platform;
  const auto before = p.framebuffer();
  s.ui.cursor.crossX = 0;
  s.ui.cursor.crossY = 0;
  double x, y;
  EXPECT_THROW(LocateCursor(s.ui, x, y), ScriptExhausted);
  // Nothing outside the drawing area changed.
  const WorldView& v = s.ui.view;
  const int w = p.getmaxx() + 1;
  for (int yy = 0; yy <= p.getmaxy(); ++yy) {
    for (int xx = 0; xx < w; ++xx) {
      if (xx >= v.left && xx <= v.right && yy >= v.top && yy <= v.bottom) continue;
      ASSERT_EQ(p.framebuffer()[static_cast<std::size_t>(yy) * w + xx],
                before[static_cast<std::size_t>(yy) * w + xx]);
    }
  }
}

TEST(LocateCursorMouse, ClicksGiveKeyAndWorldPosition) {
  struct Case {
    const char* script;
    int key, screenX, screenY;
  };
  const Case cases[] = {
      {"click left 200 150\n", kSelectKey, 200, 150},
      {"click right 300 250\n", kFinishKey, 300, 250},
      {"click left 200 150 right 250 160\n", kFinishKey, 250, 160},  // right wins a tie
      {"click right 250 160 left 200 150\n", kFinishKey, 250, 160},
      // Clicks made before the call (while the program read a key) are not taken.
      {"click left 111 60\nkey F1\nclick right 400 300\n", kFinishKey, 400, 300},
      // The pointer cannot leave the drawing area.
      {"click left 5 5\n", kSelectKey, 111, 60},
      {"click right 639 479\n", kFinishKey, 529, 478},
  };
  for (const Case& c : cases) {
    PointerScreen s(c.script);
    ASSERT_TRUE(s.ui.cursor.mousePresent);
    if (std::string(c.script).find("key F1") != std::string::npos) {
      EXPECT_EQ(s.platform->readkey(), 0);
      EXPECT_EQ(s.platform->readkey(), kKeyF1);
    }
    double x = -1, y = -1;
    EXPECT_EQ(LocateCursor(s.ui, x, y), c.key) << c.script;
    s.expectWorldOf(c.screenX - s.ui.view.left, c.screenY - s.ui.view.top, x, y);
    EXPECT_TRUE(s.blank()) << "no cross-hair is drawn with the mouse";
  }
}

TEST(LocateCursorMouse, EachClickOfAScriptGoesToTheNextPick) {
  // A pick, then a finish, then a pick: each click on its own line is taken by the next call.
  PointerScreen s("click left 200 150\nclick right 300 250\nclick left 210 160\n"
                  "click right 220 170\n");
  double x, y;
  EXPECT_EQ(LocateCursor(s.ui, x, y), kSelectKey);
  EXPECT_EQ(LocateCursor(s.ui, x, y), kFinishKey);
  s.expectWorldOf(300 - s.ui.view.left, 250 - s.ui.view.top, x, y);
  EXPECT_EQ(LocateCursor(s.ui, x, y), kSelectKey);
  s.expectWorldOf(210 - s.ui.view.left, 160 - s.ui.view.top, x, y);
  EXPECT_EQ(LocateCursor(s.ui, x, y), kFinishKey);
}

TEST(LocateCursorMouse, KeysAreNotTakenWhilePointingWithTheMouse) {
  PointerScreen s("key Enter\nclick left 300 300\n");
  double x, y;
  EXPECT_EQ(LocateCursor(s.ui, x, y), kSelectKey);
  EXPECT_EQ(s.platform->readkey(), 13) << "the Enter is still waiting";
}

TEST(LocateCursorMouse, KeyboardIsUsedWithoutAMouseOrWhenAsked) {
  PointerScreen noMouse("key Enter\n", false);
  EXPECT_FALSE(noMouse.ui.cursor.mousePresent);
  double x, y;
  EXPECT_EQ(LocateCursor(noMouse.ui, x, y), kFinishKey);
  PointerScreen asked("click left 300 300\nkey Space\n");
  EXPECT_EQ(LocateCursor(asked.ui, x, y, false), kSelectKey);
}

// Every click the script gives after the program starts pointing arrives, also the one on the
// line right after a click that the previous pick took: picking, then declining, then picking.
TEST(LocateCursorMouse, EachClickOfTheScriptArrivesAtTheNextPick) {
  PointerScreen s("click left 200 150\nclick right 300 250\nclick left 250 200\n");
  const struct {
    int key, screenX, screenY;
  } picks[] = {{kSelectKey, 200, 150}, {kFinishKey, 300, 250}, {kSelectKey, 250, 200}};
  for (const auto& pick : picks) {
    double x = -1, y = -1;
    ASSERT_EQ(LocateCursor(s.ui, x, y), pick.key) << pick.screenX;
    s.expectWorldOf(pick.screenX - s.ui.view.left, pick.screenY - s.ui.view.top, x, y);
  }
}

}  // namespace
}  // namespace kova
