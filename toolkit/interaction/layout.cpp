// The screen layout: every position of the 640 x 480 design scaled by sx and sy.
#include "toolkit/interaction/layout.h"

#include <cmath>

namespace kova {
namespace {

// Pascal's trunc and round (halves away from zero) of a scaled design value.
int truncated(double v) {
  // Drops the fraction towards zero, so 42.74 becomes 42; frame edges and most text columns are
  // placed this way.
  return static_cast<int>(std::trunc(v));
}
int rounded(double v) {
  return static_cast<int>(std::lround(v));
}

}  // namespace

// The divisors 639 and 479 are the largest coordinates, not the sizes, so a 640 x 480 screen gives
// scales of exactly 1. With maxY = 347, sy is about 0.724: promptY is round(28.98) = 29, while top
// is trunc(42.74) = 42.
Layout ComputeLayout(int maxX, int maxY) {
  Layout l;
  l.maxX = maxX;
  l.maxY = maxY;
  l.sx = maxX / 639.0;
  l.sy = maxY / 479.0;
  const double sx = l.sx, sy = l.sy;
  l.headerY = 0;
  l.titleY = rounded(20 * sy);
  l.promptY = rounded(40 * sy);
  l.message1Y = rounded(280 * sy);
  l.message2Y = rounded(300 * sy);
  l.lineStep = rounded(20 * sy);
  l.menuLabelY = truncated(70 * sy);

  const int top = truncated(59 * sy);
  l.menuFrameLeft = 0, l.menuFrameTop = top, l.menuFrameRight = truncated(106 * sx);
  l.menuFrameBottom = maxY;
  l.drawFrameLeft = truncated(110 * sx), l.drawFrameTop = top;
  l.drawFrameRight = truncated(530 * sx), l.drawFrameBottom = maxY;
  l.statusFrameLeft = truncated(534 * sx), l.statusFrameTop = top;
  l.statusFrameRight = maxX, l.statusFrameBottom = truncated(186 * sy);
  l.lowerFrameLeft = truncated(534 * sx), l.lowerFrameTop = truncated(190 * sy);
  l.lowerFrameRight = maxX, l.lowerFrameBottom = maxY;

  // The drawing area keeps one pixel inside its frame on each side, so clipping to it spares the
  // border. These expressions repeat the frame's, so both must change together.
  l.drawLeft = truncated(110 * sx) + 1;
  l.drawRight = truncated(530 * sx) - 1;
  l.drawTop = truncated(59 * sy + 1);
  l.drawBottom = maxY - 1;

  l.statusX = truncated(540 * sx);
  l.statusY = truncated(70 * sy);
  l.legendY = rounded(200 * sy);
  l.headerNameX = truncated(180 * sx);
  l.headerDateX = truncated(480 * sx);
  return l;
}

}  // namespace kova
