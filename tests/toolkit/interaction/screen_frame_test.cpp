// The frames and the header line of both programs' screen, on both screen sizes.
#include "toolkit/interaction/screen_frame.h"

#include <gtest/gtest.h>

#include "tests/toolkit/screen_fixture.h"
#include "toolkit/interaction/screen_text.h"

namespace kova {
namespace {

using testing::Screen;

// The date and time start at x = 480; a long one (two-digit month and hour, four-digit year)
// moves left just enough to stay whole on the 640 pixels of either screen.
TEST(DrawHeader, NameVelmoraAndDateOnBothScreens) {
  const struct {
    const char* clock;
    const char* dateTime;
    int x;
  } cases[] = {{"", "3-04-2026   9:05:06", 480},
               {"clock 2026-12-31 23:59:59\n", "12-31-2026   23:59:59", 472},
               {"clock 2031-11-05 10:00:00\n", "11-05-2031   10:00:00", 472},
               {"clock 2026-10-01 09:30:00\n", "10-01-2026   9:30:00", 480}};
  for (bool ega : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.dateTime) + (ega ? " EGA" : " VGA"));
      Screen s(std::string(c.clock) + "key a\n", ega);
      ASSERT_EQ(s.platform->readkey(), 'a');  // the clock line has run
      ASSERT_EQ(HeaderDateTime(s.platform->now()), c.dateTime);
      DrawHeader(s.ui, "INPUT PROCESSOR");
      EXPECT_TRUE(s.showsText(0, 0, "INPUT PROCESSOR", 15));
      EXPECT_TRUE(s.showsText(180, 0, "VELMORA", 15));
      EXPECT_TRUE(s.showsText(c.x, 0, c.dateTime, 15));
      EXPECT_EQ(s.platform->getcolor(), 15);
    }
  }
}

TEST(DrawFrames, FourBoxesInColourFifteen) {
  for (bool ega : {false, true}) {
    Screen s("", ega);
    DrawFrames(s.ui);
    const Layout& l = s.ui.layout;
    const struct {
      int left, top, right, bottom;
    } boxes[] = {{l.menuFrameLeft, l.menuFrameTop, l.menuFrameRight, l.menuFrameBottom},
                 {l.drawFrameLeft, l.drawFrameTop, l.drawFrameRight, l.drawFrameBottom},
                 {l.statusFrameLeft, l.statusFrameTop, l.statusFrameRight, l.statusFrameBottom},
                 {l.lowerFrameLeft, l.lowerFrameTop, l.lowerFrameRight, l.lowerFrameBottom}};
    int frame = 0;
    for (const auto& b : boxes) {
      EXPECT_EQ(s.pixel(b.left, b.top), 15);
      EXPECT_EQ(s.pixel(b.right, b.bottom), 15);
      EXPECT_EQ(s.pixel((b.left + b.right) / 2, b.top), 15);
      EXPECT_EQ(s.pixel(b.left + 1, b.top + 1), 0);
      frame += 2 * (b.right - b.left + 1) + 2 * (b.bottom - b.top - 1);
    }
    EXPECT_EQ(s.countColour(15), frame) << "nothing but the four frames";
  }
}

}  // namespace
}  // namespace kova
