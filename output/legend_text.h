// Numbers and rows of the legends in the lower right box.
#pragma once

#include <string>

#include "toolkit/layout.h"

namespace kova {

// Fixed-point with `decimals` decimals, right-aligned in `width` characters, longer when the
// number needs it: FixedPoint(-3.25, 9, 1) is "     -3.2".
std::string FixedPoint(double value, int width, int decimals);

// y of legend row `row` (1-based): the first row at round(200 sy), each next round(20 sy) lower.
inline int LegendRowY(const Layout& layout, int row) {
  return layout.legendY + (row - 1) * layout.lineStep;
}

}  // namespace kova
