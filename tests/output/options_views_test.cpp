// Tests of the typed numbers of the options and view menus and of the magnified window.
#include <gtest/gtest.h>

#include "output/options.h"
#include "output/views.h"

namespace kova {
namespace {

TEST(TypedNumbers, WholeAnswerMustBeOneRealNumber) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {{"0", true, 0},      {"2.5", true, 2.5}, {"-1", true, -1},
                        {".5", true, 0.5},   {"5.", true, 5},    {"1e3", true, 1000},
                        {" 3", true, 3},     {"2,5", false, 0},  {"1e", false, 0},
                        {"abc", false, 0},   {"", false, 0},     {"2 ", false, 0},
                        {"1.2.3", false, 0}, {"-", false, 0},    {"1e999", false, 0}};
  for (const Case& c : cases) {
    const auto value = ParseWholeReal(c.text);
    EXPECT_EQ(value.has_value(), c.ok) << c.text;
    if (value && c.ok) {
      EXPECT_EQ(*value, c.value) << c.text;
    }
  }
}

TEST(TypedNumbers, ScalePromptShowsTheOldFactorInEightColumns) {
  EXPECT_EQ(ScaleFactorPrompt(0.5), "ENTER NEW SCALE FACTOR [OLD =     0.50] = ");
  EXPECT_EQ(ScaleFactorPrompt(123456.789), "ENTER NEW SCALE FACTOR [OLD = 123456.79] = ");
}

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
  view.AspectFit(0, 0, 40, 20);
  MagnifyWindow(view, 2);
  EXPECT_DOUBLE_EQ(view.viewXMin, 10);
  EXPECT_DOUBLE_EQ(view.viewXMax, 30);
  EXPECT_DOUBLE_EQ(view.viewYMin, 5);
  EXPECT_DOUBLE_EQ(view.viewYMax, 15);
  MagnifyWindow(view, 0.5);
  EXPECT_DOUBLE_EQ(view.viewXMin, 0);
  EXPECT_DOUBLE_EQ(view.viewYMax, 20);
}

}  // namespace
}  // namespace kova
