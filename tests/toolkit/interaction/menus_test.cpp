// Function-key menus under scripted keys.
#include "toolkit/interaction/menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/screen_fixture.h"

namespace kova {
namespace {

using testing::Screen;

const MenuLabels kMain{"F1 FILES     ", "F2 MODEL DATA", "F3 2D AUTOMSH", "F4 TITLE     ", "",
                       "F6 CLEAR MEM ", "F7 EXIT      ", "F8 VIEW OPTS ", "F9 DSPLY OPTS", ""};

TEST(ReadFunctionKey, TakesOnlyKeysInRangeAndAlwaysF10) {
  struct Case {
    const char* script;
    std::uint16_t highest;
    std::uint16_t expected;
  };
  const Case cases[] = {
      {"key F3 F9 F2\n", 2, 2},                   // F3 to F9 ignored above the highest key
      {"key F3\nkey F10\n", 2, 10},               // F10 returned although outside the range
      {"key a 1 Enter Space F1\n", 9, 1},         // letters, digits, Enter and Space never end it
      {"key Up Down Left Right F11 F5\n", 9, 5},  // other extended keys are ignored
      {"key F9\n", 9, 9},
  };
  for (const Case& c : cases) {
    Screen s(c.script);
    EXPECT_EQ(ReadFunctionKey(s.ui, 1, c.highest), c.expected) << c.script;
  }
}

TEST(ReadFunctionKey, LowestBoundIsHonoured) {
  Screen s("key F1 F2 F3\n");
  EXPECT_EQ(ReadFunctionKey(s.ui, 3, 5), 3);
}

// A program's menu hooks see every ordinary key while the menu waits, in order, and hear of the
// function key accepted once; keys the menu ignores are neither.
TEST(ReadFunctionKey, HooksTakeOtherKeysAndHearOfTheChoice) {
  Screen s("key Ctrl+Z a F5 Ctrl+Y Up F2\n");
  std::vector<std::string> heard;
  s.ui.menuHooks.otherKey = [&](int key) { heard.push_back("key " + std::to_string(key)); };
  s.ui.menuHooks.chosen = [&] { heard.push_back("chosen"); };
  EXPECT_EQ(ReadFunctionKey(s.ui, 1, 2), 2);
  EXPECT_EQ(heard, (std::vector<std::string>{"key 26", "key 97", "key 25", "chosen"}));
}

TEST(SelectFunctionKey, DrawsLabelsAndPromptThenErasesThem) {
  Screen s("key F4\n");
  EXPECT_EQ(SelectFunctionKey(s.ui, kMain, 9), 4);
  EXPECT_TRUE(s.blank()) << "the erase leaves every pixel at colour 0";
  EXPECT_EQ(s.platform->getcolor(), 15);
}

TEST(SelectFunctionKey, LabelsStandWhereTheLayoutSaysWhileWaiting) {
  for (bool ega : {false, true}) {
    Screen s("", ega);
    EXPECT_THROW(SelectFunctionKey(s.ui, kMain, 9), ScriptExhausted);
    const Layout& l = s.ui.layout;
    for (int k = 0; k < 10; ++k) {
      const int y = l.menuLabelY + k * l.lineStep;
      EXPECT_TRUE(s.showsText(1, y, kMain[static_cast<std::size_t>(k)], 11)) << k << " " << ega;
    }
    EXPECT_TRUE(s.showsText(5, l.message1Y, "SELECT A", 12));
    EXPECT_TRUE(s.showsText(5, l.message2Y, "FUNCTION KEY", 12));
  }
}

TEST(SelectFunctionKey, MonoModeDrawsInWhite) {
  Screen s("");
  s.ui.colours.build(true);
  EXPECT_THROW(SelectFunctionKey(s.ui, kMain, 2), ScriptExhausted);
  EXPECT_TRUE(s.showsText(1, s.ui.layout.menuLabelY, kMain[0], 15));
  EXPECT_TRUE(s.showsText(5, s.ui.layout.message1Y, "SELECT A", 15));
}

TEST(SelectFunctionKey, AMenuOverAnotherShowsOnlyItsOwnLabels) {
  Screen s("key F2\n");
  const MenuLabels file{"F1 RCL FN.MOD", "F2 STO FN.MOD", "     & FN.ANA", "", "", "", "", "", "",
                        "F10 PREV MENU"};
  ASSERT_EQ(SelectFunctionKey(s.ui, kMain, 9), 2);
  EXPECT_THROW(SelectFunctionKey(s.ui, file, 2), ScriptExhausted);
  const Layout& l = s.ui.layout;
  EXPECT_TRUE(s.showsText(1, l.menuLabelY + 2 * l.lineStep, "     & FN.ANA", 11));
  EXPECT_TRUE(s.showsText(1, l.menuLabelY + 3 * l.lineStep, "             ", 11));
  EXPECT_TRUE(s.showsText(1, l.menuLabelY + 9 * l.lineStep, "F10 PREV MENU", 11));
}

TEST(SelectFunctionKey, EmptyF10SlotStillReturnsTen) {
  Screen s("key F10\n");
  EXPECT_EQ(SelectFunctionKey(s.ui, kMain, 9), 10);
}

}  // namespace
}  // namespace kova

namespace kova {
namespace {

struct Counter {
  std::vector<int> ran;
};

// A table with rows for keys 1, 3 and 10 and a label-only row for key 2.
const Menu<void (*)(Counter&)> kTable{3,
                                      {{1, "F1 FIRST     ", [](Counter& c) { c.ran.push_back(1); }},
                                       {2, "     & MORE  "},
                                       {3, "F3 THIRD     ", [](Counter& c) { c.ran.push_back(3); }},
                                       {10, "F10 PREV MENU"}}};

TEST(Menu, TableGivesLabelsBySlotAndCommandsByKey) {
  const MenuLabels expected{
      "F1 FIRST     ", "     & MORE  ", "F3 THIRD     ", "", "", "", "", "", "", "F10 PREV MENU"};
  EXPECT_EQ(static_cast<const MenuLabels&>(kTable), expected);
  EXPECT_EQ(kTable.highest, 3);
  EXPECT_EQ(kTable.command(2), nullptr);
  EXPECT_EQ(kTable.command(4), nullptr);
  EXPECT_NE(kTable.command(3), nullptr);
}

// The sub-menu loop runs each chosen command, does nothing for a key without one, ignores keys
// above the highest and leaves on F10.
TEST(Menu, RunMenuRunsChosenCommandsUntilF10) {
  Screen s("key F3 F2 F5 F1 F3\nkey F10\n");
  Counter counter;
  RunMenu(s.ui, kTable, counter);
  EXPECT_EQ(counter.ran, (std::vector<int>{3, 1, 3}));
  EXPECT_TRUE(s.blank());
}

}  // namespace
}  // namespace kova
