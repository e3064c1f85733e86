// Drawing into the indexed framebuffer. Everything clips to the screen, and to the viewport when
// its clip flag is on, so no call can write outside the picture.
#include "toolkit/platform/raster.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "toolkit/font/font.h"

namespace kova {

void Raster::reset(int width, int height) {
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  resetSettings();
}

void Raster::resetSettings() {
  colour_ = 15;
  fillColour_ = 15;
  cpX_ = cpY_ = 0;
  textDirection_ = kHorizDir;
  textSize_ = 1;
  justifyH_ = kLeftText;
  justifyV_ = kTopText;
  viewport_ = Viewport{0, 0, width_ - 1, height_ - 1, true};
}

void Raster::setFill(int /*pattern*/, int colour) {
  fillColour_ = colour & 15;
}

void Raster::clipWindow(long long& l, long long& t, long long& r, long long& b) const {
  l = 0, t = 0, r = width_ - 1, b = height_ - 1;
  if (viewport_.clip) {
    l = std::max<long long>(l, viewport_.left);
    t = std::max<long long>(t, viewport_.top);
    r = std::min<long long>(r, viewport_.right);
    b = std::min<long long>(b, viewport_.bottom);
  }
}

void Raster::plot(long long ax, long long ay, int colour) {
  long long l, t, r, b;
  clipWindow(l, t, r, b);
  if (ax < l || ax > r || ay < t || ay > b) return;
  pixels_[static_cast<std::size_t>(ay * width_ + ax)] = static_cast<std::uint8_t>(colour);
}

void Raster::lineTo(int x, int y) {
  line(cpX_, cpY_, x, y);
  cpX_ = x;
  cpY_ = y;
}

// Bresenham's line with both end points. The pixel at step i along the major axis is offset
// on the minor axis by floor((2 i minor + major) / (2 major)); the line is always walked from
// the end with the smaller major coordinate, so drawing it either way round sets the same
// pixels (erasing by drawing again in colour 0 is exact). Only the steps inside the clip
// window are visited, so a line with far-away end points costs no more than a short one.
void Raster::line(long long x1, long long y1, long long x2, long long y2) {
  long long l, t, r, b;
  clipWindow(l, t, r, b);
  if (l > r || t > b) return;
  const long long ox = viewport_.left, oy = viewport_.top;
  x1 += ox, x2 += ox, y1 += oy, y2 += oy;
  const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  // Name the axes: u the major one, v the minor one.
  long long u1 = xMajor ? x1 : y1, v1 = xMajor ? y1 : x1;
  long long u2 = xMajor ? x2 : y2, v2 = xMajor ? y2 : x2;
  if (u1 > u2 || (u1 == u2 && v1 > v2)) std::swap(u1, u2), std::swap(v1, v2);
  const long long du = u2 - u1, dv = std::llabs(v2 - v1);
  const long long vStep = v2 >= v1 ? 1 : -1;
  const long long uLow = xMajor ? l : t, uHigh = xMajor ? r : b;
  const long long vLow = xMajor ? t : l, vHigh = xMajor ? b : r;
  const long long iFirst = std::max<long long>(0, uLow - u1);
  const long long iLast = std::min<long long>(du, uHigh - u1);
  if (iFirst > iLast) return;
  const int colour = colour_;
  if (du == 0) {
    if (v1 >= vLow && v1 <= vHigh) {
      const long long ax = xMajor ? u1 : v1, ay = xMajor ? v1 : u1;
      pixels_[static_cast<std::size_t>(ay * width_ + ax)] = static_cast<std::uint8_t>(colour);
    }
    return;
  }
  // Error term at the first visible step, then the usual incremental walk.
  const long long twoDu = 2 * du;
  long long q = 0, rem = du;
  if (iFirst > 0) {
    const __int128 numerator = static_cast<__int128>(2) * iFirst * dv + du;
    q = static_cast<long long>(numerator / twoDu);
    rem = static_cast<long long>(numerator % twoDu);
  }
  if (iFirst == 0 && iLast == du && std::min(v1, v2) >= vLow && std::max(v1, v2) <= vHigh) {
    // Wholly inside the window (the usual case): walk the memory directly.
    const std::ptrdiff_t uStride = xMajor ? 1 : width_;
    const std::ptrdiff_t vStride = xMajor ? vStep * width_ : vStep;
    std::uint8_t* p = pixels_.data() + (xMajor ? v1 * width_ + u1 : u1 * width_ + v1);
    const auto c = static_cast<std::uint8_t>(colour);
    for (long long i = 0; i <= du; ++i, p += uStride) {
      *p = c;
      rem += 2 * dv;
      if (rem >= twoDu) rem -= twoDu, p += vStride;
    }
    return;
  }
  for (long long i = iFirst; i <= iLast; ++i) {
    const long long u = u1 + i, v = v1 + vStep * q;
    if (v >= vLow && v <= vHigh) {
      const long long ax = xMajor ? u : v, ay = xMajor ? v : u;
      pixels_[static_cast<std::size_t>(ay * width_ + ax)] = static_cast<std::uint8_t>(colour);
    } else if ((vStep > 0 && v > vHigh) || (vStep < 0 && v < vLow)) {
      break;  // the line has left the window for good
    }
    rem += 2 * dv;
    if (rem >= twoDu) rem -= twoDu, ++q;
  }
}

void Raster::rectangle(int left, int top, int right, int bottom) {
  line(left, top, right, top);
  line(right, top, right, bottom);
  line(right, bottom, left, bottom);
  line(left, bottom, left, top);
}

void Raster::putPixel(int x, int y, int colour) {
  plot(static_cast<long long>(viewport_.left) + x, static_cast<long long>(viewport_.top) + y,
       colour & 15);
}

int Raster::getPixel(int x, int y) const {
  const long long ax = static_cast<long long>(viewport_.left) + x;
  const long long ay = static_cast<long long>(viewport_.top) + y;
  if (ax < 0 || ay < 0 || ax >= width_ || ay >= height_) return 0;
  return pixels_[static_cast<std::size_t>(ay * width_ + ax)];
}

void Raster::bar(int left, int top, int right, int bottom) {
  long long l, t, r, b;
  clipWindow(l, t, r, b);
  long long x1 = static_cast<long long>(viewport_.left) + std::min(left, right);
  long long x2 = static_cast<long long>(viewport_.left) + std::max(left, right);
  long long y1 = static_cast<long long>(viewport_.top) + std::min(top, bottom);
  long long y2 = static_cast<long long>(viewport_.top) + std::max(top, bottom);
  x1 = std::max(x1, l), x2 = std::min(x2, r), y1 = std::max(y1, t), y2 = std::min(y2, b);
  for (long long y = y1; y <= y2; ++y) {
    if (x1 > x2) break;
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y * width_);
    std::fill(row + x1, row + x2 + 1, static_cast<std::uint8_t>(fillColour_));
  }
}

