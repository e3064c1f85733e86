// Free-form number reading over a result file, counting lines for the messages.
#include "output/result_reader.h"

#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/printable_bytes.h"

namespace kova {

void ResultFileReader::fail(const std::string& problem) const {
  throw ResultFileError(fileName_ + " line " + std::to_string(line_) + ": " + problem);
}

void ResultFileReader::checkCutShort(const std::string& what) const {
  if (last_ == '\n') return;
  fail("the file is cut short, its last line has no line end" +
       (what.empty() ? std::string() : " (" + what + ")"));
}

std::string ResultFileReader::readLine(const std::string& what) {
  std::string text;
  if (!std::getline(in_, text)) fail("the file ends before " + what);
  if (in_.eof()) {
    last_ = text.back();
    checkCutShort(what);
  }
  last_ = '\n';
  if (!text.empty() && text.back() == '\r') text.pop_back();
  ++line_;
  return text;
}

// The characters are taken from the stream's buffer directly: the stream's own peek and get
// check its state for every character, which made reading most of a program's run.
namespace {

constexpr int kEnd = std::char_traits<char>::eof();

bool isBlank(int c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

void ResultFileReader::skipLine() {
  std::streambuf* in = in_.rdbuf();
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
  std::streambuf* in = in_.rdbuf();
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
  std::streambuf* in = in_.rdbuf();
  if (in == nullptr) return rest;
  for (int c = in->sbumpc(); c != kEnd; c = in->sbumpc()) {
    rest.push_back(static_cast<char>(c));
    last_ = c;
    if (c == '\n') ++line_;
  }
  checkCutShort("");
  return rest;
}

std::string ResultFileReader::nextToken(const std::string& what) {
  if (atEnd()) fail("the file ends before " + what);
  std::streambuf* in = in_.rdbuf();
  std::string token;
  int c = in->sgetc();
  for (; c != kEnd && !isBlank(c); c = in->snextc()) token.push_back(static_cast<char>(c));
  last_ = token.back();
  if (c == kEnd) checkCutShort(what);
  return token;
}

long ResultFileReader::readInteger(const std::string& what) {
  const std::string token = nextToken(what);
  std::size_t i = (token[0] == '+' || token[0] == '-') ? 1 : 0;
  bool digits = i < token.size();
  for (std::size_t k = i; k < token.size(); ++k) {
    if (!std::isdigit(static_cast<unsigned char>(token[k]))) digits = false;
  }
  errno = 0;
  const long value = digits ? std::strtol(token.c_str(), nullptr, 10) : 0;
  if (!digits || errno == ERANGE) {
    fail("\"" + PrintableBytes(token) + "\" is not a whole number (" + what + ")");
  }
  return value;
}

double ResultFileReader::readReal(const std::string& what, double largest) {
  const std::string read = nextToken(what);
  // Fortran-style D exponents read like E exponents; the messages quote the token as read.
  std::string token = read;
  for (char& ch : token) {
    if (ch == 'D' || ch == 'd') ch = 'E';
  }
  // from_chars reads the usual forms fast and exactly as strtod does; what it does not take
  // (a leading +, a value out of range) goes to strtod.
  const char* first = token.data();
  const char* last = first + token.size();
  if (token.size() > 1 && token[0] == '+' && token[1] != '+' && token[1] != '-') ++first;
  double value = 0;
  const auto quick = std::from_chars(first, last, value);
  bool whole = quick.ec == std::errc{} && quick.ptr == last;
  if (!whole) {
    char* end = nullptr;
    value = std::strtod(token.c_str(), &end);
    whole = end == token.c_str() + token.size();
  }
  const bool plain = token.find_first_of("xXnNiI") == std::string::npos;  // no hex, nan, inf
  if (!whole || !plain || !std::isfinite(value)) {
    fail("\"" + PrintableBytes(read) + "\" is not a number (" + what + ")");
  }
  if (std::fabs(value) > largest) {
    fail("\"" + PrintableBytes(read) + "\" is beyond the largest value the plots can hold (" +
         what + ")");
  }
  return value;
}

}  // namespace kova
