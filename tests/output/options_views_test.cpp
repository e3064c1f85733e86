// Tests of the typed numbers of the options and view menus and of the magnified window.
#include <gtest/gtest.h>

#include "output/options.h"
#include "output/views.h"

namespace kova {
namespace {

// 0.50 is padded to eight columns; 123456.79 needs nine and widens the field instead of being cut.
TEST(TypedNumbers, ScalePromptShowsTheOldFactorInEightColumns) {
  EXPECT_EQ(ScaleFactorPrompt(0.5), "ENTER NEW SCALE FACTOR [OLD =     0.50] = ");
  EXPECT_EQ(ScaleFactorPrompt(123456.789), "ENTER NEW SCALE FACTOR [OLD = 123456.79] = ");
}

// "2x" is refused as a whole and not read as 2.
TEST(Magnify, NothingZeroOrTextLeaveTheWindowAlone) {
  for (const char* answer : {"", "0", "0.", "x", "2x", "0.0"}) {
    EXPECT_FALSE(MagnificationFactor(answer).has_value()) << answer;
  }
  EXPECT_EQ(MagnificationFactor("0.5"), 0.5);
}

TEST(Magnify, FactorDividesTheWindowAboutItsCentre) {
  WorldView view;
  view.outputVariant = true;
  view.setArea(0, 0, 400, 200, 1.0);
  // A 40 by 20 window has the proportions of the 400 by 200 area, so the fit leaves it unchanged,
  // centred on (20, 10).
  view.AspectFit(0, 0, 40, 20);
  MagnifyWindow(view, 2);
  EXPECT_DOUBLE_EQ(view.viewXMin, 10);
  EXPECT_DOUBLE_EQ(view.viewXMax, 30);
  EXPECT_DOUBLE_EQ(view.viewYMin, 5);
  EXPECT_DOUBLE_EQ(view.viewYMax, 15);
  // Works on the window as it now stands, so 0.5 undoes the factor 2.
  MagnifyWindow(view, 0.5);
  EXPECT_DOUBLE_EQ(view.viewXMin, 0);
  EXPECT_DOUBLE_EQ(view.viewYMax, 20);
}

}  // namespace
}  // namespace kova
