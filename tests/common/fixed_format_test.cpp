// Fixed-column fields: widths, rounding, overflow and the exponent rule.
#include "common/fixed_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

namespace kova {
namespace {

struct IntegerCase {
  long long value;
  int width;
  const char* text;
};

TEST(FixedFormat, IntegersAreRightAlignedAndStarredOnOverflow) {
  const IntegerCase cases[] = {
      {42, 5, "   42"},     {-7, 3, " -7"},     {0, 4, "   0"},    {99999, 5, "99999"},
      {100000, 5, "*****"}, {-1000, 4, "****"}, {-999, 4, "-999"}, {1667, 3, "***"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatInteger(c.value, c.width), c.text) << c.value;
}

TEST(FixedFormat, WidenedIntegersNeverHideANumberNorRunIntoTheOneBefore) {
  struct Case {
    char previous;  // the character before the field ('\n' at the start of a line)
    long long value;
    int width;
    const char* text;
  };
  const Case cases[] = {
      // What fits stays as it was, also a number that fills its field behind a blank, a sign
      // or at the start of a line.
      {'0', 42, 5, "   42"},
      {' ', 99999, 5, "99999"},
      {'=', 99999, 5, "99999"},
      {'\n', 999, 3, "999"},
      // A number that fills its field right behind a digit gets a blank before it.
      {'7', 123456, 6, " 123456"},
      {'7', -12345, 6, " -12345"},
      // A number too wide for its field: in full, behind one blank unless one stands there.
      {'\n', 1000, 3, "1000"},
      {' ', 100000, 5, "100000"},
      {'=', 2449825003LL, 5, " 2449825003"},
      {'#', 12345, 4, " 12345"},
      {'5', -1000, 4, " -1000"},
  };
  for (const Case& c : cases) {
    char buffer[64];
    {
      WidenIntegerFields widen;
      const char* end = WriteIntegerAfter(buffer, c.previous, c.value, c.width);
      EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(end - buffer)), c.text)
          << c.value << " behind " << c.previous;
    }
    // Without the widening, the fields are the fixed ones.
    const char* end = WriteIntegerAfter(buffer, c.previous, c.value, c.width);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(end - buffer)), FormatInteger(c.value, c.width))
        << c.value;
  }
  // A formatted field knows nothing of its neighbour: one too wide gets its blank, one that
  // fills its field stays.
  WidenIntegerFields widen;
  EXPECT_EQ(FormatInteger(12345, 4), " 12345");
  EXPECT_EQ(FormatInteger(1234, 4), "1234");
  EXPECT_EQ(FormatInteger(42, 4), "  42");
  {
    WidenIntegerFields nested;
  }
  EXPECT_EQ(FormatInteger(12345, 4), " 12345");  // the mode before comes back
}

struct RealCase {
  double value;
  int width;
  int decimals;
  const char* text;
};

TEST(FixedFormat, ScientificHasOneDigitBeforeThePointAndTwoExponentDigits) {
  const RealCase cases[] = {
      {125.0, 11, 3, "  1.250E+02"},   {-3.0e-4, 11, 3, " -3.000E-04"},
      {0.0, 11, 3, "  0.000E+00"},     {-0.0, 11, 3, "  0.000E+00"},
      {9.9996, 11, 3, "  1.000E+01"},  // rounding carries into the exponent
      {1.0e-99, 11, 3, "  1.000E-99"}, {-1.23456, 14, 4, "   -1.2346E+00"},
      {2.0e5, 11, 2, "   2.00E+05"},   {-12346.0, 10, 3, "-1.235E+04"},
      {-12346.0, 9, 3, "*********"},  // 10 characters do not fit 9
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatScientific(c.value, c.width, c.decimals), c.text) << c.value;
  }
}

TEST(FixedFormat, ExponentBeyondNinetyNineKeepsTheWidthWithOneDecimalLess) {
  const RealCase cases[] = {
      {1.5e120, 11, 3, "  1.50E+120"},   {-2.0e-150, 11, 3, " -2.00E-150"},
      {9.9996e99, 11, 3, "  1.00E+100"},  // rounding crosses into three digits
      {1.0e100, 11, 2, "   1.0E+100"},   {4.9e-324, 11, 3, "  4.94E-324"},
  };
  for (const auto& c : cases) {
    const std::string text = FormatScientific(c.value, c.width, c.decimals);
    EXPECT_EQ(text, c.text) << c.value;
    // Still a number to any reader, and close to the value.
    EXPECT_NEAR(std::strtod(text.c_str(), nullptr) / c.value, 1.0, 0.01);
  }
}

