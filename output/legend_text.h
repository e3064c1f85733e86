// Numbers and rows of the legends in the lower right box.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "toolkit/interaction/layout.h"

namespace kova {

// Fixed-point with `decimals` decimals, right-aligned in `width` characters, longer when the
// number needs it: FixedPoint(-3.25, 9, 1) is "     -3.2".
std::string FixedPoint(double value, int width, int decimals);

// How the numbers of one legend are written: fixed-point with `decimals` decimals, or
// scientific with `decimals` digits after the point (1.25E+07).
struct LegendFormat {
  bool scientific = false;
  int decimals = 1;
};

// The form for a set of legend numbers that all go in fields of `width` characters: the usual
// fixed-point form with `decimals` decimals when every value fits and values that differ read
// apart (each written within a quarter of the smallest gap between them); otherwise more
// decimals (up to `maxDecimals`), then fewer, then the scientific form with the most digits
// that fit. When no form tells the values apart, the usual form if it fits, else the scientific
// one. The values of `alsoFit` (a legend's minimum and maximum) only have to fit.
LegendFormat ChooseLegendFormat(std::span<const double> values, int width, int decimals,
                                int maxDecimals, std::span<const double> alsoFit = {});
// `value` right-aligned in `width` characters in the given form.
std::string LegendNumber(double value, int width, LegendFormat format);

// A label cut into rows of at most `maxChars` characters at its blanks (trailing blanks
// dropped); a word longer than a row is cut.
std::vector<std::string> LegendLabelRows(const std::string& label, std::size_t maxChars);

// The number of 8-pixel characters that fit between x and the right frame of the screen.
inline int CharsBeforeRightFrame(int x, int maxX) {
  return (maxX - x) / 8;
}

// y of legend row `row` (1-based): the first row at round(200 sy), each next round(20 sy) lower.
inline int LegendRowY(const Layout& layout, int row) {
  return layout.legendY + (row - 1) * layout.lineStep;
}

}  // namespace kova
