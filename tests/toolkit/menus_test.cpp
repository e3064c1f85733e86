// Function-key menus under scripted keys.
#include "toolkit/menus.h"

#include <gtest/gtest.h>

#include "screen_fixture.h"

namespace kova {
namespace {

using testing::Screen;

// Entry k belongs to key F(k + 1), so an unused key keeps its place as an empty string. The labels
// are padded to 13 characters.
const MenuLabels kMain{"F1 FILES     ", "F2 MODEL DATA", "F3 2D AUTOMSH", "F4 TITLE     ", "",
                       "F6 CLEAR MEM ", "F7 EXIT      ", "F8 VIEW OPTS ", "F9 DSPLY OPTS", ""};

// Each script holds unwanted keys before the expected one, so a reader that accepted too much
// would return early with the wrong number.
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

// F1 and F2 are read and dropped because they lie below the lowest key, 3.
TEST(ReadFunctionKey, LowestBoundIsHonoured) {
  Screen s("key F1 F2 F3\n");
  EXPECT_EQ(ReadFunctionKey(s.ui, 3, 5), 3);
}

// The variable passed in is overwritten with the number of the key pressed. Label and prompt
// colours must not leak into later drawing, so the current colour is 15 again afterwards.
TEST(SelectFunctionKey, DrawsLabelsAndPromptThenErasesThem) {
  Screen s("key F4\n");
  std::uint16_t choice = 9;
  SelectFunctionKey(s.ui, kMain, choice);
  EXPECT_EQ(choice, 4);
  EXPECT_TRUE(s.blank()) << "the erase leaves every pixel at colour 0";
  EXPECT_EQ(s.platform->getcolor(), 15);
}

// The script is empty, so the call throws while waiting and the menu stays on the screen to be
// checked. The tenth label stands at 70 + 9 * 20 = 250 on VGA and 51 + 9 * 15 = 186 on EGA.
TEST(SelectFunctionKey, LabelsStandWhereTheLayoutSaysWhileWaiting) {
  for (bool ega : {false, true}) {
    Screen s("", ega);
    std::uint16_t choice = 9;
    EXPECT_THROW(SelectFunctionKey(s.ui, kMain, choice), ScriptExhausted);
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
  // The table is rebuilt after the screen is set up, and the menu looks its colours up while
  // drawing, so 11 and 12 both come out as 15.
  s.ui.colours.build(true);
  std::uint16_t choice = 2;
  EXPECT_THROW(SelectFunctionKey(s.ui, kMain, choice), ScriptExhausted);
  EXPECT_TRUE(s.showsText(1, s.ui.layout.menuLabelY, kMain[0], 15));
  EXPECT_TRUE(s.showsText(5, s.ui.layout.message1Y, "SELECT A", 15));
}

TEST(SelectFunctionKey, AMenuOverAnotherShowsOnlyItsOwnLabels) {
  Screen s("key F2\n");
  const MenuLabels file{"F1 RCL FN.MOD", "F2 STO FN.MOD", "     & FN.ANA", "", "", "", "", "", "",
                        "F10 PREV MENU"};
  // The only key in the script goes to the first menu, so the second one throws while still
  // displayed.
  std::uint16_t choice = 9;
  SelectFunctionKey(s.ui, kMain, choice);
  ASSERT_EQ(choice, 2);
  choice = 2;
  EXPECT_THROW(SelectFunctionKey(s.ui, file, choice), ScriptExhausted);
  const Layout& l = s.ui.layout;
  EXPECT_TRUE(s.showsText(1, l.menuLabelY + 2 * l.lineStep, "     & FN.ANA", 11));
  // This row held F4 TITLE in the first menu. An empty label must therefore show as 13 blanks,
  // with no remains of the old text.
  EXPECT_TRUE(s.showsText(1, l.menuLabelY + 3 * l.lineStep, "             ", 11));
  EXPECT_TRUE(s.showsText(1, l.menuLabelY + 9 * l.lineStep, "F10 PREV MENU", 11));
}

// A menu that shows nothing for F10 can still return 10, so callers have to handle it.
TEST(SelectFunctionKey, EmptyF10SlotStillReturnsTen) {
  Screen s("key F10\n");
  std::uint16_t choice = 9;
  SelectFunctionKey(s.ui, kMain, choice);
  EXPECT_EQ(choice, 10);
}

}  // namespace
}  // namespace kova