TEST(FixedFormat, NonFiniteRealsAreStarred) {
  EXPECT_EQ(FormatScientific(std::numeric_limits<double>::infinity(), 11, 3), "***********");
  EXPECT_EQ(FormatScientific(std::nan(""), 11, 3), "***********");
  EXPECT_EQ(FormatFixed(std::nan(""), 6, 2), "******");
  EXPECT_EQ(FormatFraction(-std::numeric_limits<double>::infinity(), 20, 12),
            "********************");
}

TEST(FixedFormat, FixedPoint) {
  const RealCase cases[] = {
      {0.3, 17, 3, "            0.300"}, {-0.25, 8, 2, "   -0.25"},
      {0.0005, 6, 3, " 0.001"},          {-0.0, 6, 3, " 0.000"},
      {123456.0, 8, 3, "********"},      {1e300, 10, 3, "**********"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text);
}

TEST(FixedFormat, FixedPointAtLeastAWidthIsNeverStarredForAFiniteValue) {
  const RealCase cases[] = {
      {2.25, 8, 3, "   2.250"},     {-1000.5, 8, 3, "-1000.500"},
      {123456.0, 8, 3, "123456.000"}, {1e20, 8, 1, "100000000000000000000.0"},
      {-0.0, 8, 1, "     0.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixedAtLeast(c.value, c.width, c.decimals), c.text);
  EXPECT_EQ(FormatFixedAtLeast(std::nan(""), 8, 3), "********");
}

TEST(FixedFormat, FractionFormHasALeadingZeroAndTheGivenDigits) {
  const RealCase cases[] = {
      {-12.5, 20, 12, " -0.125000000000E+02"},
      {0.0, 20, 12, "  0.000000000000E+00"},
      {1.0, 20, 12, "  0.100000000000E+01"},
      {-3.0e-7, 20, 12, " -0.300000000000E-06"},
      {0.99999999999999, 20, 12, "  0.100000000000E+01"},
      {1.0e-99, 20, 12, "  0.100000000000E-98"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFraction(c.value, c.width, c.decimals), c.text);
  // 1E99 is 0.1E+100: three exponent digits, one significant digit fewer, same width.
  EXPECT_EQ(FormatFraction(1.0e99, 20, 12), "  0.10000000000E+100");
  EXPECT_EQ(FormatFraction(-5.0e-101, 20, 12), " -0.50000000000E-100");
}

}  // namespace
}  // namespace kova

namespace kova {
namespace {

// The exact text of printf, the reference for every real the fields write.
std::string printfText(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*E", decimals, value);
  return buffer;
}

TEST(FixedFormat, ScientificMatchesPrintfDigitForDigit) {
  // Values near rounding ties, near powers of ten and across the range, for 2 to 5 decimals.
  std::vector<double> values = {0.0390625, 1.2345,   9.99949999, 9.9995,  99.995, 1e-15,
                                9.99999e14, 1e15,    0.1,        0.15,    2.675,  1.0 / 3,
                                -6.25e-5,  123456.5, 5e-324,     1.7e308, 1e-5,   8.125};
  std::uint64_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const double mantissa = static_cast<double>(state >> 11) / 9007199254740992.0;
    const int exponent = static_cast<int>((state >> 3) % 40) - 20;
    values.push_back((state & 1 ? -1 : 1) * mantissa * std::pow(10.0, exponent));
    // Exactly representable ties such as k / 2^n.
    values.push_back(static_cast<double>(state % 100000) / 1024.0);
  }
  for (double value : values) {
    for (int decimals = 2; decimals <= 5; ++decimals) {
      const std::string want = printfText(value == 0 ? 0.0 : value, decimals);
      if (want.size() - want.find('E') - 2 > 2) continue;  // three exponent digits: own rule
      const std::string got = FormatScientific(value, 20, decimals);
      ASSERT_EQ(got.substr(got.find_first_not_of(' ')), want) << value << " " << decimals;
    }
  }
}

}  // namespace
}  // namespace kova
