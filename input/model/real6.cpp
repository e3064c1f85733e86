// Conversion between doubles and the 6-byte real of the model file.
#include "input/model/real6.h"

#include <cmath>

namespace kova::input {
namespace {

constexpr int kBias = 129;
constexpr double kMantissaScale = 549755813888.0;  // 2^39
constexpr std::uint64_t kMantissaLimit = 549755813888ULL;

}  // namespace

std::optional<Real6> EncodeReal6(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  Real6 bytes{0, 0, 0, 0, 0, 0};
  if (value == 0.0) return bytes;
  const bool negative = value < 0;
  int power = 0;
  // |value| = fraction x 2^power with fraction in [0.5, 1), so |value| = (2 fraction) x
  // 2^(power - 1) and the biased exponent is power - 1 + 129.
  const double fraction = std::frexp(std::fabs(value), &power);
  int exponent = power - 1 + kBias;
  // (2 fraction - 1) x 2^39 is exact; rounding it gives the nearest 39-bit mantissa (ties to
  // even). A mantissa that rounds up to 2^39 carries into the exponent.
  std::uint64_t mantissa =
      static_cast<std::uint64_t>(std::nearbyint((2.0 * fraction - 1.0) * kMantissaScale));
  if (mantissa == kMantissaLimit) {
    mantissa = 0;
    ++exponent;
  }
  if (exponent > 255) return std::nullopt;
  if (exponent < 1) return bytes;  // below the smallest magnitude: 0
  bytes[0] = static_cast<std::uint8_t>(exponent);
  for (int k = 1; k <= 5; ++k) {
    bytes[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(mantissa & 0xFF);
    mantissa >>= 8;
  }
  if (negative) bytes[5] |= 0x80;
  return bytes;
}

double DecodeReal6(const Real6& bytes) {
  if (bytes[0] == 0) return 0.0;
  std::uint64_t mantissa = bytes[5] & 0x7F;
  for (int k = 4; k >= 1; --k) mantissa = (mantissa << 8) | bytes[static_cast<std::size_t>(k)];
  const double magnitude =
      std::ldexp(1.0 + static_cast<double>(mantissa) / kMantissaScale, bytes[0] - kBias);
  return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

}  // namespace kova::input
