// End-to-end tests of the options menu and the view menu.
#include <gtest/gtest.h>

#include "kovaop_harness.h"
#include "output/deformed.h"
#include "output/options.h"
#include "output/shell.h"
#include "output/views.h"

namespace kova::test {
namespace {

// Looks for colour 12, so it serves colour mode; in mono mode the prompt is drawn in 15 and has to
// be compared directly.
bool promptShown(const Session& s, const std::string& text) {
  return TextShown(*s.platform, 0, s.state->ui.layout.promptY, text, 12);
}

// Both switches start off. Each question offers the opposite of the present state, and an empty
// answer, Y or yes accepts it, while N or x leaves the switch as it was.
TEST(Options, SwitchQuestionsDefaultToYes) {
  struct Case {
    std::string script;
    bool nodeSwitch, elementSwitch;
  };
  const Case cases[] = {
      {"key F1\nline Y\nkey F1\nline N\n", true, false},   // on, then stays on
      {"key F1\nline\n", true, false},                     // empty answer switches on
      {"key F2\nline yes\nkey F2\nline\n", false, false},  // on, then off
      {"key F2\nline x\n", false, false},
  };
  for (const Case& c : cases) {
    // F10 leaves the menu. If a dialog asked for one more answer than the case gives, it would
    // take the F10 or run the script out, and the checks below would show it.
    Session s = OpenFixture("PLATE6", c.script + "key F10\n");
    s.run([](OutputState& state) { OptionsMenu(state); });
    EXPECT_FALSE(s.exhausted) << c.script;
    EXPECT_EQ(s.state->nodeSwitch, c.nodeSwitch) << c.script;
    EXPECT_EQ(s.state->elementSwitch, c.elementSwitch) << c.script;
  }
  // This script stops right after F1, so the question is still on the prompt line when run()
  // returns.
  Session on = OpenFixture("PLATE6", "key F1\n");
  on.run([](OutputState& state) { OptionsMenu(state); });
  EXPECT_TRUE(promptShown(on, "OK TO SWITCH ON [Y]? "));
  // The empty answer switches the node option on first, so the second F1 has to ask about
  // switching off.
  Session off = OpenFixture("PLATE6", "key F1\nline\nkey F1\n");
  off.run([](OutputState& state) { OptionsMenu(state); });
  EXPECT_TRUE(promptShown(off, "OK TO SWITCH OFF [Y]? "));
}

TEST(Options, ScaleFactorDialog) {
  Session s = OpenFixture("PLATE6", "key F3\n");
  // Set after the fixture is loaded, because loading computes a scale factor of its own and would
  // overwrite it.
  s.state->results.dispScale = 0.5;
  s.run([](OutputState& state) { OptionsMenu(state); });
  EXPECT_TRUE(promptShown(s, "ENTER NEW SCALE FACTOR [OLD =     0.50] = "));

  struct Case {
    std::string answers;
    double scale;
  };
  // An empty answer keeps the loaded factor, 13.5 for PLATE6. A refused answer shows a message
  // that waits for a key, hence the Space before the next line; the dialog then asks again with
  // the old factor still in force.
  const Case cases[] = {{"line 0\n", 0},
                        {"line\n", 13.5},
                        {"line 2.5e1\n", 25},
                        {"line -1\nkey Space\nline 3\n", 3},
                        {"line 2,5\nkey Space\nline\n", 13.5},
                        {"line 1e\nkey Space\nline 4\n", 4}};
  for (const Case& c : cases) {
    Session run = OpenFixture("PLATE6", "key F3\n" + c.answers + "key F10\n");
    run.run([](OutputState& state) { OptionsMenu(state); });
    EXPECT_FALSE(run.exhausted) << c.answers;
    EXPECT_EQ(run.state->results.dispScale, c.scale) << c.answers;
  }
  // Without the Space the script ends while the message waits, so its text can be read from the
  // prompt line.
  Session negative = OpenFixture("PLATE6", "key F3\nline -1\n");
  negative.run([](OutputState& state) { OptionsMenu(state); });
  EXPECT_TRUE(promptShown(negative, "SCALE FACTOR -1 CANNOT BE NEGATIVE, TRY AGAIN"));
  Session comma = OpenFixture("PLATE6", "key F3\nline 2,5\n");
  comma.run([](OutputState& state) { OptionsMenu(state); });
  EXPECT_TRUE(promptShown(comma, "INPUT ERROR IN \"2,5\", TRY AGAIN"));
}

// F4 toggles: the empty answer accepts mono mode, and the second F4 then stops at the question
// that leads back to colour.
TEST(Options, MonoAndColourRebuildTheTable) {
  Session s = OpenFixture("PLATE6", "key F4\nline\nkey F4\n");
  s.run([](OutputState& state) { OptionsMenu(state); });
  EXPECT_TRUE(s.state->ui.colours.monoMode);
  // The table maps a logical colour to the one drawn: in mono mode 12 becomes 15, while the
  // background 0 stays 0.
  EXPECT_EQ(s.state->ui.colours[12], 15);
  EXPECT_EQ(s.state->ui.colours[0], 0);
  // In mono mode the prompt colour 12 is drawn as 15.
  EXPECT_TRUE(TextShown(*s.platform, 0, s.state->ui.layout.promptY,
                        "OK TO SWITCH MONO TO COLOR [Y]? ", 15));
  // Two accepted toggles must restore the colour entries, not just clear the mode flag.
  Session back = OpenFixture("PLATE6", "key F4\nline y\nkey F4\nline y\nkey F10\n");
  back.run([](OutputState& state) { OptionsMenu(state); });
  EXPECT_FALSE(back.state->ui.colours.monoMode);
  EXPECT_EQ(back.state->ui.colours[12], 12);
}

// The deformed plot of PLATE6 with the view menu driven by `viewKeys`; returns the window.
struct Window {
  double xmin, xmax, ymin, ymax;
};
Window viewAfter(const std::string& viewKeys, Session* keep = nullptr) {
  Session s = OpenFixture("PLATE6", "key F1\n" + viewKeys + "key F10\n");
  // F1 opens the deformed plot, viewKeys then work its view menu, and the final F10 lets PlotMenu
  // return. A case with a key too few fails at the check for exhausted.
  s.run([](OutputState& state) { PlotMenu(state); });
  EXPECT_FALSE(s.exhausted) << viewKeys;
  const WorldView& v = s.state->ui.view;
  // The bounds are copied into plain numbers, so the result stays usable after the session and its
  // view are gone.
  const Window w{v.viewXMin, v.viewXMax, v.viewYMin, v.viewYMax};
  if (keep) *keep = std::move(s);
  return w;
}

TEST(Views, MagnifyAnsweredWithNothingZeroOrTextKeepsTheWindow) {
  const Window home = viewAfter("");
  for (const char* answer : {"key Enter\n", "keys 0 Enter\n", "keys x Enter\n", "keys . Enter\n"}) {
    const Window w = viewAfter(std::string("key F3\n") + answer);
    // One edge in X and one in Y are enough here, since a magnification about the centre would
    // move both.
    EXPECT_DOUBLE_EQ(w.xmin, home.xmin) << answer;
    EXPECT_DOUBLE_EQ(w.ymax, home.ymax) << answer;
  }
}

TEST(Views, MagnifyDividesTheWindowAboutItsCentre) {
  const Window home = viewAfter("");
  const Window twice = viewAfter("key F3\nkeys 2 Enter\n");
  // The difference of the bounds is the width and their sum is twice the centre: factor 2 halves
  // the first and must leave the second alone.
  EXPECT_NEAR(twice.xmax - twice.xmin, (home.xmax - home.xmin) / 2, 1e-12);
  EXPECT_NEAR(twice.xmax + twice.xmin, home.xmax + home.xmin, 1e-12);
  // A leading point counts as "0.", so both scripts give 0.5, a factor below 1 that doubles the
  // window's height.
  const Window point = viewAfter("key F3\nkeys . 5 Enter\n");
  const Window half = viewAfter("key F3\nkeys 0 . 5 Enter\n");
  EXPECT_DOUBLE_EQ(point.xmin, half.xmin);
  EXPECT_NEAR(half.ymax - half.ymin, 2 * (home.ymax - home.ymin), 1e-12);
  // AUTOSCALE brings back the first view exactly.
  const Window back = viewAfter("key F3\nkeys 2 Enter\nkey F1\n");
  // Compared exactly, because the home window is to be restored and not computed back from the
  // magnified one.
  EXPECT_EQ(back.xmin, home.xmin);
  EXPECT_EQ(back.ymax, home.ymax);
}

TEST(Views, MagnifyBackspaceTakesBackTheLastCharacter) {
  const Window home = viewAfter("");
  // 3, Backspace, 2 magnifies twice, not 32 times.
  const Window twice = viewAfter("key F3\nkeys 3 Backspace 2 Enter\n");
  EXPECT_NEAR(twice.xmax - twice.xmin, (home.xmax - home.xmin) / 2, 1e-12);
  // A leading point shown as "0." goes out whole; Backspace on nothing does nothing.
  const Window point = viewAfter("key F3\nkeys Backspace . Backspace 4 Enter\n");
  EXPECT_NEAR(point.xmax - point.xmin, (home.xmax - home.xmin) / 4, 1e-12);
  // The screen shows what the answer holds.
  Session s = OpenFixture("PLATE6", "key F1\nkey F3\nkeys 3 Backspace 2\n");
  s.run([](OutputState& state) { PlotMenu(state); });
  ASSERT_TRUE(s.exhausted);
  const Layout& l = s.state->ui.layout;
  const int answerX = 8 * 29;  // after "ENTER MAGNIFICATION FACTOR = "
  EXPECT_TRUE(TextShown(*s.platform, answerX, l.promptY, "2", 12));
  // The cells to the right of the 2 must hold no ink in the prompt colour, which shows that the
  // erased 3 left nothing behind.
  EXPECT_EQ(CountColour(*s.platform, answerX + 8, l.promptY, answerX + 40, l.promptY + 7, 12), 0);
}

TEST(Views, MagnifyEchoesALeadingPointAsZeroPoint) {
  // There is no Enter in the script, so the menu is still waiting with the echoed answer on the
  // prompt line.
  Session s = OpenFixture("PLATE6", "key F1\nkey F3\nkeys . 5\n");
  s.run([](OutputState& state) { PlotMenu(state); });
  ASSERT_TRUE(s.exhausted);
  EXPECT_TRUE(promptShown(s, "ENTER MAGNIFICATION FACTOR = 0.5"));
}

TEST(Views, ZoomAndCenterWithTheCrossHair) {
  const Window home = viewAfter("");
  // The cross-hair starts at (20, 20) of the drawing area; Space picks, Enter declines.
  const Window declined = viewAfter("key F2\nkey Enter\n");
  EXPECT_EQ(declined.xmin, home.xmin);
  // Each arrow key moves the cross-hair 10 pixels: two to the right and two down lead from (20,
  // 20) to (40, 40), the opposite corner.
  const Window zoomed = viewAfter("key F2\nkey Space\nkeys Right Right Down Down Space\n");
  // Corners 20 pixels apart both ways: a square window of that size at the drawing aspect.
  const double pixel = (home.xmax - home.xmin) / 418;
  EXPECT_NEAR(zoomed.xmax - zoomed.xmin, 20 * pixel, 1e-9);
  EXPECT_NEAR(zoomed.xmin, home.xmin + 20 * pixel, 1e-9);
  // CENTER keeps the size and moves the centre to the picked point.
  const Window centred = viewAfter("key F4\nkeys Right Space\n");
  EXPECT_NEAR(centred.xmax - centred.xmin, home.xmax - home.xmin, 1e-9);
  EXPECT_NEAR((centred.xmin + centred.xmax) / 2, home.xmin + 30 * pixel, 1e-9);
  // Screen rows count downwards and world Y upwards, so 20 pixels below the top edge is ymax less
  // 20 pixel sizes.
  EXPECT_NEAR((centred.ymin + centred.ymax) / 2, home.ymax - 20 * pixel, 1e-9);
}

TEST(Views, ZoomWithTwoEqualCornersGivesATinyWindow) {
  // The second Space comes without a move, so both corners are the same point and the box has no
  // extent; the window becomes 0.01 wide and high instead of zero, which could not be scaled to
  // the screen.
  const Window w = viewAfter("key F2\nkey Space\nkey Space\n");
  EXPECT_NEAR(w.xmax - w.xmin, 0.01, 1e-9);
  EXPECT_NEAR(w.ymax - w.ymin, 0.01, 1e-9);
}

}  // namespace
}  // namespace kova::test
