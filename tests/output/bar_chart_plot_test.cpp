// End-to-end tests of the truss and beam bar charts: questions, pages, bars, signs, legend.
#include <gtest/gtest.h>

#include "kovaop_harness.h"
#include "output/shell.h"

namespace kova::test {
namespace {

// The x of bar slot k (0-based) in screen pixels.
int barLeft(const Layout& l, int slot) {
  return l.drawLeft + 60 + 22 * slot;
}

// Height of the bar in slot k: filled pixels in its middle column above the base.
int barHeight(const Session& s, int slot, int base) {
  const Layout& l = s.state->ui.layout;
  const int x = barLeft(l, slot) + 11;  // beside the signs
  int height = 0;
  for (int y = l.drawTop + base - 1; y >= l.drawTop; --y) {
    const int c = Pixel(*s.platform, x, y);
    if (c != 15 && c != 0) break;
    if (c == 15) height = l.drawTop + base - y;
  }
  return height;
}

int bars(const Session& s, int base) {
  int count = 0;
  for (int slot = 0; slot < 16; ++slot) count += barHeight(s, slot, base) > 0;
  return count;
}

bool pageMessageShown(const Session& s) {
  return TextShown(*s.platform, 0, s.state->ui.layout.promptY,
                   "PRESS ANY KEY TO VIEW THE NEXT GROUP OF ELEMENTS", 12);
}

constexpr int kTrussBase = 355;  // round(0.85 h), h = 418
constexpr int kBeamBase = 334;   // round(0.80 h)

TEST(TrussChart, SixteenElementsGiveAPageOfFifteenAndAPageOfOne) {
  Session first = OpenFixture("TRUSS16", "key F7\nline\nline F\n");
  first.run([](OutputState& state) { MainMenu(state); });
  ASSERT_TRUE(first.exhausted);
  EXPECT_TRUE(pageMessageShown(first));
  EXPECT_EQ(bars(first, kTrussBase), 15);
  EXPECT_EQ(barHeight(first, 15, kTrussBase), 0);

  Session second = OpenFixture("TRUSS16", "key F7\nline f\nkey Space\n");
  second.run([](OutputState& state) { MainMenu(state); });
  ASSERT_TRUE(second.exhausted);  // back in the main menu
  EXPECT_FALSE(pageMessageShown(second));
  EXPECT_EQ(bars(second, kTrussBase), 1);
  // Element 16 carries the largest force (160): its bar reaches level 5 at round(0.10 h).
  EXPECT_NEAR(barHeight(second, 0, kTrussBase), kTrussBase - 42, 1);
  const Layout& l = second.state->ui.layout;
  // The element number below the bar, centred on x1 + 6, and its "+" inside it in colour 0.
  EXPECT_GT(CountColour(*second.platform, barLeft(l, 0), l.drawTop + kTrussBase + 10,
                        barLeft(l, 0) + 12, l.drawTop + kTrussBase + 18, 15),
            0);
  EXPECT_GT(CountColour(*second.platform, barLeft(l, 0) + 2, l.drawTop + 42 + 10,
                        barLeft(l, 0) + 10, l.drawTop + 42 + 18, 0),
            0);
}

TEST(TrussChart, LegendListsTheFiveLevels) {
  Session s = OpenFixture("TRUSS16", "key F7\nline s\n");
  s.run([](OutputState& state) { MainMenu(state); });
  const Layout& l = s.state->ui.layout;
  auto rowY = [&](int row) { return l.legendY + (row - 1) * l.lineStep; };
  EXPECT_TRUE(TextShown(*s.platform, l.statusX, rowY(1), "Axial Stress", 15));
  EXPECT_TRUE(TextShown(*s.platform, l.statusX, rowY(2), "Levels", 15));
  EXPECT_TRUE(TextShown(*s.platform, l.statusX + 5, rowY(3), "1      16.0", 15));
  EXPECT_TRUE(TextShown(*s.platform, l.statusX + 5, rowY(7), "5      80.0", 15));
}

TEST(TrussChart, NegativeValuesAreUpwardBarsMarkedMinus) {
  // Element 1 has force -10, element 2 +20: both bars rise; the signs differ inside them.
  Session s = OpenFixture("TRUSS16", "key F7\nline f\n");
  s.run([](OutputState& state) { MainMenu(state); });
  const double scale = 0.75 * 418 / 160;
  EXPECT_NEAR(barHeight(s, 0, kTrussBase), 10 * scale, 1);
  EXPECT_NEAR(barHeight(s, 1, kTrussBase), 20 * scale, 1);
}

TEST(BeamChart, NineBeamsInPairsGiveEightPairsThenOne) {
  for (const char* letter : {"f", "C"}) {
    Session first = OpenFixture("BEAM9", std::string("key F8\nline x\nline ") + letter + "\n");
    first.run([](OutputState& state) { MainMenu(state); });
    EXPECT_TRUE(pageMessageShown(first)) << letter;
    EXPECT_EQ(bars(first, kBeamBase), 16) << letter;
    Session second = OpenFixture("BEAM9", std::string("key F8\nline ") + letter + "\nkey Enter\n");
    second.run([](OutputState& state) { MainMenu(state); });
    EXPECT_FALSE(pageMessageShown(second)) << letter;
    EXPECT_EQ(bars(second, kBeamBase), 2) << letter;
  }
  for (const char* letter : {"a", "S"}) {
    Session one = OpenFixture("BEAM9", std::string("key F8\nline ") + letter + "\n");
    one.run([](OutputState& state) { MainMenu(state); });
    EXPECT_FALSE(pageMessageShown(one)) << letter;
    EXPECT_EQ(bars(one, kBeamBase), 9) << letter;
  }
}

TEST(BeamChart, CombinedExampleGivesTwoEqualBarsMarkedMinus) {
  // Element 1: axial -10, flexure 30 and -30: two bars of 40, the largest of the chart, both
  // marked "-" in colour 0 inside.
  Session s = OpenFixture("BEAM9", "key F8\nline c\n");
  s.run([](OutputState& state) { MainMenu(state); });
  const Layout& l = s.state->ui.layout;
  const int top = kBeamBase - barHeight(s, 0, kBeamBase);
  EXPECT_EQ(barHeight(s, 0, kBeamBase), barHeight(s, 1, kBeamBase));
  EXPECT_NEAR(top, 21, 1);  // level 5 at round(0.05 h)
  for (int slot : {0, 1}) {
    const int x1 = barLeft(l, slot);
    // "-" centred at (x1 + 6, top + 11): a short horizontal stroke of colour 0.
    EXPECT_GT(
        CountColour(*s.platform, x1 + 2, l.drawTop + top + 10, x1 + 10, l.drawTop + top + 12, 0),
        0);
    // and no vertical stroke of a "+" above or below its middle row
    EXPECT_EQ(Pixel(*s.platform, x1 + 6, l.drawTop + top + 8), 15);
  }
  // The label is longer than the box is wide: two rows, and the rest one row lower.
  EXPECT_TRUE(TextShown(*s.platform, l.statusX, l.legendY, "Axial +     ", 15));
  EXPECT_TRUE(TextShown(*s.platform, l.statusX, l.legendY + l.lineStep, "Flexure     ", 15));
  EXPECT_TRUE(TextShown(*s.platform, l.statusX, l.legendY + 2 * l.lineStep, "Stress Level", 15));
  EXPECT_TRUE(TextShown(*s.platform, l.statusX + 5, l.legendY + 7 * l.lineStep, "5      40.0", 15));
}

TEST(BeamChart, QuestionRepeatsForAnOtherLetter) {
  Session s = OpenFixture("BEAM9", "key F8\nline x\nline\n");
  s.run([](OutputState& state) { MainMenu(state); });
  ASSERT_TRUE(s.exhausted);
  EXPECT_TRUE(TextShown(*s.platform, 0, s.state->ui.layout.promptY,
                        "PLOT Axial, Shear, Flexure, or Combined A+F Stress? (A, S, F OR C)# ",
                        12));
}

}  // namespace
}  // namespace kova::test
