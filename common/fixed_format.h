// Fixed-column text fields for listings, analysis files and result files.
//
// Every function returns exactly `width` characters, the value right-aligned. A value that does
// not fit its field (or a real that is not finite) gives a row of `width` asterisks, so a column
// never shifts the columns behind it.
//
// Exponents: reals are written with `E`, the exponent's sign and two exponent digits. An
// exponent beyond +-99 (only reachable near the limits of a double) is written with three digits
// and the mantissa gives up one decimal, so the field keeps its width and still reads back as a
// number in any free-format reader: 1.5E+120 in FormatScientific(v, 11, 3) is "  1.50E+120".
// Zero is always written without a sign.
//
// Integer fields of kova's large models widen instead (WidenIntegerFields): a number too wide
// for its field is written in full with a blank before it, so that a listing of a million nodes
// stays readable and a free-form reader still sees separate numbers.
#pragma once

#include <string>

namespace kova {

// Integer right-aligned in `width` columns: FormatInteger(42, 5) is "   42".
std::string FormatInteger(long long value, int width);

// One digit before the point, `decimals` after it, then E+-dd:
// FormatScientific(125.0, 11, 3) is "  1.250E+02", FormatScientific(-3e-4, 11, 3) " -3.000E-04".
std::string FormatScientific(double value, int width, int decimals);

// Fixed-point with `decimals` decimals: FormatFixed(0.3, 17, 3) is "            0.300".
std::string FormatFixed(double value, int width, int decimals);

// The same in at least `width` columns: a wider number is written in full rather than as
// stars, as the query boxes of the graphical programs write their values, so that no value is
// hidden. FormatFixedAtLeast(-12345.5, 8, 3) is "-12345.500".
std::string FormatFixedAtLeast(double value, int width, int decimals);

// A leading "0." and `digits` significant digits, then E+-dd:
// FormatFraction(-12.5, 20, 12) is " -0.125000000000E+02".
std::string FormatFraction(double value, int width, int digits);

// The same fields written at `out`, which must have room for `width` characters; returns the
// position behind the field.
char* WriteInteger(char* out, long long value, int width);

// How an integer field shows a number that does not fit it.
enum class IntegerOverflow {
  kStars,  // a row of asterisks: the field keeps its width
  kWiden,  // the number in full with one blank before it
};
IntegerOverflow IntegerFieldOverflow();

// While one lives, integer fields widen; the way before comes back when it ends.
class WidenIntegerFields {
 public:
  WidenIntegerFields();
  ~WidenIntegerFields();
  WidenIntegerFields(const WidenIntegerFields&) = delete;
  WidenIntegerFields& operator=(const WidenIntegerFields&) = delete;

 private:
  IntegerOverflow before_;
};

// WriteInteger behind the character `previous` ('\n' at the start of a line). While fields
// widen, a number that does not fit, or fills its field right behind a digit, is written in
// full with a blank before it (unless `previous` is a blank or a line end), so that it never
// runs into its neighbour. Room for 21 characters beyond `width` is needed then.
char* WriteIntegerAfter(char* out, char previous, long long value, int width);
char* WriteScientific(char* out, double value, int width, int decimals);

}  // namespace kova
