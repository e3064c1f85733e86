// The field parsers: the typed text is split into fields once from left to right, then each
// field is converted on its own.
#include "toolkit/interaction/parsers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace kova {

const double kRealMax = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);

namespace {

// Field splitting. Field 1 skips the blanks before it and ends at a comma or at a blank after
// a non-blank; a middle field ends at a comma or at a blank whose previous character is
// neither a blank nor a comma (so blanks right after a separator are skipped); the last field
// takes everything that is left, unchanged.
std::vector<std::string> splitFields(const std::string& text, int count) {
  std::vector<std::string> fields(static_cast<std::size_t>(count));
  std::size_t field = 0;
  char previous = ' ';
  for (char c : text) {
    if (static_cast<int>(field) == count - 1) {
      fields[field] += c;
    } else if (c == ',') {
      ++field;
    } else if (c == ' ') {
      const bool ends = field == 0 ? previous != ' ' : previous != ' ' && previous != ',';
      if (ends) ++field;
    } else {
      fields[field] += c;
    }
    previous = c;
  }
  return fields;
}

std::int16_t position(std::size_t index) {
  return static_cast<std::int16_t>(index + 1);
}

// Blanks before the number are skipped; the error is the 1-based position in the field of
// the first character that does not belong to the number, or one past the end when the field
// stops before the number is complete (a sign alone, "1E").
std::size_t skipBlanks(const std::string& field) {
  std::size_t k = 0;
  while (k < field.size() && field[k] == ' ') ++k;
  return k;
}

bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// For a well-formed real that does not fit a double: whether it is too large (rather than too
// small), from the decimal order of its first significant digit plus its exponent.
bool tooLarge(const char* p, const char* end) {
  bool significant = false, point = false;
  long digitsBeforePoint = 0, zerosAfterPoint = 0;
  for (; p < end && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      point = true;
      continue;
    }
    if (!significant && *p == '0') {
      if (point) ++zerosAfterPoint;
      continue;
    }
    significant = true;
    if (!point) ++digitsBeforePoint;
  }
  if (!significant) return false;
  long exponent = 0;
  if (p < end) {
    ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    for (; p < end; ++p) exponent = std::min(exponent * 10 + (*p - '0'), 1000000L);
    if (negative) exponent = -exponent;
  }
  const long order = digitsBeforePoint > 0 ? digitsBeforePoint - 1 : -(zerosAfterPoint + 1);
  return order + exponent > 0;
}

void convertInteger(const std::string& field, std::int16_t& value, std::int16_t& error) {
  value = 0;
  error = 0;
  if (field.empty()) return;
  std::size_t k = skipBlanks(field);
  bool negative = false;
  if (k < field.size() && (field[k] == '+' || field[k] == '-')) negative = field[k++] == '-';
  const std::size_t firstDigit = k;
  long magnitude = 0;
  for (; k < field.size(); ++k) {
    if (!isDigit(field[k])) {
      error = position(k);
      return;
    }
    magnitude = magnitude * 10 + (field[k] - '0');
    if (magnitude > (negative ? 32768 : 32767)) {
      error = position(k);  // the digit that takes the number out of range
      return;
    }
  }
  if (k == firstDigit) {
    error = position(k);
    return;
  }
  value = static_cast<std::int16_t>(negative ? -magnitude : magnitude);
}

// The analysis file's free-format real (ParseReal in common/record_reader.cpp) has the same
// digits but a different rule: it takes a D exponent too and any finite double, and knows no
// error position or empty field. A typed real is stored as a 6-byte real in the model file, so
// it must fit kRealMax, and the prompt shows where the typing went wrong; its exponent is E
// alone, as the prompts have always read it.
void convertReal(const std::string& field, double& value, std::int16_t& error) {
  value = 0;
  error = 0;
  if (field.empty()) return;
  const TypedRealScan scan = ScanTypedReal(field);
  if (!scan.valid) {
    error = position(scan.stop);
    return;
  }
  // from_chars takes no leading '+' and no locale, which is what a typed number needs.
  std::size_t from = scan.start;
  if (field[from] == '+') ++from;
  double parsed = 0;
  const auto result = std::from_chars(field.data() + from, field.data() + field.size(), parsed);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large is an error; too small to represent is simply zero.
    if (tooLarge(field.data() + from, field.data() + field.size())) {
      error = position(field.size() - 1);
      return;
    }
    parsed = 0;
  } else if (result.ec != std::errc()) {
    error = position(from);
    return;
  }
  if (std::fabs(parsed) > kRealMax) {
    error = position(field.size() - 1);  // the number as a whole does not fit
    return;
  }
  value = parsed;
}

}  // namespace

TypedRealScan ScanTypedReal(const std::string& text) {
  TypedRealScan scan;
  std::size_t k = skipBlanks(text);
  scan.start = k;
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
  std::size_t digits = 0;
  while (k < text.size() && isDigit(text[k])) ++k, ++digits;
  if (k < text.size() && text[k] == '.') {
    ++k;
    while (k < text.size() && isDigit(text[k])) ++k, ++digits;
  }
  scan.stop = k;
  if (digits == 0) return scan;
  if (k < text.size() && (text[k] == 'E' || text[k] == 'e')) {
    ++k;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    const std::size_t exponentStart = k;
    while (k < text.size() && isDigit(text[k])) ++k;
    scan.stop = k;
    if (k == exponentStart) return scan;
  }
  scan.valid = k == text.size();
  return scan;
}

OneInteger ParseOneInteger(const std::string& text) {
  OneInteger r;
  if (skipBlanks(text) == text.size()) return r;
  convertInteger(text, r.value, r.error);
  return r;
}

TwoReals ParseTwoReals(const std::string& text) {
  const auto f = splitFields(text, 2);
  TwoReals r;
  convertReal(f[0], r.value1, r.error1);
  convertReal(f[1], r.value2, r.error2);
  return r;
}

IntAndTwoReals ParseIntAndTwoReals(const std::string& text) {
  const auto f = splitFields(text, 3);
  IntAndTwoReals r;
  convertInteger(f[0], r.integer, r.error1);
  convertReal(f[1], r.value2, r.error2);
  convertReal(f[2], r.value3, r.error3);
  return r;
}

FourReals ParseFourReals(const std::string& text) {
  const auto f = splitFields(text, 4);
  FourReals r;
  for (std::size_t k = 0; k < 4; ++k) convertReal(f[k], r.value[k], r.error[k]);
  return r;
}

}  // namespace kova
