// The 8-bit indexed framebuffer and its drawing state: lines with both end points, bars, pixels,
// 8 x 8 text in both directions with justification, clipping viewports and saved blocks.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "toolkit/platform/platform.h"

namespace kova {

// a + b held to the range of int: positions come from an unlimited world mapping and may lie
// at its edge, where moving on by a text's width or a relative step would overflow.
inline int SaturatedSum(long long a, long long b) {
  const long long sum = a + b;  // both within int, so the sum fits a long long
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

struct Viewport {
  int left = 0, top = 0, right = 0, bottom = 0;  // absolute screen pixels, inclusive
  bool clip = true;
};

class Raster {
 public:
  // A cleared screen of the given size with every setting at its default (colour 15, solid
  // fill in 15, full-screen viewport with clipping, position (0, 0), left-top horizontal text).
  void reset(int width, int height);
  // Settings back to their defaults, pixels kept.
  void resetSettings();

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  void setColour(int colour) { colour_ = colour & 15; }
  int colour() const { return colour_; }
  void setFill(int pattern, int colour);
  void moveTo(int x, int y) { cpX_ = x, cpY_ = y; }
  void moveRel(int dx, int dy) { cpX_ = SaturatedSum(cpX_, dx), cpY_ = SaturatedSum(cpY_, dy); }
  int x() const { return cpX_; }
  int y() const { return cpY_; }
  void lineTo(int x, int y);
  void lineRel(int dx, int dy) { lineTo(SaturatedSum(cpX_, dx), SaturatedSum(cpY_, dy)); }
  // Viewport coordinates; 64-bit so that far-away end points (unlimited world mapping) clip
  // correctly instead of overflowing.
  void line(long long x1, long long y1, long long x2, long long y2);
  void rectangle(int left, int top, int right, int bottom);
  void putPixel(int x, int y, int colour);
  int getPixel(int x, int y) const;  // 0 outside the screen
  void bar(int left, int top, int right, int bottom);
  void clearDevice();
  void clearViewport();

  void setTextStyle(int font, int direction, int size);
  void setTextJustify(int horizontal, int vertical);
  void outText(const std::string& text);
  void outTextXY(int x, int y, const std::string& text);
  int textWidth(const std::string& text) const;
  int textHeight(const std::string& text) const;

  void setViewport(int left, int top, int right, int bottom, bool clip);
  const Viewport& viewport() const { return viewport_; }
  ImageBlock getImage(int left, int top, int right, int bottom) const;
  void putImage(int left, int top, const ImageBlock& block);

  // Console support, absolute character cells of 8 x 8 pixels, ignoring the viewport: a glyph
  // in `colour` on background 0, and scrolling the whole screen up by one cell row.
  void drawCell(int column, int row, char c, int colour);
  void scrollUpOneRow();

 private:
  void plot(long long ax, long long ay, int colour);  // absolute, clipped
  void drawText(int x, int y, const std::string& text);
  void clipWindow(long long& l, long long& t, long long& r, long long& b) const;

  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
  int colour_ = 15;
  int fillColour_ = 15;
  int cpX_ = 0, cpY_ = 0;
  int textDirection_ = kHorizDir;
  int textSize_ = 1;
  int justifyH_ = kLeftText;
  int justifyV_ = kTopText;
  Viewport viewport_;
};

}  // namespace kova
