// Free-form number reading over a result file, counting lines for the messages.
#include "results/result_reader.h"

#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/printable_bytes.h"

namespace kova {

std::string What::str() const {
  return numbered_ ? std::string(text_) + " " + std::to_string(number_) : std::string(text_);
}

void ResultFileReader::fail(const std::string& problem) const {
  throw ResultFileError(fileName_ + " line " + std::to_string(line_) + ": " + problem);
}

// The characters are taken from the stream's buffer directly (or from the block read): the
// stream's own peek and get check its state for every character, which made reading most of a
// program's run.
namespace {

constexpr int kEnd = std::char_traits<char>::eof();

// The blanks of the C locale's isspace, by table rather than a call for every character.
struct BlankTable {
  bool blank[256] = {};
  constexpr BlankTable() {
    for (unsigned char c : {' ', '\n', '\t', '\r', '\f', '\v'}) blank[c] = true;
  }
};
constexpr BlankTable kBlanks;

bool isBlank(int c) {
  return c >= 0 && kBlanks.blank[static_cast<unsigned char>(c)];
}
bool isBlank(char c) {
  return kBlanks.blank[static_cast<unsigned char>(c)];
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void ResultFileReader::checkCutShort(const What& what) const {
  if (last_ == '\n') return;
  const std::string text = what.str();
  fail("the file is cut short, its last line has no line end" +
       (text.empty() ? std::string() : " (" + text + ")"));
}

bool ResultFileReader::fill() {
  // Every caller has used up the block before asking for the next one.
  if (end_ != nullptr && end_ != window_.data()) last_ = end_[-1];
  in_->read(window_.data(), static_cast<std::streamsize>(window_.size()));
  position_ = window_.data();
  end_ = position_ + in_->gcount();
  return position_ != end_;
}

std::string ResultFileReader::readLine(const What& what) {
  std::string text;
  if (!window_.empty()) {
    bool any = false;
    bool ended = false;
    for (;;) {
      if (position_ == end_ && !fill()) break;
      any = true;
      const char* line = position_;
      while (position_ != end_ && *position_ != '\n') ++position_;
      text.append(line, position_);
      if (position_ != end_) {
        ++position_;
        ended = true;
        break;
      }
    }
    if (!any) fail("the file ends before " + what.str());
    if (!ended) checkCutShort(what);  // the line ran to the file's end
  } else {
    if (!std::getline(*in_, text)) fail("the file ends before " + what.str());
    if (in_->eof()) {
      last_ = text.back();
      checkCutShort(what);
    }
  }
  last_ = '\n';
  if (!text.empty() && text.back() == '\r') text.pop_back();
  ++line_;
  return text;
}

void ResultFileReader::skipLine() {
  if (!window_.empty()) {
    for (;;) {
      while (position_ != end_) {
        if (*position_++ == '\n') {
          ++line_;
          return;
        }
      }
      if (!fill()) {
        checkCutShort("");
        return;
      }
    }
  }
  std::streambuf* in = in_->rdbuf();
  if (in == nullptr) return;
  for (int c = in->sbumpc(); c != kEnd; c = in->sbumpc()) {
    last_ = c;
    if (c == '\n') {
      ++line_;
      return;
    }
  }
  checkCutShort("");
}

bool ResultFileReader::atEnd() {
  if (!window_.empty()) {
    for (;;) {
      while (position_ != end_ && isBlank(*position_)) {
        if (*position_++ == '\n') ++line_;
      }
      if (position_ != end_) return false;
      if (!fill()) {
        checkCutShort("");
        return true;
      }
    }
  }
  std::streambuf* in = in_->rdbuf();
  if (in == nullptr) return true;
  int c;
  while ((c = in->sgetc()) != kEnd && isBlank(c)) {
    in->sbumpc();
    last_ = c;
    if (c == '\n') ++line_;
  }
  if (c == kEnd) checkCutShort("");
  return c == kEnd;
}

std::string ResultFileReader::readRest() {
  std::string rest;
  if (!window_.empty()) {
    for (;;) {
      for (const char* c = position_; c != end_; ++c) {
        if (*c == '\n') ++line_;
      }
      rest.append(position_, end_);
      position_ = end_;
      if (!fill()) break;
    }
    checkCutShort("");
    return rest;
  }
  std::streambuf* in = in_->rdbuf();
  if (in == nullptr) return rest;
  for (int c = in->sbumpc(); c != kEnd; c = in->sbumpc()) {
    rest.push_back(static_cast<char>(c));
    last_ = c;
    if (c == '\n') ++line_;
  }
  checkCutShort("");
  return rest;
}

void ResultFileReader::nextToken(const What& what) {
  if (atEnd()) fail("the file ends before " + what.str());
  if (!window_.empty()) {
    token_ = position_;
    while (position_ != end_ && !isBlank(*position_)) ++position_;
    if (position_ != end_) {
      tokenLength_ = static_cast<std::size_t>(position_ - token_);
      return;
    }
    // The token runs on into the next block.
    longToken_.assign(token_, position_);
    while (fill()) {
      const char* more = position_;
      while (position_ != end_ && !isBlank(*position_)) ++position_;
      longToken_.append(more, position_);
      if (position_ != end_) break;
    }
    token_ = longToken_.data();
    tokenLength_ = longToken_.size();
    if (position_ == end_) checkCutShort(what);  // the token ran to the file's end
    return;
  }
  std::streambuf* in = in_->rdbuf();
  tokenLength_ = 0;
  longToken_.clear();
  int c = in->sgetc();
  for (; c != kEnd && !isBlank(c); c = in->snextc()) {
    last_ = c;
    if (tokenLength_ < kTokenRoom) {
      room_[tokenLength_++] = static_cast<char>(c);
    } else {
      if (longToken_.empty()) longToken_.assign(room_, kTokenRoom);
      longToken_.push_back(static_cast<char>(c));
    }
  }
  token_ = room_;
  if (!longToken_.empty()) {
    token_ = longToken_.data();
    tokenLength_ = longToken_.size();
  }
  if (c == kEnd) checkCutShort(what);  // the token ran to the file's end
}

namespace {

// The value of a token of the form kova writes its reals in, [-]d.dddE[+-]dd (any number of
// decimals up to 14): exactly what strtod gives, since both the digits and the power of ten
// are doubles without rounding and one multiplication or division rounds once. False for any
// other form.
bool quickReal(const char* text, std::size_t length, double& value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::size_t i = 0;
  const bool negative = length > 0 && text[0] == '-';
  if (negative) ++i;
  if (i + 1 >= length || !isDigit(text[i]) || text[i + 1] != '.') return false;
  long long digits = text[i] - '0';
  i += 2;
  int decimals = 0;
  while (i < length && isDigit(text[i])) {
    if (++decimals > 14) return false;  // 15 digits stay below 2^53
    digits = digits * 10 + (text[i++] - '0');
  }
  if (i + 4 != length || (text[i] != 'E' && text[i] != 'e') ||
      (text[i + 1] != '+' && text[i + 1] != '-') || !isDigit(text[i + 2]) || !isDigit(text[i + 3])) {
    return false;
  }
  const int exponent = (text[i + 2] - '0') * 10 + (text[i + 3] - '0');
  const int power = (text[i + 1] == '-' ? -exponent : exponent) - decimals;
  if (power > 22 || power < -22) return false;
  const double magnitude = power >= 0 ? static_cast<double>(digits) * kPowers[power]
                                      : static_cast<double>(digits) / kPowers[-power];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

long ResultFileReader::readInteger(const What& what) {
  nextToken(what);
  if (tokenLength_ > 0 && tokenLength_ <= 9) {
    // Plain digits of a count or a node number, as kova writes them.
    long value = 0;
    std::size_t k = 0;
    const bool negative = token_[0] == '-';
    if (negative || token_[0] == '+') k = 1;
    bool digits = k < tokenLength_;
    for (; k < tokenLength_ && digits; ++k) {
      digits = isDigit(token_[k]);
      value = value * 10 + (token_[k] - '0');
    }
    if (digits) return negative ? -value : value;
  }
  const std::string token = tokenText();
  std::size_t i = (token[0] == '+' || token[0] == '-') ? 1 : 0;
  bool digits = i < token.size();
  for (std::size_t k = i; k < token.size(); ++k) {
    if (!isDigit(token[k])) digits = false;
  }
  errno = 0;
  const long value = digits ? std::strtol(token.c_str(), nullptr, 10) : 0;
  if (!digits || errno == ERANGE) {
    fail("\"" + PrintableBytes(token) + "\" is not a whole number (" + what.str() + ")");
  }
  return value;
}

double ResultFileReader::readReal(const What& what, double largest) {
  nextToken(what);
  double value = 0;
  bool whole = quickReal(token_, tokenLength_, value);
  if (!whole && tokenLength_ > 0) {
    // The other usual forms, [sign] digits [. digits] [E or D exponent], read by from_chars as
    // exactly as strtod reads them. Nothing else (hex, nan, inf) gets this far.
    std::string text(token_, tokenLength_);
    bool plain = true;
    for (char& ch : text) {
      if (ch == 'D' || ch == 'd') ch = 'E';
      plain = plain && (isDigit(ch) || ch == '+' || ch == '-' || ch == '.' || ch == 'E' || ch == 'e');
    }
    const char* first = text.data();
    const char* last = first + text.size();
    if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-') ++first;
    if (plain) {
      const auto quick = std::from_chars(first, last, value);
      whole = quick.ec == std::errc{} && quick.ptr == last;
      if (!whole && quick.ec == std::errc::result_out_of_range) {
        // An underflow reads as the nearest tiny value, as strtod reads it; an overflow is
        // refused below.
        char* end = nullptr;
        value = std::strtod(text.c_str(), &end);
        whole = end == text.c_str() + text.size();
      }
    }
  }
  // The messages quote the token as read, its bytes made harmless for a terminal.
  if (!whole || !std::isfinite(value)) {
    fail("\"" + PrintableBytes(tokenText()) + "\" is not a number (" + what.str() + ")");
  }
  if (std::fabs(value) > largest) {
    fail("\"" + PrintableBytes(tokenText()) +
         "\" is beyond the largest value the plots can hold (" + what.str() + ")");
  }
  return value;
}

}  // namespace kova
