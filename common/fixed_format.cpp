// Fixed-column text fields for listings, analysis files and result files.
#include "common/fixed_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kova {
namespace {

std::string stars(int width) {
  return std::string(width > 0 ? width : 0, '*');
}

std::string rightAligned(const std::string& text, int width) {
  if (static_cast<int>(text.size()) > width) return stars(width);
  return std::string(width - text.size(), ' ') + text;
}

// The correctly rounded text "d.dddE+dd" of `value`, with three exponent digits when needed.
std::string printfScientific(double value, int decimals) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals);
  std::string text(buffer, result.ptr);
  const std::size_t e = text.find('e');
  if (e != std::string::npos) text[e] = 'E';
  return text;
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

// Powers of ten that a double holds exactly.
constexpr double kPowerOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The fast road to the scientific text: |value| rounded to `digits` significant digits as the
// integer `mantissa` and the decimal exponent of its first digit. The scaled value carries the
// error of one rounding (below 1.2E-10 in absolute terms for up to 6 digits), so whenever it
// lies within 1E-7 of a rounding tie the answer is left to the exact road (false).
bool quickDigits(double magnitude, int digits, long long& mantissa, int& exponent) {
  if (digits > 6 || !(magnitude >= 1e-15 && magnitude < 1e15)) return false;
  // floor(log10(magnitude)) is e or e + 1 for e = floor(binary exponent * log10(2)).
  // magnitude lies in [2^(binary - 1), 2^binary) for this biased exponent (normal numbers only).
  const int binary =
      static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1022;
  int e = ((binary - 1) * 78913) >> 18;
  const double top = kPowerOfTen[digits];
  double scaled = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int shift = digits - 1 - e;
    if (shift > 22 || shift < -22) return false;
    scaled = shift >= 0 ? magnitude * kPowerOfTen[shift] : magnitude / kPowerOfTen[-shift];
    if (scaled < top) break;
    ++e;
  }
  if (scaled >= top || scaled < top / 10) return false;
  const double whole = static_cast<double>(static_cast<long long>(scaled));  // scaled > 0
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < 1e-7) return false;
  long long n = static_cast<long long>(whole) + (fraction > 0.5 ? 1 : 0);
  if (n >= static_cast<long long>(top)) {  // rounded up to the next power of ten
    n /= 10;
    ++e;
  }
  mantissa = n;
  exponent = e;
  return true;
}

// Writes the scientific text from the fast road into `text` (room for 16 characters) and
// returns its length, or 0 when the exact road must decide.
int quickScientific(double value, int decimals, char* text) {
  long long n = 0;
  int exponent = 0;
  if (value == 0) {
    if (decimals > 5) return 0;
  } else if (!quickDigits(std::fabs(value), decimals + 1, n, exponent)) {
    return 0;
  }
  int length = 0;
  if (value < 0) text[length++] = '-';
  char digits[8];
  // Two digits at a time from the back; n is below 10^6.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  auto rest = static_cast<std::uint32_t>(n);
  int i = decimals;
  for (; i >= 1; i -= 2) {
    const std::uint32_t pair = rest % 100;
    rest /= 100;
    digits[i - 1] = kPairs[2 * pair];
    digits[i] = kPairs[2 * pair + 1];
  }
  if (i == 0) digits[0] = static_cast<char>('0' + rest);
  text[length++] = digits[0];
  if (decimals > 0) {
    text[length++] = '.';
    for (int i = 1; i <= decimals; ++i) text[length++] = digits[i];
  }
  text[length++] = 'E';
  text[length++] = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  text[length++] = static_cast<char>('0' + magnitude / 10);
  text[length++] = static_cast<char>('0' + magnitude % 10);
  return length;
}

char* writeAligned(char* out, const char* text, int length, int width) {
  if (width <= 0) return out;
  if (length > width) {
    std::memset(out, '*', width);
  } else {
    std::memset(out, ' ', width - length);
    std::memcpy(out + (width - length), text, length);
  }
  return out + width;
}

char* writeStars(char* out, int width) {
  if (width <= 0) return out;
  std::memset(out, '*', width);
  return out + width;
}

IntegerOverflow integerOverflow = IntegerOverflow::kStars;

// The digits of `value` (with its sign) at the end of `digits`; returns their count.
int integerDigits(long long value, char (&digits)[24]) {
  int length = 0;
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  do {
    digits[sizeof digits - 1 - length++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[sizeof digits - 1 - length++] = '-';
  return length;
}

}  // namespace

IntegerOverflow IntegerFieldOverflow() {
  return integerOverflow;
}

WidenIntegerFields::WidenIntegerFields() : before_(integerOverflow) {
  integerOverflow = IntegerOverflow::kWiden;
}

WidenIntegerFields::~WidenIntegerFields() {
  integerOverflow = before_;
}

char* WriteIntegerAfter(char* out, char previous, long long value, int width) {
  char digits[24];
  const int length = integerDigits(value, digits);
  const char* text = digits + sizeof digits - length;
  if (integerOverflow == IntegerOverflow::kStars || length < width ||
      (length == width && !(previous >= '0' && previous <= '9'))) {
    return writeAligned(out, text, length, width);
  }
  if (previous != ' ' && previous != '\n') *out++ = ' ';
  std::memcpy(out, text, length);
  return out + length;
}

char* WriteInteger(char* out, long long value, int width) {
  char digits[24];
  const int length = integerDigits(value, digits);
  return writeAligned(out, digits + sizeof digits - length, length, width);
}

char* WriteScientific(char* out, double value, int width, int decimals) {
  if (!std::isfinite(value) || decimals < 0 || decimals > 30) return writeStars(out, width);
  if (value == 0.0) value = 0.0;  // no "-0.000E+00"
  char quick[16];
  if (const int length = quickScientific(value, decimals, quick); length > 0) {
    return writeAligned(out, quick, length, width);
  }
  std::string text = printfScientific(value, decimals);
  if (exponentDigits(text) > 2) {
    if (decimals == 0) return writeStars(out, width);
    text = printfScientific(value, decimals - 1);
  }
  return writeAligned(out, text.data(), static_cast<int>(text.size()), width);
}

std::string FormatInteger(long long value, int width) {
  std::string field(std::max(width, 0) + 24, ' ');
  // Nothing is known of what stands before the field: a number that does not fit gets its
  // blank, one that fills it stays as it always was.
  char* end = WriteIntegerAfter(field.data(), '#', value, width);
  field.resize(end - field.data());
  return field;
}

std::string FormatScientific(double value, int width, int decimals) {
  std::string field(width > 0 ? width : 0, ' ');
  WriteScientific(field.data(), value, width, decimals);
  return field;
}

std::string FormatFixed(double value, int width, int decimals) {
  if (!std::isfinite(value) || decimals < 0 || decimals > 30) return stars(width);
  if (value == 0.0) value = 0.0;
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return rightAligned(std::string(buffer, result.ptr), width);
}

std::string FormatFixedAtLeast(double value, int width, int decimals) {
  if (!std::isfinite(value) || decimals < 0 || decimals > 30) return stars(width);
  const std::string text = FormatFixed(value, 400, decimals);
  const std::size_t first = text.find_first_not_of(' ');
  return rightAligned(text.substr(first), std::max(width, static_cast<int>(text.size() - first)));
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

}  // namespace kova
