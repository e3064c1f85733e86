// The prompted input line and the message box under scripted keys.
#include "toolkit/interaction/input_line.h"

#include <gtest/gtest.h>

#include "tests/toolkit/screen_fixture.h"

namespace kova {
namespace {

using testing::Screen;

// 22 characters with the closing blank, so at 8 pixels each the answer begins at x = 176.
constexpr const char* kPrompt = "ENTER X,Y FOR POINT # ";

TEST(InputLine, ReturnsTheEditedAnswer) {
  struct Case {
    const char* script;
    const char* answer;
  };
  // An extended key is read as a 0 and then a code. If the code were taken as a character, Up (72)
  // would put an H in the answer.
  const Case cases[] = {
      {"key Enter\n", ""},
      {"key Backspace Backspace Enter\n", ""},  // Backspace on an empty line does nothing
      {"type 12\nkey Backspace\ntype 3\nkey Enter\n", "13"},
      {"key F1 Up Down 5 F10 Enter\n", "5"},  // extended keys leave nothing behind
      {"line Beam 1, x\n", "Beam 1, x"},      // case and blanks kept
      {"key Tab Escape a Enter\n", "a"},      // control keys are ignored
  };
  for (const Case& c : cases) {
    Screen s(c.script);
    EXPECT_EQ(InputLine(s.ui, kPrompt), c.answer) << c.script;
  }
}

TEST(InputLine, ScreenShowsOnlyWhatIsLeftAfterBackspace) {
  Screen s("type 12\nkey Backspace\ntype 3\n");
  // The script has no Enter, so the call ends by the exception while prompt and answer are still
  // drawn, and the checks below see the unfinished line.
  EXPECT_THROW(InputLine(s.ui, kPrompt), ScriptExhausted);
  const int y = s.ui.layout.promptY;
  EXPECT_TRUE(s.showsText(0, y, std::string(kPrompt) + "13", 12));
  // The cell right after "13": (22 + 2) * 8 = 192.
  const int after = static_cast<int>(std::string(kPrompt).size() + 2) * 8;
  EXPECT_TRUE(s.showsText(after, y, " ", 12)) << "the erased 2 leaves nothing";
  // Compares only the number of pixels in colour 12, so the fresh text may stand at 0,0. A remnant
  // of the 2 around the 3 would raise the count.
  EXPECT_EQ(s.countColour(12), [] {
    Screen fresh("");
    fresh.platform->setcolor(12);
    fresh.platform->outtextxy(0, 0, std::string(kPrompt) + "13");
    return fresh.countColour(12);
  }());
}

TEST(InputLine, AnswerIsCappedAt255Characters) {
  // The characters past the 255th are dropped, yet the Enter after them still ends the line.
  Screen s("type " + std::string(300, '7') + "\nkey Enter\n");
  EXPECT_EQ(InputLine(s.ui, ""), std::string(255, '7'));
}

TEST(InputLine, ErasesPromptAndAnswerAndLeavesColour15) {
  for (bool ega : {false, true}) {
    Screen s("line 1,2\n", ega);
    EXPECT_EQ(InputLine(s.ui, kPrompt), "1,2");
    EXPECT_TRUE(s.blank());
    EXPECT_EQ(s.platform->getcolor(), 15);
  }
}

TEST(InputLine, CursorBlinkLeavesNothingBehind) {
  Screen s("");
  // The blink works at the current drawing position, so it is first moved to the prompt row.
  s.platform->moveto(16, s.ui.layout.promptY);
  EXPECT_THROW(BlinkInputCursor(s.ui), ScriptExhausted);
  EXPECT_TRUE(s.blank()) << "the blink ends each round with the line erased";
}

TEST(ShowMessage, IgnoresKeysTypedBeforeIt) {
  Screen s("type abc\nkey x\nkey y\n");
  // Reading the a first brings in the typed line, so b and c are already waiting when the message
  // opens.
  EXPECT_EQ(s.platform->readkey(), 'a');
  ShowMessage(s.ui, "NO NODE DETECTED");  // b and c were typed ahead: x dismisses it
  EXPECT_EQ(s.platform->readkey(), 'y');
}

TEST(ShowMessage, ExtendedKeyDismissesItWhole) {
  // If the message took only the leading 0 of F1, the next read would give its code instead of z.
  Screen s("key F1\ntype z\n");
  ShowMessage(s.ui, "NODE NUMBER OUT OF RANGE");
  EXPECT_EQ(s.platform->readkey(), 'z');
}

TEST(ShowMessage, DrawsThreeTextsThenErasesThem) {
  for (bool ega : {false, true}) {
    // Without a key the message cannot be dismissed, which keeps its three texts on the screen to
    // be checked; the erasing needs the second screen, with a key.
    Screen s("", ega);
    EXPECT_THROW(ShowMessage(s.ui, "NO NODE DETECTED"), ScriptExhausted);
    const Layout& l = s.ui.layout;
    EXPECT_TRUE(s.showsText(0, l.promptY, "NO NODE DETECTED", 12));
    EXPECT_TRUE(s.showsText(10, l.message1Y, "PRESS A KEY", 12));
    EXPECT_TRUE(s.showsText(10, l.message2Y, "TO CONTINUE", 12));
  }
  Screen s("key q\n");
  ShowMessage(s.ui, "NO NODE DETECTED");
  EXPECT_TRUE(s.blank());
  EXPECT_EQ(s.platform->getcolor(), 15);
}

TEST(InputErrorText, QuotesTheAnswer) {
  EXPECT_EQ(InputErrorText("5,1.5,x"), "INPUT ERROR IN \"5,1.5,x\", TRY AGAIN");
}

}  // namespace
}  // namespace kova
