// The 8 x 8 font: the glyph table built from the pictures, and the lookup by character.
#include "toolkit/font/font.h"

#include <cstddef>

#include "toolkit/font/font_pictures.h"

namespace kova {
namespace {

constexpr int kFirst = 32;
constexpr int kLast = 126;
constexpr int kCount = kLast - kFirst + 1;

using GlyphRows = std::array<std::uint8_t, 8>;

// Turns the pictures into row bytes once.
struct GlyphTable {
  std::array<GlyphRows, kCount> glyphs{};
  GlyphRows unknown{0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF};
  GlyphTable() {
    for (int g = 0; g < kCount; ++g) {
      for (int row = 0; row < kGlyphSize; ++row) {
        const char* picture = g < 33 ? kFontPicturesSpaceToAt[g * kGlyphSize + row]
                                     : kFontPicturesAToTilde[(g - 33) * kGlyphSize + row];
        std::uint8_t bits = 0;
        for (int col = 0; col < kGlyphSize; ++col) {
          if (picture[col] == '#') bits |= static_cast<std::uint8_t>(0x80 >> col);
        }
        glyphs[static_cast<std::size_t>(g)][static_cast<std::size_t>(row)] = bits;
      }
    }
  }
};

}  // namespace

const std::array<std::uint8_t, 8>& Glyph(char c) {
  static const GlyphTable table;
  const int code = static_cast<unsigned char>(c);
  if (code < kFirst || code > kLast) return table.unknown;
  return table.glyphs[static_cast<std::size_t>(code - kFirst)];
}

}  // namespace kova
