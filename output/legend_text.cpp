// Fixed-point and scientific fields of the legends, and legend labels cut into rows.
#include "output/legend_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kova {
namespace {

constexpr int kMaxScientificDigits = 6;

std::string format(double value, LegendFormat f) {
  char text[400];
  std::snprintf(text, sizeof text, f.scientific ? "%.*E" : "%.*f", f.decimals, value);
  return text;
}

int length(double v, LegendFormat f) {
  return static_cast<int>(format(v, f).size());
}

bool fits(std::span<const double> values, int width, LegendFormat f) {
  return std::all_of(values.begin(), values.end(), [&](double v) { return length(v, f) <= width; });
}

// Every value fits the width, and each is written close enough to its value that values which
// differ read apart: within a quarter of the smallest gap between them (gaps below the rounding
// noise of their size do not count).
bool serves(std::span<const double> values, std::span<const double> alsoFit, int width,
            LegendFormat f) {
  if (!fits(values, width, f) || !fits(alsoFit, width, f)) return false;
  double largest = 0;
  for (double v : values) largest = std::max(largest, std::fabs(v));
  const double noise = largest * 1e-9;
  double gap = HUGE_VAL;
  for (std::size_t a = 0; a < values.size(); ++a) {
    for (std::size_t b = a + 1; b < values.size(); ++b) {
      const double d = std::fabs(values[a] - values[b]);
      if (d > noise) gap = std::min(gap, d);
    }
  }
  if (gap == HUGE_VAL) return true;
  return std::all_of(values.begin(), values.end(), [&](double v) {
    return std::fabs(std::strtod(format(v, f).c_str(), nullptr) - v) <= gap / 4;
  });
}

}  // namespace

std::string FixedPoint(double value, int width, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}

LegendFormat ChooseLegendFormat(std::span<const double> values, int width, int decimals,
                                int maxDecimals, std::span<const double> alsoFit) {
  for (int d = decimals; d <= std::max(decimals, maxDecimals); ++d) {
    if (serves(values, alsoFit, width, {false, d})) return {false, d};
  }
  // Large values keep the fixed form with fewer decimals while it fits.
  for (int d = decimals - 1; d >= 0; --d) {
    if (serves(values, alsoFit, width, {false, d})) return {false, d};
  }
  // The scientific form with the most digits that fit every value.
  LegendFormat scientific{true, 0};
  for (int d = kMaxScientificDigits; d > 0; --d) {
    if (fits(values, width, {true, d}) && fits(alsoFit, width, {true, d})) {
      scientific.decimals = d;
      break;
    }
  }
  if (serves(values, alsoFit, width, scientific)) return scientific;
  // Nothing tells the values apart: the usual form when it fits.
  if (fits(values, width, {false, decimals}) && fits(alsoFit, width, {false, decimals})) {
    return {false, decimals};
  }
  return scientific;
}

std::string LegendNumber(double value, int width, LegendFormat f) {
  const std::string text = format(value, f);
  const int pad = width - static_cast<int>(text.size());
  return pad > 0 ? std::string(static_cast<std::size_t>(pad), ' ') + text : text;
}

std::vector<std::string> LegendLabelRows(const std::string& label, std::size_t maxChars) {
  std::vector<std::string> rows;
  std::string row;
  std::size_t i = 0;
  while (i < label.size()) {
    if (label[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = label.find(' ', i);
    if (end == std::string::npos) end = label.size();
    std::string word = label.substr(i, end - i);
    i = end;
    while (word.size() > maxChars) {
      if (!row.empty()) rows.push_back(row);
      rows.push_back(word.substr(0, maxChars));
      row.clear();
      word = word.substr(maxChars);
    }
    if (row.empty()) {
      row = word;
    } else if (row.size() + 1 + word.size() <= maxChars) {
      row += " " + word;
    } else {
      rows.push_back(row);
      row = word;
    }
  }
  if (!row.empty()) rows.push_back(row);
  return rows;
}

}  // namespace kova
