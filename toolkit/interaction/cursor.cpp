// The pointer: mouse driver calls, the keyboard cross-hair with its saved block, and
// LocateCursor, which asks the user for a place in the drawing area.
#include "toolkit/interaction/cursor.h"

#include <algorithm>

namespace kova {
namespace {

constexpr int kArmReachX = 12, kArmReachY = 10, kArmGap = 2;
constexpr int kBlockHalfWidth = 13, kBlockHalfHeight = 11;
constexpr int kStep = 10;

// The saved block's rectangle around the cross-hair, in drawing-area coordinates.
int blockLeft(const CursorState& c) {
  return std::max(c.crossX - kBlockHalfWidth, 0);
}
int blockTop(const CursorState& c) {
  return std::max(c.crossY - kBlockHalfHeight, 0);
}

void removeCrossHair(Ui& ui) {
  if (!ui.cursor.shown) return;
  ui.platform.putimage(blockLeft(ui.cursor), blockTop(ui.cursor), ui.cursor.saved);
  ui.cursor.saved = ImageBlock{};
  ui.cursor.shown = false;
}

void crossHairWorld(const Ui& ui, double& x, double& y) {
  ui.view.ScreenToWorld(static_cast<std::int16_t>(ui.cursor.crossX),
                        static_cast<std::int16_t>(ui.cursor.crossY), x, y);
}

}  // namespace

void MouseReset(Ui& ui) {
  int buttons = 0;
  ui.cursor.mousePresent = ui.platform.mouseReset(buttons);
  ui.cursor.mouseButtons = buttons;
}

void MouseShow(Ui& ui) {
  ui.platform.mouseShow();
}
void MouseHide(Ui& ui) {
  ui.platform.mouseHide();
}
MouseReleases MouseButtonReleases(Ui& ui, int button) {
  return ui.platform.mouseButtonReleases(button);
}
void MouseXRange(Ui& ui, int a, int b) {
  ui.platform.mouseXRange(std::min(a, b), std::max(a, b));
}
void MouseYRange(Ui& ui, int a, int b) {
  ui.platform.mouseYRange(std::min(a, b), std::max(a, b));
}

void DrawCrossHair(Ui& ui) {
  Platform& p = ui.platform;
  const int x = ui.cursor.crossX, y = ui.cursor.crossY;
  p.setcolor(ui.colours[11]);
  p.line(x + kArmGap, y, x + kArmReachX, y);
  p.line(x - kArmGap, y, x - kArmReachX, y);
  p.line(x, y + kArmGap, x, y + kArmReachY);
  p.line(x, y - kArmGap, x, y - kArmReachY);
  p.putpixel(x, y, 11);
}

void PlaceCrossHair(Ui& ui, int x, int y) {
  const WorldView& v = ui.view;
  CursorState& c = ui.cursor;
  removeCrossHair(ui);  // never two blocks at once
  c.crossX = std::clamp(x, 0, std::max(0, v.right - v.left));
  c.crossY = std::clamp(y, 0, std::max(0, v.bottom - v.top));
  Platform& p = ui.platform;
  c.saved = p.getimage(blockLeft(c), blockTop(c), std::min(c.crossX + kBlockHalfWidth, p.getmaxx()),
                       std::min(c.crossY + kBlockHalfHeight, p.getmaxy()));
  c.shown = true;
  DrawCrossHair(ui);
}

void MoveCrossHair(Ui& ui, int dx, int dy) {
  removeCrossHair(ui);
  PlaceCrossHair(ui, ui.cursor.crossX + dx, ui.cursor.crossY - dy);
}

namespace {

int locateWithMouse(Ui& ui, double& x, double& y) {
  const WorldView& v = ui.view;
  MouseXRange(ui, v.left, v.right);
  MouseYRange(ui, v.top, v.bottom);
  MouseShow(ui);
  // Releases made before the question was asked do not count.
  MouseButtonReleases(ui, kMouseLeft);
  MouseButtonReleases(ui, kMouseRight);
  int key = 0;
  int px = 0, py = 0;
  // The right button wins when both were released. It is asked first, and the left one only
  // when the right found nothing: a button asked after the click was already taken would count
  // as asked in vain, and a scripted run would hand the next click to the flush above.
  while (key == 0) {
    const MouseReleases right = MouseButtonReleases(ui, kMouseRight);
    if (right.count > 0) {
      // A left release of the same moment is dropped by the next call's flush.
      key = kFinishKey, px = right.x, py = right.y;
      break;
    }
    const MouseReleases left = MouseButtonReleases(ui, kMouseLeft);
    if (left.count > 0) key = kSelectKey, px = left.x, py = left.y;
  }
  MouseHide(ui);
  ui.view.ScreenToWorld(static_cast<std::int16_t>(px - v.left),
                        static_cast<std::int16_t>(py - v.top), x, y);
  return key;
}

int locateWithKeys(Ui& ui, double& x, double& y) {
  Platform& p = ui.platform;
  PlaceCrossHair(ui, ui.cursor.crossX, ui.cursor.crossY);
  crossHairWorld(ui, x, y);
  int key = 0;
  while (key != kSelectKey && key != kFinishKey) {
    key = p.readkey();
    if (key == 0) {
      switch (p.readkey()) {
        case kKeyUp:
          MoveCrossHair(ui, 0, kStep);
          break;
        case kKeyDown:
          MoveCrossHair(ui, 0, -kStep);
          break;
        case kKeyLeft:
          MoveCrossHair(ui, -kStep, 0);
          break;
        case kKeyRight:
          MoveCrossHair(ui, kStep, 0);
          break;
        default:
          break;
      }
    }
    crossHairWorld(ui, x, y);
  }
  removeCrossHair(ui);
  return key;
}

}  // namespace

int LocateCursor(Ui& ui, double& x, double& y, bool useMouse) {
  // The cross-hair draws in its own colours; the caller's drawing colour is given back.
  const int colour = ui.platform.getcolor();
  const int key =
      useMouse && ui.cursor.mousePresent ? locateWithMouse(ui, x, y) : locateWithKeys(ui, x, y);
  ui.platform.setcolor(colour);
  return key;
}

}  // namespace kova