void Raster::clearDevice() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  cpX_ = cpY_ = 0;
}

void Raster::clearViewport() {
  const int l = std::max(viewport_.left, 0), r = std::min(viewport_.right, width_ - 1);
  const int t = std::max(viewport_.top, 0), b = std::min(viewport_.bottom, height_ - 1);
  for (int y = t; y <= b && l <= r; ++y) {
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::fill(row + l, row + r + 1, 0);
  }
  cpX_ = cpY_ = 0;
}

void Raster::setTextStyle(int /*font*/, int direction, int size) {
  textDirection_ = direction == kVertDir ? kVertDir : kHorizDir;
  textSize_ = std::clamp(size, 1, 10);
}

void Raster::setTextJustify(int horizontal, int vertical) {
  justifyH_ = std::clamp(horizontal, 0, 2);
  justifyV_ = std::clamp(vertical, 0, 2);
}

int Raster::textWidth(const std::string& text) const {
  const long long width = static_cast<long long>(text.size()) * kGlyphSize * textSize_;
  return width > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                 : static_cast<int>(width);
}

int Raster::textHeight(const std::string& /*text*/) const {
  return kGlyphSize * textSize_;
}

// Horizontal text runs left to right. Vertical text is turned a quarter turn to the left and
// runs bottom to top. Justification places the text's box around (x, y): horizontally left
// edge / centre / right edge, vertically top edge / centre / bottom edge (the bottom row lies
// on y).
void Raster::drawText(int x, int y, const std::string& text) {
  const int cell = kGlyphSize * textSize_;
  const long long length = static_cast<long long>(text.size()) * cell;
  const long long boxWidth = textDirection_ == kHorizDir ? length : cell;
  const long long boxHeight = textDirection_ == kHorizDir ? cell : length;
  long long left = x, top = y;
  if (justifyH_ == kCenterText) left -= boxWidth / 2;
  if (justifyH_ == kRightText) left -= boxWidth;
  if (justifyV_ == kCenterText) top -= boxHeight / 2;
  if (justifyV_ == kBottomText) top -= boxHeight - 1;
  left += viewport_.left;
  top += viewport_.top;
  long long l, t, r, b;
  clipWindow(l, t, r, b);
  const auto colour = static_cast<std::uint8_t>(colour_);
  auto set = [&](long long x, long long y) {
    if (x >= l && x <= r && y >= t && y <= b) {
      pixels_[static_cast<std::size_t>(y * width_ + x)] = colour;
    }
  };
  if (textDirection_ == kHorizDir && textSize_ == 1 && left >= l && top >= t &&
      left + length - 1 <= r && top + cell - 1 <= b) {
    // Wholly inside the window: glyph rows straight into memory.
    for (std::size_t k = 0; k < text.size(); ++k) {
      const auto& rows = Glyph(text[k]);
      std::uint8_t* p = pixels_.data() + top * width_ + left + static_cast<long long>(k) * cell;
      for (int gy = 0; gy < kGlyphSize; ++gy, p += width_) {
        for (unsigned bits = rows[static_cast<std::size_t>(gy)], gx = 0; bits; ++gx) {
          if (bits & 0x80u) p[gx] = colour;
          bits = (bits << 1) & 0xFFu;
        }
      }
    }
    return;
  }
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto& rows = Glyph(text[k]);
    const long long offset = static_cast<long long>(k) * cell;
    for (int gy = 0; gy < kGlyphSize; ++gy) {
      const unsigned bits = rows[static_cast<std::size_t>(gy)];
      if (bits == 0) continue;
      for (int gx = 0; gx < kGlyphSize; ++gx) {
        if (!(bits & (0x80u >> gx))) continue;
        for (int sy = 0; sy < textSize_; ++sy) {
          for (int sx = 0; sx < textSize_; ++sx) {
            const long long px = gx * textSize_ + sx, py = gy * textSize_ + sy;
            if (textDirection_ == kHorizDir) {
              set(left + offset + px, top + py);
            } else {
              // Glyph columns run up the screen, glyph rows to the right.
              set(left + py, top + boxHeight - 1 - (offset + px));
            }
          }
        }
      }
    }
  }
}

