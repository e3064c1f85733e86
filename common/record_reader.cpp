// Free-format records of a text file, read line by line with the line number kept for messages.
#include "common/record_reader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/printable_bytes.h"

namespace kova {
namespace {

bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\f';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string describe(std::string_view token) {
  return "\"" + PrintableBytes(token) + "\"";
}

bool hasExponent(std::string_view token) {
  return token.find_first_of("EeDd") != std::string_view::npos;
}

// A number written with a decimal comma, "4,00000E+00": the digits before a comma and, behind
// it, digits with an exponent, which together read as one real once the comma is a point. A
// comma separates values, so such a number would read as two (4 and 0) and shift every value
// behind it; no file means that. The whole number, or nothing when `before` (the token in front
// of the comma at `comma`) is no such start.
std::string_view decimalComma(const std::string& line, std::string_view before, std::size_t comma) {
  if (comma + 1 >= line.size() || !isDigit(line[comma + 1])) return {};
  if (before.find_first_of("0123456789") == std::string_view::npos) return {};
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!isDigit(before[i]) && !(i == 0 && (before[i] == '+' || before[i] == '-'))) return {};
  }
  std::size_t end = comma + 1;
  while (end < line.size() && !isSeparator(line[end]) && line[end] != '/') ++end;
  const std::string_view after(line.data() + comma + 1, end - comma - 1);
  double ignored = 0;
  if (!hasExponent(after) || !ParseReal(std::string(before) + "." + std::string(after), &ignored)) {
    return {};
  }
  return std::string_view(before.data(),
                          end - static_cast<std::size_t>(before.data() - line.data()));
}

}  // namespace

RecordError::RecordError(std::string file, std::string record, int line, std::string problem)
    : std::runtime_error(file + ", line " + std::to_string(line) + ", " + record + ": " + problem),
      file_(std::move(file)),
      record_(std::move(record)),
      problem_(std::move(problem)),
      line_(line) {}

bool ParseInteger(std::string_view token, std::int32_t* value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  if (i == token.size()) return false;
  long long magnitude = 0;
  for (; i < token.size(); ++i) {
    if (!isDigit(token[i])) return false;
    magnitude = magnitude * 10 + (token[i] - '0');
    if (magnitude > 2147483648LL) return false;
  }
  const long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue > std::numeric_limits<std::int32_t>::max()) return false;
  *value = static_cast<std::int32_t>(signedValue);
  return true;
}

// The editor's typed real (convertReal in toolkit/interaction/parsers.cpp) has the same digits
// but a different rule: it takes no D exponent and nothing beyond the 6-byte real it stores
// (kRealMax, about 1.7E+38), skips blanks in front, reads an empty field as 0, gives a negative
// underflow as +0 rather than -0, and reports the position of the first bad character. A record
// holds any double the analysis computes with, in the list-directed forms of files that other
// programs write, and its message names the whole value.
bool ParseReal(std::string_view token, double* value) {
  // [sign] digits [. digits] | [sign] . digits, then an optional E or D exponent.
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < token.size() && isDigit(token[i])) ++i, ++digits;
  if (i < token.size() && token[i] == '.') {
    ++i;
    while (i < token.size() && isDigit(token[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  std::size_t exponentAt = std::string_view::npos;
  if (i < token.size()) {
    const char e = token[i];
    if (e != 'E' && e != 'e' && e != 'D' && e != 'd') return false;
    exponentAt = i++;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < token.size() && isDigit(token[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0 || i != token.size()) return false;
  }
  // from_chars takes neither a leading plus sign nor a D exponent.
  std::string copy;
  if (exponentAt != std::string_view::npos &&
      (token[exponentAt] == 'D' || token[exponentAt] == 'd')) {
    copy.assign(token);
    copy[exponentAt] = 'E';
    token = copy;
  }
  if (token[0] == '+') token.remove_prefix(1);
  double parsed = 0;
  const auto result = std::from_chars(token.data(), token.data() + token.size(), parsed);
  if (result.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero (or the nearest tiny value); overflow is refused.
    const double fallback = std::strtod(std::string(token).c_str(), nullptr);
    if (!std::isfinite(fallback)) return false;
    parsed = fallback;
  } else if (result.ec != std::errc() || result.ptr != token.data() + token.size()) {
    return false;
  }
  if (!std::isfinite(parsed)) return false;  // beyond the range of a double
  *value = parsed;
  return true;
}

RecordReader::RecordReader(std::istream& in, std::string fileName)
    : in_(in), fileName_(std::move(fileName)) {}

bool RecordReader::nextLine() {
  if (!std::getline(in_, line_)) return false;
  ++lineNumber_;
  return true;
}

void RecordReader::fail(const std::string& record, const std::string& problem) const {
  throw RecordError(fileName_, record, lineNumber_, problem);
}

void RecordReader::failAtEnd(const std::string& record) const {
  // The record would have been on the line behind the last one.
  throw RecordError(fileName_, record, lineNumber_ + 1, "END OF FILE");
}

bool RecordReader::ReadLine(std::string& line) {
  if (!nextLine()) return false;
  recordLine_ = lineNumber_;
  line = line_;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::string RecordReader::ReadText(const std::string& record, int width) {
  if (!nextLine()) failAtEnd(record);
  recordLine_ = lineNumber_;
  std::string text = line_;
  if (!text.empty() && text.back() == '\r') text.pop_back();
  text.resize(width, ' ');
  return text;
}

void RecordReader::Read(const std::string& record, std::initializer_list<RecordField> fields) {
  const RecordField* field = fields.begin();
  const RecordField* const end = fields.end();
  if (field == end) return;
  if (!nextLine()) failAtEnd(record);
  recordLine_ = lineNumber_;
  bool started = false;
  std::size_t pos = 0;
  while (field != end) {
    while (pos < line_.size() && isSeparator(line_[pos])) ++pos;
    if (pos == line_.size()) {
      if (!nextLine()) failAtEnd(record);
      if (!started) recordLine_ = lineNumber_;
      pos = 0;
      continue;
    }
    started = true;
    if (line_[pos] == '/') return;  // the values not read keep their contents
    const std::size_t first = pos;
    while (pos < line_.size() && !isSeparator(line_[pos]) && line_[pos] != '/') ++pos;
    const std::string_view token(line_.data() + first, pos - first);
    if (pos < line_.size() && line_[pos] == ',') {
      const std::string_view number = decimalComma(line_, token, pos);
      if (!number.empty()) {
        std::string pointed(number);
        pointed[token.size()] = '.';
        fail(record,
             describe(number) + " HAS A DECIMAL COMMA; WRITE IT WITH A POINT (" + pointed + ")");
      }
    }

    // n*value repeats a value; n* leaves n values as they were.
    std::int32_t repeat = 1;
    std::string_view value = token;
    const std::size_t star = token.find('*');
    if (star != std::string_view::npos) {
      const std::string_view count = token.substr(0, star);
      if (!ParseInteger(count, &repeat) || repeat < 1 || count[0] == '+' || count[0] == '-') {
        fail(record, describe(token) + " IS NOT A VALID REPEAT COUNT");
      }
      value = token.substr(star + 1);
    }
    for (std::int32_t n = 0; n < repeat && field != end; ++n, ++field) {
      if (value.empty()) continue;
      if (field->integer() != nullptr) {
        if (!ParseInteger(value, field->integer())) {
          fail(record, describe(value) + " IS NOT AN INTEGER");
        }
      } else if (!ParseReal(value, field->real())) {
        fail(record, describe(value) + " IS NOT A NUMBER");
      }
    }
  }
}

}  // namespace kova
