// Fixed-column text fields for listings, analysis files and result files.
#include "common/fixed_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kova {
namespace {

std::string stars(int width) {
  return std::string(width > 0 ? width : 0, '*');
}

std::string rightAligned(const std::string& text, int width) {
  if (static_cast<int>(text.size()) > width) return stars(width);
  return std::string(width - text.size(), ' ') + text;
}

// printf's %E text of `value`: "d.dddE+dd", with three exponent digits when needed.
std::string printfScientific(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*E", decimals, value);
  return buffer;
}

int exponentDigits(const std::string& text) {
  return static_cast<int>(text.size() - text.find('E') - 2);
}

// The exponent sign and digits, at least two, from a signed exponent.
std::string exponentText(int exponent) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return buffer;
}

}  // namespace

std::string FormatInteger(long long value, int width) {
  return rightAligned(std::to_string(value), width);
}

std::string FormatScientific(double value, int width, int decimals) {
  if (!std::isfinite(value) || decimals < 0 || decimals > 30) return stars(width);
  if (value == 0.0) value = 0.0;  // no "-0.000E+00"
  std::string text = printfScientific(value, decimals);
  if (exponentDigits(text) > 2) {
    if (decimals == 0) return stars(width);
    text = printfScientific(value, decimals - 1);
  }
  return rightAligned(text, width);
}

std::string FormatFixed(double value, int width, int decimals) {
  if (!std::isfinite(value) || decimals < 0 || decimals > 30) return stars(width);
  if (value == 0.0) value = 0.0;
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return rightAligned(buffer, width);
}

std::string FormatFraction(double value, int width, int digits) {
  if (!std::isfinite(value) || digits < 1 || digits > 30) return stars(width);
  if (value == 0.0) return rightAligned("0." + std::string(digits, '0') + "E+00", width);
  for (int used = digits; used >= 1; --used) {
    // d.ddd...E+xx holds the same digits as 0.dddd...E+(xx+1).
    const std::string text = printfScientific(value, used - 1);
    const std::size_t e = text.find('E');
    const bool negative = text[0] == '-';
    std::string mantissa = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    if (mantissa.size() > 1) mantissa.erase(1, 1);  // drop the point
    const int exponent = std::atoi(text.c_str() + e + 1) + 1;
    if (std::abs(exponent) > 99 && used == digits) continue;  // three digits: one digit fewer
    return rightAligned((negative ? "-0." : "0.") + mantissa + "E" + exponentText(exponent), width);
  }
  return stars(width);
}

std::string FormatText(const std::string& text, int width) {
  if (width <= 0) return "";
  if (static_cast<int>(text.size()) >= width) return text.substr(0, width);
  return text + std::string(width - text.size(), ' ');
}

}  // namespace kova
