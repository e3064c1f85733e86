// The 6-byte real of the model file: known byte patterns both ways, rounding, limits.
#include "input/model/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kova::input {
namespace {

struct Pattern {
  double value;
  Real6 bytes;
};

const Pattern kPatterns[] = {
    {0.0, {0x00, 0, 0, 0, 0, 0x00}},
    {1.0, {0x81, 0, 0, 0, 0, 0x00}},
    {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
    {0.5, {0x80, 0, 0, 0, 0, 0x00}},
    {-0.5, {0x80, 0, 0, 0, 0, 0x80}},
    {10.5, {0x84, 0, 0, 0, 0, 0x28}},             // 1.3125 x 2^3
    {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},  // 1.6 x 2^-4, rounded up in the last byte
    {0x1p100, {0xE5, 0, 0, 0, 0, 0x00}},          // large
    {-0x1p-100, {0x1D, 0, 0, 0, 0, 0x80}},        // tiny
    {kLargestReal6, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {0x1p-128, {0x01, 0, 0, 0, 0, 0x00}},  // the smallest magnitude
};

TEST(Real6, KnownPatternsBothWays) {
  for (const Pattern& p : kPatterns) {
    SCOPED_TRACE(p.value);
    const auto encoded = EncodeReal6(p.value);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(*encoded, p.bytes);
    const double decoded = DecodeReal6(p.bytes);
    if (p.value == 0.1) {
      EXPECT_NEAR(decoded, 0.1, 1e-12);
    } else {
      EXPECT_EQ(decoded, p.value);
    }
  }
}

TEST(Real6, ExponentByteZeroIsZeroWhateverTheMantissa) {
  EXPECT_EQ(DecodeReal6({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}), 0.0);
  EXPECT_EQ(*EncodeReal6(-0.0), (Real6{0, 0, 0, 0, 0, 0}));
}

TEST(Real6, RoundTripsKeepElevenSignificantDigits) {
  const double values[] = {3.14159265358979, -2.718281828459045, 1.0e-30, 6.02214076e23,
                           123456.789012345, -0.000123456789012, 2.0e5,   1.7e38};
  for (double v : values) {
    SCOPED_TRACE(v);
    const double back = DecodeReal6(*EncodeReal6(v));
    EXPECT_LE(std::fabs(back - v), std::fabs(v) * 0.5e-11);
  }
}

TEST(Real6, RoundsToTheNearestMantissa) {
  // 2^-39 is the last mantissa step at 1.0: just over half a step rounds up, just under down.
  EXPECT_EQ(DecodeReal6(*EncodeReal6(1.0 + 0x1p-40 + 0x1p-50)), 1.0 + 0x1p-39);
  EXPECT_EQ(DecodeReal6(*EncodeReal6(1.0 + 0x1p-40 - 0x1p-50)), 1.0);
  // A mantissa that rounds up to the next power of two carries into the exponent.
  EXPECT_EQ(*EncodeReal6(2.0 - 0x1p-45), (Real6{0x82, 0, 0, 0, 0, 0}));
}

TEST(Real6, ValuesTooLargeAreRefusedNotWrapped) {
  EXPECT_FALSE(EncodeReal6(0x1p127).has_value());
  EXPECT_FALSE(EncodeReal6(-1.0e39).has_value());
  EXPECT_FALSE(EncodeReal6(std::numeric_limits<double>::infinity()).has_value());
  EXPECT_FALSE(EncodeReal6(std::numeric_limits<double>::quiet_NaN()).has_value());
  // Just above the largest value: rounding would need exponent 256.
  EXPECT_FALSE(EncodeReal6(0x1p127 - 0x1p80).has_value());
}

TEST(Real6, MagnitudesBelowTheSmallestBecomeZero) {
  EXPECT_EQ(*EncodeReal6(0x1p-129), (Real6{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(*EncodeReal6(-1.0e-300), (Real6{0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace kova::input
