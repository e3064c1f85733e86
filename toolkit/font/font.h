// Our own 8 x 8 bitmap font for the printable ASCII characters 32 to 126.
#pragma once

#include <array>
#include <cstdint>

namespace kova {

inline constexpr int kGlyphSize = 8;

// Eight rows, top first; bit 7 of a row is the leftmost pixel. Characters outside 32 to 126
// show as a filled box so that they are visible rather than silently dropped.
const std::array<std::uint8_t, 8>& Glyph(char c);

}  // namespace kova
