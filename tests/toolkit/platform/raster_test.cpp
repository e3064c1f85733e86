// The framebuffer's drawing: lines, clipping, bars, text placement, saved blocks, console.
#include "toolkit/platform/raster.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "toolkit/font/font.h"

namespace kova {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Holds framebuffer positions whatever the viewport, because it reads pixels() directly where
// getPixel() counts from the viewport's corner. Colour is dropped: anything but 0 counts as lit,
// so comparing two sets says nothing about which colour was drawn.
PixelSet lit(const Raster& r) {
  PixelSet s;
  for (int y = 0; y < r.height(); ++y) {
    for (int x = 0; x < r.width(); ++x) {
      if (r.pixels()[static_cast<std::size_t>(y) * r.width() + x]) s.insert({x, y});
    }
  }
  return s;
}

// The tests rely on what reset() leaves behind: a black picture, drawing colour 15, left and top
// justified text, and coordinates that start at the screen's corner.
Raster screen() {
  Raster r;
  r.reset(640, 480);
  return r;
}

TEST(Line, DrawsBothEndPointsAndTheSamePixelsEitherWayRound) {
  Raster r = screen();
  r.line(10, 10, 15, 10);
  EXPECT_EQ(lit(r).size(), 6u);
  // The fixed seed makes a failing line come back on the next run. The range runs past all four
  // screen edges, so clipped lines must be symmetrical too.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-50, 700);
  for (int k = 0; k < 300; ++k) {
    const int x1 = coordinate(random), y1 = coordinate(random);
    const int x2 = coordinate(random), y2 = coordinate(random);
    Raster a = screen(), b = screen();
    a.line(x1, y1, x2, y2);
    b.line(x2, y2, x1, y1);
    ASSERT_EQ(lit(a), lit(b)) << x1 << "," << y1 << " " << x2 << "," << y2;
    // Drawing it again in colour 0 erases it completely.
    a.setColour(0);
    // Drawn from the other end on purpose: one pixel chosen differently in this direction would
    // stay lit.
    a.line(x2, y2, x1, y1);
    ASSERT_TRUE(lit(a).empty());
  }
}

TEST(Line, IsConnectedWithOnePixelPerMajorStep) {
  Raster r = screen();
  r.line(0, 0, 9, 3);
  const PixelSet s = lit(r);
  // The line spans 9 columns and 3 rows, so x is the major axis and gives 9 + 1 pixels, one in
  // each column.
  EXPECT_EQ(s.size(), 10u);
  for (int x = 0; x <= 9; ++x) {
    int count = 0;
    for (const auto& [px, py] : s) count += px == x;
    EXPECT_EQ(count, 1) << x;
  }
  EXPECT_TRUE(s.count({0, 0}) && s.count({9, 3}));
}

TEST(Line, ClippingKeepsExactlyThePixelsInsideTheViewport) {
  // The same lines drawn on a huge screen without clipping are the oracle.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(-900, 1500);
  for (int k = 0; k < 200; ++k) {
    const int x1 = coordinate(random), y1 = coordinate(random);
    const int x2 = coordinate(random), y2 = coordinate(random);
    Raster clipped = screen();
    clipped.setViewport(100, 50, 399, 249, true);
    clipped.line(x1, y1, x2, y2);
    Raster big;
    big.reset(4000, 4000);
    // The origin at 1000 leaves room for every line: x runs from -900 + 100 + 1000 = 200 to 2600
    // and y from 150 to 2550, so the big screen cuts nothing off.
    big.setViewport(1000, 1000, 3999, 3999, false);
    // Adding the clipped viewport's corner (100, 50) here means that taking off 1000 below gives
    // screen positions.
    big.line(x1 + 100, y1 + 50, x2 + 100, y2 + 50);
    PixelSet expected;
    for (const auto& [x, y] : lit(big)) {
      const int sx = x - 1000, sy = y - 1000;
      if (sx >= 100 && sx <= 399 && sy >= 50 && sy <= 249) expected.insert({sx, sy});
    }
    ASSERT_EQ(lit(clipped), expected) << x1 << "," << y1 << " " << x2 << "," << y2;
  }
}

TEST(Line, FarAwayEndPointsAreCheapAndCorrect) {
  Raster r = screen();
  // The distance between these ends is 4000000000, more than a 32-bit int holds.
  r.line(-2000000000, 100, 2000000000, 100);
  EXPECT_EQ(lit(r).size(), 640u);
  Raster d = screen();
  d.line(-1000000000, -1000000000, 1000000000, 1000000000);
  EXPECT_EQ(lit(d).size(), 480u);  // the diagonal through (0, 0)
  EXPECT_EQ(d.getPixel(479, 479), 15);
}

TEST(Viewport, ClipOffStillStopsAtTheScreenAndCoordinatesAreRelative) {
  Raster r = screen();
  r.setViewport(100, 100, 199, 199, false);
  r.line(-10, 5, 10, 5);  // reaches outside the viewport
  EXPECT_EQ(r.getPixel(-10, 5), 15);
  r.setViewport(0, 0, 639, 479, true);
  EXPECT_EQ(r.getPixel(90, 105), 15);
  r.putPixel(-5, -5, 3);  // off the screen: ignored
  r.setViewport(600, 400, 639, 479, false);
  r.line(0, 0, 100, 0);
  // The first line lit x 90 to 110, 21 pixels. The second starts at x = 600 and stops at the
  // screen edge, 639, which gives 40.
  EXPECT_EQ(lit(r).size(), 21u + 40u);
}

TEST(Bar, FillsInclusiveWithTheFillColourAndClips) {
  Raster r = screen();
  r.setFill(1, 4);
  r.bar(10, 20, 12, 21);
  EXPECT_EQ(lit(r).size(), 6u);
  EXPECT_EQ(r.getPixel(12, 21), 4);
  r.setViewport(200, 200, 209, 209, true);
  r.bar(-100, -100, 100, 100);
  r.setViewport(0, 0, 639, 479, true);
  // The clipped bar fills the 10 x 10 viewport, next to the 6 pixels of the first bar.
  EXPECT_EQ(lit(r).size(), 106u);
  r.setViewport(200, 200, 209, 209, true);
  r.clearViewport();
  r.setViewport(0, 0, 639, 479, true);
  EXPECT_EQ(lit(r).size(), 6u);
}

// Centring takes off half the box: 100 - 8 = 92 and 100 - 4 = 96. Right-justified text ends just
// before the point (84 to 99), but bottom-justified text has its last row on it (93 to 100), hence
// 7 and not 8.
TEST(Text, JustificationPlacesTheBox) {
  struct Case {
    int horizontal, vertical;
    int left, top;  // of the text "AB" (16 x 8) written at (100, 100)
  };
  const Case cases[] = {
      {kLeftText, kTopText, 100, 100},  {kCenterText, kCenterText, 92, 96},
      {kRightText, kTopText, 84, 100},  {kLeftText, kBottomText, 100, 93},
      {kCenterText, kTopText, 92, 100},
  };
  Raster reference;
  reference.reset(16, 8);
  reference.outTextXY(0, 0, "AB");
  for (const Case& c : cases) {
    Raster r = screen();
    r.setTextJustify(c.horizontal, c.vertical);
    r.outTextXY(100, 100, "AB");
    PixelSet expected;
    for (const auto& [x, y] : lit(reference)) expected.insert({x + c.left, y + c.top});
    EXPECT_EQ(lit(r), expected) << c.horizontal << " " << c.vertical;
  }
}

TEST(Text, OutTextAdvancesOnlyLeftJustifiedHorizontalText) {
  Raster r = screen();
  r.moveTo(10, 10);
  r.outText("ABC");
  // Three characters of 8 pixels: 10 + 24.
  EXPECT_EQ(r.x(), 34);
  r.setTextJustify(kCenterText, kCenterText);
  r.outText("ABC");
  EXPECT_EQ(r.x(), 34);
  r.setTextJustify(kLeftText, kTopText);
  r.setTextStyle(0, kVertDir, 1);
  r.outText("ABC");
  EXPECT_EQ(r.x(), 34);
  // Measured along the text, so turning it does not swap width and height.
  EXPECT_EQ(r.textWidth("ABCD"), 32);
  EXPECT_EQ(r.textHeight("ABCD"), 8);
}

TEST(Text, VerticalTextIsTurnedALeftQuarterAndReadsUpwards) {
  Raster r = screen();
  r.setTextStyle(0, kVertDir, 1);
  r.outTextXY(50, 50, "LT");  // box 8 wide, 16 high, top left at (50, 50)
  const auto& l = Glyph('L');
  const auto& t = Glyph('T');
  for (int gy = 0; gy < 8; ++gy) {
    for (int gx = 0; gx < 8; ++gx) {
      const bool lOn = l[static_cast<std::size_t>(gy)] & (0x80 >> gx);
      const bool tOn = t[static_cast<std::size_t>(gy)] & (0x80 >> gx);
      // The first character sits at the bottom; glyph rows run left to right.
      EXPECT_EQ(r.getPixel(50 + gy, 50 + 15 - gx) != 0, lOn) << gx << "," << gy;
      // Glyph column gx counts upwards from the bottom of the character's cell: column 0 of T is
      // at y = 57 and that of L at 65.
      EXPECT_EQ(r.getPixel(50 + gy, 50 + 7 - gx) != 0, tOn) << gx << "," << gy;
    }
  }
}

TEST(Font, EveryPrintableCharacterHasItsOwnVisibleGlyph) {
  std::set<std::array<std::uint8_t, 8>> seen;
  for (int c = 33; c <= 126; ++c) {
    const auto& g = Glyph(static_cast<char>(c));
    int bits = 0;
    for (auto row : g) bits += __builtin_popcount(row);
    EXPECT_GT(bits, 0) << static_cast<char>(c);
    EXPECT_TRUE(seen.insert(g).second) << "duplicate glyph for " << static_cast<char>(c);
  }
  for (auto row : Glyph(' ')) EXPECT_EQ(row, 0);
}

TEST(Image, GetAndPutRestoreABlockAndPutClipsToTheViewport) {
  Raster r = screen();
  for (int k = 0; k < 30; ++k) {
    r.setColour(k % 15 + 1);
    r.line(k * 3, 0, 100 - k, 60);
  }
  const auto before = r.pixels();
  const ImageBlock block = r.getImage(20, 10, 46, 32);
  // Both corners belong to the block: 46 - 20 + 1 = 27 and 32 - 10 + 1 = 23.
  EXPECT_EQ(block.width, 27);
  EXPECT_EQ(block.height, 23);
  r.setFill(1, 9);
  r.bar(20, 10, 46, 32);
  r.putImage(20, 10, block);
  EXPECT_EQ(r.pixels(), before);
  r.setViewport(30, 0, 639, 479, true);
  r.putImage(-20, 100, block);  // the part left of the viewport is not drawn
  r.setViewport(0, 0, 639, 479, true);
  // The block starts at x = 30 - 20 = 10, so column 29 is the last one that must stay untouched.
  for (int y = 100; y < 123; ++y) EXPECT_EQ(r.getPixel(29, y), before[y * 640 + 29]);
}

TEST(Console, CellsAndScrollingOnTheGraphicsScreen) {
  auto glyphPixels = [](char c) {
    Raster g;
    g.reset(8, 8);
    g.outTextXY(0, 0, std::string(1, c));
    return g;
  };
  Raster r = screen();
  r.setViewport(300, 300, 310, 310, true);  // cells ignore the viewport
  r.drawCell(0, 0, 'A', 15);
  r.drawCell(79, 59, 'Z', 15);
  // getPixel() counts from the viewport's corner, so the full screen comes back before the cells
  // are compared.
  r.setViewport(0, 0, 639, 479, true);
  const Raster a = glyphPixels('A'), z = glyphPixels('Z');
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(r.getPixel(x, y), a.getPixel(x, y));
  }
  r.scrollUpOneRow();  // A leaves at the top, Z moves up one cell row
  // Equal counts also show that the row uncovered at the bottom is black.
  EXPECT_EQ(lit(r).size(), lit(z).size());
  for (int y = 0; y < 8; ++y) {
    // Cell (79, 59) began at (632, 472); one row up is 464.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(r.getPixel(632 + x, 464 + y), z.getPixel(x, y));
  }
}

}  // namespace
}  // namespace kova
