// The header's date and time, and the colour table.
#include "toolkit/interaction/screen_text.h"

#include <gtest/gtest.h>

#include "toolkit/platform/colour_table.h"

namespace kova {
namespace {

// The parts of DateTime stand in the order year, month, day, hour, minute, second. Day, minute and
// second keep two digits, so 4 becomes 04, while midnight shows its hour as a single 0.
TEST(HeaderDateTime, MonthAndHourWithoutLeadingZeroYearInFourDigits) {
  struct Case {
    DateTime when;
    const char* text;
  };
  const Case cases[] = {
      {{2026, 3, 4, 9, 5, 6}, "3-04-2026   9:05:06"},
      {{1991, 12, 31, 23, 59, 9}, "12-31-1991   23:59:09"},
      {{2000, 1, 1, 0, 0, 0}, "1-01-2000   0:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(HeaderDateTime(c.when), c.text);
}

// Both builds run on one table, so the second also proves that leaving mono mode restores the
// colours which the first had turned into 15.
TEST(ColourTable, ColourAndMonoMode) {
  ColourTable table;
  table.build(true);
  EXPECT_TRUE(table.monoMode);
  EXPECT_EQ(table[0], 0);
  for (int k = 1; k < 16; ++k) EXPECT_EQ(table[k], 15) << k;
  table.build(false);
  EXPECT_FALSE(table.monoMode);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(table[k], k) << k;
}

}  // namespace
}  // namespace kova
