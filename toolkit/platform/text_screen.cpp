// The text screen's characters, cursor and scrolling, and its rendering into pixels.
#include "toolkit/platform/text_screen.h"

#include <algorithm>
#include <cstring>

#include "toolkit/font/font.h"

namespace kova {

// Keeps a grid of characters with a zero-based cursor, and paints both into the caller's buffer of
// one byte per pixel. Coordinates passed in count from 1 and are shifted on entry. Between calls
// the cursor lies inside the grid, which is why writing indexes the cells without a check.
void TextScreen::clear() {
  for (auto& r : cells_) r.fill(' ');
  column_ = row_ = 0;
}

void TextScreen::gotoXY(int column, int row) {
  column_ = std::clamp(column, 1, kColumns) - 1;
  row_ = std::clamp(row, 1, kRows) - 1;
}

void TextScreen::newLine() {
  column_ = 0;
  if (++row_ < kRows) return;
  // Going upwards, each row is read before it is overwritten; the top row is lost.
  for (int r = 1; r < kRows; ++r) cells_[static_cast<std::size_t>(r - 1)] = cells_[r];
  cells_[kRows - 1].fill(' ');
  row_ = kRows - 1;
}

void TextScreen::write(const std::string& text) {
  for (char c : text) {
    if (c == '\n') {
      newLine();
    } else if (c == '\r') {
      column_ = 0;
    } else if (c == '\b') {
      if (column_ > 0) --column_;
    } else {
      cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = c;
      // The wrap comes at once, not with the next character: filling column 80 of row 25 scrolls,
      // and a "\n" right after a full row leaves an empty one.
      if (++column_ == kColumns) newLine();
    }
  }
}

char TextScreen::at(int column, int row) const {
  // Positions off the screen read as blank, whereas gotoXY clamps them.
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return ' ';
  return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

std::string TextScreen::row(int row) const {
  if (row < 1 || row > kRows) return std::string(kColumns, ' ');
  const auto& r = cells_[static_cast<std::size_t>(row - 1)];
  return std::string(r.begin(), r.end());
}

void TextScreen::render(int width, int height, std::uint8_t* out, bool cursor) const {
  std::memset(out, 0, static_cast<std::size_t>(width) * height);
  const int cellW = width / kColumns, cellH = height / kRows;
  // At 640 x 480 a cell is 8 x 19, so glyphs scale by 1 across and 2 down, with padY 1. In cells
  // smaller than a glyph the scale stays 1 and the glyph overlaps its neighbours.
  const int scaleX = std::max(1, cellW / kGlyphSize), scaleY = std::max(1, cellH / kGlyphSize);
  const int padX = (cellW - kGlyphSize * scaleX) / 2, padY = (cellH - kGlyphSize * scaleY) / 2;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const char ch = cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (ch == ' ') continue;
      const auto& rows = Glyph(ch);
      for (int py = 0; py < kGlyphSize * scaleY; ++py) {
        const int y = r * cellH + padY + py;
        if (y < 0 || y >= height) continue;
        const std::uint8_t bits = rows[static_cast<std::size_t>(py / scaleY)];
        for (int px = 0; px < kGlyphSize * scaleX; ++px) {
          const int x = c * cellW + padX + px;
          if (x < 0 || x >= width) continue;
          // The top bit is the leftmost pixel: with scaleX 2, px 2 and 3 both test 0x40.
          if (bits & (0x80 >> (px / scaleX))) out[static_cast<std::size_t>(y) * width + x] = 7;
        }
      }
    }
  }
  if (!cursor) return;
  // The underline cursor covers the last glyph row of the cell.
  const int top = row_ * cellH + padY + 7 * scaleY;
  for (int y = top; y < top + scaleY && y < height; ++y) {
    for (int x = column_ * cellW + padX; x < (column_ + 1) * cellW - padX && x < width; ++x) {
      out[static_cast<std::size_t>(y) * width + x] = 7;
    }
  }
}

}  // namespace kova
