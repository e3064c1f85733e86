// The view window, its fit to the drawing area, and the world <-> screen conversions.
#include "toolkit/interaction/world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "toolkit/platform/platform.h"

namespace kova {
namespace {

// Fits a window of world coordinates to a pixel area and converts points both ways, with y growing
// upwards in the world and downwards on the screen. setArea comes before AspectFit, which shapes
// the window by the viewAspect computed there. The line and move calls convert through
// WorldToScreen before they draw.
constexpr double kMinimumSize = 0.01;
constexpr double kScreenLimit = 32700;

// Rounds halves away from zero. Values beyond the 32-bit range saturate rather than overflow
// (a point at a huge distance from an unlimited view still maps to the far edge).
std::int32_t roundSaturated(double v) {
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  // NaN fails both comparisons below and would reach the cast, which is undefined for values that
  // an integer cannot hold.
  if (std::isnan(v)) return 0;
  v = std::round(v);
  if (v >= kHigh) return std::numeric_limits<std::int32_t>::max();
  if (v <= kLow) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

}  // namespace

void WorldView::setArea(int l, int t, int r, int b, double aspect) {
  left = l, top = t, right = r, bottom = b;
  pixelAspect = aspect;
  // The cast keeps the division out of integers: 600 by 400 pixels with square pixels gives 1.5.
  // An area without height skips the division.
  viewAspect = bottom != top ? static_cast<double>(right - left) / (bottom - top) * pixelAspect
                             : pixelAspect;
}

void WorldView::AspectFit(double x1, double y1, double x2, double y2) {
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  double w = std::fabs(x1 - x2), h = std::fabs(y1 - y2);
  if (outputVariant) {
    if (w == 0) w = kMinimumSize;
    if (h == 0) h = kMinimumSize;
  } else {
    if (w < kMinimumSize) w = kMinimumSize;
    if (h < kMinimumSize) h = kMinimumSize;
  }
  const double r = w / h;
  // Only the side that is too short grows, around the same centre, so the requested rectangle
  // stays in view. With viewAspect 1.5, a 2 by 4 request becomes 6 by 4.
  if (r < viewAspect) {
    w = h * viewAspect;
  } else if (r > viewAspect) {
    h = w / viewAspect;
  }
  viewXMin = cx - w / 2;
  viewXMax = cx + w / 2;
  viewYMin = cy - h / 2;
  viewYMax = cy + h / 2;
}

void WorldView::WorldToScreen(double x, double y, std::int32_t& sx, std::int32_t& sy) const {
  double px = (x - viewXMin) / (viewXMax - viewXMin) * (right - left);
  // Measured from viewYMax, so the top of the window lands on pixel row 0.
  double py = (viewYMax - y) / (viewYMax - viewYMin) * (bottom - top);
  sx = roundSaturated(px);
  sy = roundSaturated(py);
  if (!outputVariant) {
    sx = static_cast<std::int32_t>(std::clamp<double>(sx, -kScreenLimit, kScreenLimit));
    sy = static_cast<std::int32_t>(std::clamp<double>(sy, -kScreenLimit, kScreenLimit));
  }
}

void WorldView::ScreenToWorld(std::int16_t sx, std::int16_t sy, double& x, double& y) const {
  // The inverse of WorldToScreen, without rounding. The area needs a width and a height, since
  // both are divisors.
  x = viewXMin + sx * (viewXMax - viewXMin) / (right - left);
  y = viewYMin + ((bottom - top) - sy) * (viewYMax - viewYMin) / (bottom - top);
}

void WorldView::WorldLine(Platform& platform, double x1, double y1, double x2, double y2) const {
  std::int32_t ax, ay, bx, by;
  WorldToScreen(x1, y1, ax, ay);
  WorldToScreen(x2, y2, bx, by);
  platform.line(ax, ay, bx, by);
}

void WorldView::WorldMoveTo(Platform& platform, double x, double y) const {
  std::int32_t sx, sy;
  WorldToScreen(x, y, sx, sy);
  platform.moveto(sx, sy);
}

void WorldView::WorldLineTo(Platform& platform, double x, double y) const {
  std::int32_t sx, sy;
  WorldToScreen(x, y, sx, sy);
  platform.lineto(sx, sy);
}

std::int16_t Min(std::int16_t a, std::int16_t b) {
  return a < b ? a : b;
}
std::int16_t Max(std::int16_t a, std::int16_t b) {
  return a > b ? a : b;
}

}  // namespace kova
