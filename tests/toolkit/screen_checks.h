// The screen checks every test folder shares: a headless platform over a script for tests,
// and questions about its framebuffer (a pixel, a count of a colour, a text in its cells).
#pragma once

#include <climits>
#include <memory>
#include <string>

#include "toolkit/font/font.h"
#include "toolkit/platform/platform.h"

namespace kova::testing {

// The headless backend over `script`; a script that runs out throws ScriptExhausted.
inline std::unique_ptr<Platform> HeadlessForTest(const std::string& script, bool ega = false,
                                                 bool mouse = true) {
  HeadlessOptions options;
  options.script = script;
  options.ega = ega;
  options.mouse = mouse;
  options.throwOnExhausted = true;
  return CreateHeadlessPlatform(options);
}

// The colour index of the absolute screen pixel, -1 off the screen.
inline int PixelAt(const Platform& p, int x, int y) {
  if (x < 0 || y < 0 || x > p.getmaxx() || y > p.getmaxy()) return -1;
  return p
      .framebuffer()[static_cast<std::size_t>(y) * (p.getmaxx() + 1) + static_cast<std::size_t>(x)];
}

// The number of pixels of `colour` in a rectangle (absolute, corners inclusive).
inline int CountColour(const Platform& p, int left, int top, int right, int bottom, int colour) {
  int n = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) n += PixelAt(p, x, y) == colour;
  }
  return n;
}
inline int CountColour(const Platform& p, int colour) {
  return CountColour(p, 0, 0, p.getmaxx(), p.getmaxy(), colour);
}

// How strictly a text's cells are compared: kExact wants the glyphs' pixels in the colour and
// every other pixel of the cells black, as text written on a clear screen; kInk only the
// glyphs' pixels (other drawing may share the cells).
enum class Cells { kExact, kInk };

// Whether `text` stands in the 8 x 8 cells from (x, y) in `colour`. Columns from `columnLimit`
// on are left out (by default none is).
inline bool TextAt(const Platform& p, int x, int y, const std::string& text, int colour,
                   Cells cells = Cells::kExact, int columnLimit = INT_MAX) {
  for (std::size_t c = 0; c < text.size(); ++c) {
    const auto& glyph = Glyph(text[c]);
    for (int row = 0; row < kGlyphSize; ++row) {
      for (int col = 0; col < kGlyphSize; ++col) {
        const int px = x + static_cast<int>(c) * kGlyphSize + col;
        if (px >= columnLimit) continue;
        const bool on = (glyph[static_cast<std::size_t>(row)] >> (7 - col)) & 1;
        const int shown = PixelAt(p, px, y + row);
        if (on && shown != colour) return false;
        if (!on && cells == Cells::kExact && shown != 0) return false;
      }
    }
  }
  return true;
}

}  // namespace kova::testing
