// The 80 x 25 text screen: characters only, light grey on black, and its cursor.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kova {

class TextScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  TextScreen() { clear(); }
  void clear();
  // 1-based, limited to the screen.
  void gotoXY(int column, int row);
  // Writes at the cursor; "\n" starts the next line, "\r" goes back to column 1, "\b" steps
  // back one column; the screen scrolls up at its bottom.
  void write(const std::string& text);
  char at(int column, int row) const;  // 1-based
  std::string row(int row) const;      // 1-based, 80 characters
  int cursorColumn() const { return column_ + 1; }
  int cursorRow() const { return row_ + 1; }

  // Renders the screen into an indexed picture of width x height pixels (colour 7 on 0):
  // 80 x 25 cells of width / 80 by height / 25 pixels, the 8 x 8 glyph scaled by a whole
  // factor and centred in its cell; with `cursor`, an underline in the cursor's cell.
  void render(int width, int height, std::uint8_t* out, bool cursor = false) const;

 private:
  void newLine();
  std::array<std::array<char, kColumns>, kRows> cells_{};
  int column_ = 0, row_ = 0;
};

}  // namespace kova
