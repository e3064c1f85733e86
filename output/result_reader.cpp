// Free-form number reading over a result file, counting lines for the messages.
#include "output/result_reader.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace kova {

void ResultFileReader::fail(const std::string& problem) const {
  throw ResultFileError(fileName_ + " line " + std::to_string(line_) + ": " + problem);
}

std::string ResultFileReader::readLine(const std::string& what) {
  std::string text;
  if (!std::getline(in_, text)) fail("the file ends before " + what);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  ++line_;
  return text;
}

void ResultFileReader::skipLine() {
  int c;
  while ((c = in_.get()) != std::char_traits<char>::eof()) {
    if (c == '\n') {
      ++line_;
      return;
    }
  }
}

bool ResultFileReader::atEnd() {
  int c;
  while ((c = in_.peek()) != std::char_traits<char>::eof() &&
         std::isspace(static_cast<unsigned char>(c))) {
    in_.get();
    if (c == '\n') ++line_;
  }
  return c == std::char_traits<char>::eof();
}

std::string ResultFileReader::nextToken(const std::string& what) {
  int c;
  while ((c = in_.peek()) != std::char_traits<char>::eof() &&
         std::isspace(static_cast<unsigned char>(c))) {
    in_.get();
    if (c == '\n') ++line_;
  }
  if (c == std::char_traits<char>::eof()) fail("the file ends before " + what);
  std::string token;
  while ((c = in_.peek()) != std::char_traits<char>::eof() &&
         !std::isspace(static_cast<unsigned char>(c))) {
    token.push_back(static_cast<char>(in_.get()));
  }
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
  if (!digits || errno == ERANGE) fail("\"" + token + "\" is not a whole number (" + what + ")");
  return value;
}

double ResultFileReader::readReal(const std::string& what, double largest) {
  std::string token = nextToken(what);
  // Fortran-style D exponents read like E exponents.
  for (char& ch : token) {
    if (ch == 'D' || ch == 'd') ch = 'E';
  }
  char* end = nullptr;
  const double value = std::strtod(token.c_str(), &end);
  const bool whole = end == token.c_str() + token.size();
  const bool plain = token.find_first_of("xXnNiI") == std::string::npos;  // no hex, nan, inf
  if (!whole || !plain || !std::isfinite(value)) {
    fail("\"" + token + "\" is not a number (" + what + ")");
  }
  if (std::fabs(value) > largest) {
    fail("\"" + token + "\" is beyond the largest value the plots can hold (" + what + ")");
  }
  return value;
}

}  // namespace kova
