// Typed answers of both graphical programs: whole integers, one real, yes-or-no questions.
#include "toolkit/interaction/answers.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/toolkit/screen_fixture.h"

namespace kova {
namespace {

using testing::Screen;

TEST(Answers, WholeIntegers) {
  const struct {
    const char* text;
    std::optional<long long> value;
  } cases[] = {{"3", 3},
               {"  10", 10},
               {"-2", -2},
               {"+7", 7},
               {"99999", 99999},
               {"3 4", {}},
               {"3 ", {}},
               {"x", {}},
               {"2.0", {}},
               {"-", {}},
               {"", {}},
               {"1,", {}},
               {"123456789012345678901234567890", LLONG_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseWholeInteger(c.text), c.value);
  }
}

// The one-real answers of both programs: the magnification factor, the scale factor and the
// other single numbers. Blanks before the number are allowed, nothing after it.
TEST(Answers, OneReal) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"2", 2.0},
               {"0", 0.0},
               {"2.5", 2.5},
               {"-1", -1.0},
               {"0.5", 0.5},
               {" -1.5E2", -150.0},
               {"3e-1", 0.3},
               {"1e3", 1000.0},
               {".25", 0.25},
               {".5", 0.5},
               {"4.", 4.0},
               {"5.", 5.0},
               {" 3", 3.0},
               {"+2", 2.0},
               {"2 3", {}},
               {"2,", {}},
               {"2,5", {}},
               {"E5", {}},
               {"1e", {}},
               {"1e999", {}},
               {"", {}},
               {"abc", {}},
               {"1.5 ", {}},
               {"2 ", {}},
               {"1.2.3", {}},
               {"-", {}},
               {".", {}},
               {"1e+", {}},
               // As in the field parsers, a real too large for the stored 6-byte real (about
               // 1.7E+38) is refused, not taken and then found unstorable.
               {"1.7e38", 1.7e38},
               {"1E39", {}},
               {"-2e38", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseOneReal(c.text), c.value);
  }
}

// Only the first character counts; questions ending in "[Y]" take an empty answer as yes.
TEST(Answers, YesIsTheFirstCharacter) {
  const struct {
    const char* answer;
    bool yes, yesByDefault;
  } cases[] = {{"y", true, true},    {"Yes", true, true},  {"yak", true, true},
               {"N", false, false},  {" y", false, false}, {"", false, true},
               {"ok", false, false}, {"no", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(IsYes(c.answer), c.yes);
    EXPECT_EQ(IsYesByDefault(c.answer), c.yesByDefault);
  }
}

// The asking questions through the input line: empty answers ask the yes-or-no question
// again; a "[Y]" question is asked once.
TEST(Answers, QuestionsThroughTheInputLine) {
  const struct {
    const char* script;
    bool yesNo, yesByDefault;
  } cases[] = {{"key Enter Enter\ntype y\nkey Enter\n", true, true},
               {"key Enter\ntype no\nkey Enter\n", false, true},
               {"type Yes\nkey Enter\n", true, true},
               {"type n\nkey Enter\n", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Screen yesNo(c.script);
    EXPECT_EQ(AskYesNo(yesNo.ui, "OK TO EXIT (Y OR N)# "), c.yesNo);
    Screen byDefault(c.script);
    EXPECT_EQ(AskYesByDefault(byDefault.ui, "OK TO SWITCH ON [Y]# "), c.yesByDefault);
  }
}

TEST(Answers, AskUntilAnsweredKeepsTheAnswerAsTyped) {
  Screen s("key Enter\nkey Enter\ntype Frame 1\nkey Enter\n");
  EXPECT_EQ(AskUntilAnswered(s.ui, "ENTER# "), "Frame 1");
  EXPECT_TRUE(s.blank()) << "the question is erased after the answer";
}

// F4 MONO/COLOR: an empty answer or a yes switches, and the table follows the mode.
TEST(Answers, MonoColourQuestionSwitchesTheColourTable) {
  const struct {
    const char* script;
    bool mono;
  } cases[] = {{"key Enter\n", true}, {"line y\n", true}, {"line n\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Screen s(c.script);
    AskMonoColour(s.ui);
    EXPECT_EQ(s.ui.colours.monoMode, c.mono);
    EXPECT_EQ(s.ui.colours[12], c.mono ? 15 : 12);
    Screen back(std::string(c.script) + c.script);
    AskMonoColour(back.ui);
    AskMonoColour(back.ui);
    EXPECT_FALSE(back.ui.colours.monoMode) << "asked twice the same, back to colour if switched";
  }
}

}  // namespace
}  // namespace kova
