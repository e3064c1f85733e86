// Values at the edges of their types: script dates and waits, and drawing positions at the
// edge of the integer range that an unlimited world mapping gives far-away points.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "toolkit/platform/headless_script.h"
#include "toolkit/platform/raster.h"

namespace kova {
namespace {

TEST(HostileScript, DatesThatDoNotExistAndLongWaitsAreRefusedWithTheLine) {
  struct Case {
    const char* line;
    const char* message;  // empty: accepted
  };
  const char* const kClock = "clock needs a date and time that exist, YYYY-MM-DD HH:MM:SS";
  const char* const kWait = "wait is at most 3600000 milliseconds (an hour)";
  const Case cases[] = {
      {"clock -2147483648-01-01 00:00:00", kClock},
      {"clock 2147483648-01-01 00:00:00", kClock},
      {"clock 2026-02-31 10:00:00", kClock},
      {"clock 2025-02-29 10:00:00", kClock},
      {"clock 1900-02-29 10:00:00", kClock},
      {"clock 2026-04-31 10:00:00", kClock},
      {"clock 0000-01-01 00:00:00", kClock},
      {"clock 2026-01-01 24:00:00", kClock},
      {"clock 2026-01-01 10:00:00x", kClock},
      {"clock 2026-1-1 99999999999:00:00", kClock},
      {"wait 999999999", kWait},
      {"wait 3600001", kWait},
      {"clock 2024-02-29 23:59:59", ""},
      {"clock 2000-02-29 00:00:00", ""},
      {"clock 1-1-1 0:0:0", ""},
      {"wait 3600000", ""},
  };
  for (const Case& c : cases) {
    const std::string script = std::string("key a\n") + c.line + "\n";
    try {
      ParseScript(script);
      EXPECT_STREQ(c.message, "") << c.line << " was accepted";
    } catch (const ScriptError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("script line 2: ") + c.message)
          << c.line;
    }
  }
  const std::vector<ScriptStep> steps = ParseScript("clock 2024-02-29 23:59:59\n");
  EXPECT_EQ(steps[0].when.year, 2024);
  EXPECT_EQ(steps[0].when.day, 29);
  EXPECT_EQ(steps[0].when.second, 59);
}

TEST(HostileDrawing, TextAndRelativeMovesAtTheEdgeOfTheIntegerRangeSaturate) {
  Raster r;
  r.reset(64, 32);
  r.moveTo(INT_MAX - 3, INT_MIN + 2);
  r.outText("LABEL");  // advances by 40 pixels: held at the largest position
  EXPECT_EQ(r.x(), INT_MAX);
  r.moveRel(100, -100);
  EXPECT_EQ(r.x(), INT_MAX);
  EXPECT_EQ(r.y(), INT_MIN);
  r.lineRel(-1, -1);
  EXPECT_EQ(r.x(), INT_MAX - 1);
  EXPECT_EQ(r.y(), INT_MIN);
  // Nothing of it reached the picture.
  for (std::uint8_t pixel : r.pixels()) EXPECT_EQ(pixel, 0);
  r.setTextJustify(kRightText, kBottomText);
  r.outTextXY(INT_MIN, INT_MAX, "X");
  r.outTextXY(INT_MAX, INT_MIN, "X");
  for (std::uint8_t pixel : r.pixels()) EXPECT_EQ(pixel, 0);
}

}  // namespace
}  // namespace kova
