// The 6-byte real of the model file: byte 0 the binary exponent biased by 129 (0 = the value 0),
// bytes 1 to 5 the mantissa below an implied leading 1, least significant byte first, the sign
// in the top bit of byte 5; value = (1 + mantissa / 2^39) x 2^(exponent - 129).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace kova::input {

using Real6 = std::array<std::uint8_t, 6>;

// The largest magnitude the format holds: (2 - 2^-39) x 2^126, about 1.7E+38.
inline constexpr double kLargestReal6 = (2.0 - 0x1p-39) * 0x1p126;

// The nearest 6-byte real. Magnitudes below the smallest the format holds (2^-128) become 0.
// A value too large for the format, an infinity or a NaN gives no value: it is never stored
// as some other number.
std::optional<Real6> EncodeReal6(double value);

// The value of a 6-byte real; exact in a double.
double DecodeReal6(const Real6& bytes);

}  // namespace kova::input