void Raster::outText(const std::string& text) {
  drawText(cpX_, cpY_, text);
  if (textDirection_ == kHorizDir && justifyH_ == kLeftText) {
    cpX_ = SaturatedSum(cpX_, textWidth(text));
  }
}

void Raster::outTextXY(int x, int y, const std::string& text) {
  drawText(x, y, text);
}

void Raster::setViewport(int left, int top, int right, int bottom, bool clip) {
  viewport_ = Viewport{left, top, right, bottom, clip};
  cpX_ = cpY_ = 0;
}

ImageBlock Raster::getImage(int left, int top, int right, int bottom) const {
  ImageBlock block;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  block.width = right - left + 1;
  block.height = bottom - top + 1;
  block.pixels.resize(static_cast<std::size_t>(block.width) * block.height);
  std::size_t k = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      block.pixels[k++] = static_cast<std::uint8_t>(getPixel(x, y));
    }
  }
  return block;
}

void Raster::putImage(int left, int top, const ImageBlock& block) {
  std::size_t k = 0;
  for (int y = 0; y < block.height; ++y) {
    for (int x = 0; x < block.width; ++x) {
      plot(static_cast<long long>(viewport_.left) + left + x,
           static_cast<long long>(viewport_.top) + top + y, block.pixels[k++] & 15);
    }
  }
}

void Raster::drawCell(int column, int row, char c, int colour) {
  const int x0 = column * kGlyphSize, y0 = row * kGlyphSize;
  if (x0 < 0 || y0 < 0 || x0 + kGlyphSize > width_ || y0 + kGlyphSize > height_) return;
  const auto& rows = Glyph(c);
  for (int gy = 0; gy < kGlyphSize; ++gy) {
    for (int gx = 0; gx < kGlyphSize; ++gx) {
      const bool lit = rows[static_cast<std::size_t>(gy)] & (0x80 >> gx);
      pixels_[static_cast<std::size_t>(y0 + gy) * width_ + x0 + gx] =
          static_cast<std::uint8_t>(lit ? colour & 15 : 0);
    }
  }
}

void Raster::scrollUpOneRow() {
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * kGlyphSize;
  if (pixels_.size() <= rowBytes) {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    return;
  }
  std::copy(pixels_.begin() + static_cast<std::ptrdiff_t>(rowBytes), pixels_.end(),
            pixels_.begin());
  // The last full cell row and any leftover pixel rows below it are cleared.
  const int usedRows = (height_ / kGlyphSize) * kGlyphSize;
  std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(usedRows - kGlyphSize) * width_,
            pixels_.end(), 0);
}

}  // namespace kova
