// What the C++ library of the WebAssembly build (libc++ 13, from Debian's emscripten) lacks of
// C++20 and the programs use: std::bit_cast and the floating-point to_chars and from_chars.
// The build includes this header into every source (CMakeLists.txt); the native build never
// sees it. Both conversions go through the C library's printf and strtod, which are exact
// (correctly rounded), so the texts equal those of the native build digit for digit.
#pragma once

#ifdef __cplusplus
#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
  char buffer[512];
  const char* pattern = format == chars_format::fixed ? "%.*f" : "%.*e";
  const int n = std::snprintf(buffer, sizeof buffer, pattern, precision, value);
  if (n < 0 || n >= static_cast<int>(sizeof buffer) || n > last - first) {
    return {last, errc::value_too_large};
  }
  for (int k = 0; k < n; ++k) first[k] = buffer[k];
  return {first + n, errc()};
}

// The longest prefix of [first, last) in the form [-]digits[.digits][e[+|-]digits] (or inf,
// infinity, nan), read as the nearest double. No blanks, no '+' and no hexadecimal, as the
// standard says.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  auto word = [&](const char* w) {
    const char* q = p;
    for (; *w; ++w, ++q) {
      if (q >= last || std::tolower(static_cast<unsigned char>(*q)) != *w) return false;
    }
    p = q;
    return true;
  };
  const char* numberStart = p;
  bool digits = false, nonZero = false;
  if (word("infinity") || word("inf") || word("nan")) {
    digits = true;
    nonZero = true;
  } else {
    for (; p < last && std::isdigit(static_cast<unsigned char>(*p)); ++p) {
      digits = true;
      nonZero = nonZero || *p != '0';
    }
    if (p < last && *p == '.') {
      const char* q = p + 1;
      bool fraction = false;
      for (; q < last && std::isdigit(static_cast<unsigned char>(*q)); ++q) {
        fraction = true;
        nonZero = nonZero || *q != '0';
      }
      if (digits || fraction) {
        digits = true;
        p = q;
      }
    }
    if (digits && p < last && (*p == 'e' || *p == 'E')) {
      const char* q = p + 1;
      if (q < last && (*q == '+' || *q == '-')) ++q;
      if (q < last && std::isdigit(static_cast<unsigned char>(*q))) {
        while (q < last && std::isdigit(static_cast<unsigned char>(*q))) ++q;
        p = q;
      }
    }
  }
  if (!digits || p == numberStart) return {first, errc::invalid_argument};
  const std::string text(first, p);
  errno = 0;
  const double parsed = std::strtod(text.c_str(), nullptr);
  const bool overflow =
      std::isinf(parsed) && std::isdigit(static_cast<unsigned char>(*numberStart));
  const bool underflow = parsed == 0 && nonZero;
  if (overflow || underflow) return {p, errc::result_out_of_range};
  value = parsed;
  return {p, errc()};
}

}  // namespace std
#endif
#endif
