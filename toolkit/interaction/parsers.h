// The three field parsers for typed numbers. Each error code is 0 when its field converted (an
// empty field gives value 0 and code 0), otherwise the 1-based position of the first character
// that does not convert.
#pragma once

#include <cstdint>
#include <string>

namespace kova {

// The largest magnitude of the 6-byte real the programs store: (2 - 2^-39) x 2^126, about
// 1.7E+38. A typed real beyond it is an input error.
extern const double kRealMax;

struct TwoReals {
  double value1 = 0, value2 = 0;
  std::int16_t error1 = 0, error2 = 0;
  bool ok() const { return error1 == 0 && error2 == 0; }
};

struct IntAndTwoReals {
  std::int16_t integer = 0;
  double value2 = 0, value3 = 0;
  std::int16_t error1 = 0, error2 = 0, error3 = 0;
  bool ok() const { return error1 == 0 && error2 == 0 && error3 == 0; }
};

struct FourReals {
  double value[4] = {0, 0, 0, 0};
  std::int16_t error[4] = {0, 0, 0, 0};
  bool ok() const { return error[0] == 0 && error[1] == 0 && error[2] == 0 && error[3] == 0; }
};

struct OneInteger {
  std::int16_t value = 0;
  std::int16_t error = 0;
  bool ok() const { return error == 0; }
};

// Where the typed real in `text` lies: blanks skipped, then an optional sign, digits with an
// optional decimal point, and an optional exponent with E or e. `start` is the first character
// behind the blanks; `stop` the first that does not belong to the number, or the place where
// digits are missing ("-", "1E"). Valid when the number is complete and reaches the end.
struct TypedRealScan {
  std::size_t start = 0, stop = 0;
  bool valid = false;
};
TypedRealScan ScanTypedReal(const std::string& text);

// The whole text as one integer field: blanks before it skipped, so that blanks alone read as
// an empty field (0); an integer outside -32768 to 32767 or anything after the digits, blanks
// included, is an error.
OneInteger ParseOneInteger(const std::string& text);
TwoReals ParseTwoReals(const std::string& text);
IntAndTwoReals ParseIntAndTwoReals(const std::string& text);
FourReals ParseFourReals(const std::string& text);

}  // namespace kova
