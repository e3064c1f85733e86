// Typed answers: whole integers, one real, yes or no.
#include "input/answers.h"

#include <gtest/gtest.h>

namespace kova::input {
namespace {

// Tables of typed text are run through the answer parsers, which return an empty optional for text
// they refuse, while IsYes gives a plain true or false. Blanks before a number are accepted,
// blanks after it are not.
TEST(Answers, WholeIntegers) {
  const struct {
    const char* text;
    // A number too large for the type is not refused but held at LLONG_MAX.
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

TEST(Answers, OneReal) {
  const struct {
    const char* text;
    // Unlike an integer, a real that overflows, such as 1e999, is refused.
    std::optional<double> value;
  } cases[] = {{"2", 2.0},    {"0.5", 0.5}, {" -1.5E2", -150.0}, {"3e-1", 0.3}, {".25", 0.25},
               {"4.", 4.0},   {"2 3", {}},  {"2,", {}},          {"E5", {}},    {"1e", {}},
               {"1e999", {}}, {"", {}},     {"abc", {}},         {"1.5 ", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseOneReal(c.text), c.value);
  }
}

TEST(Answers, YesIsTheFirstCharacter) {
  EXPECT_TRUE(IsYes("y"));
  EXPECT_TRUE(IsYes("Yes"));
  EXPECT_TRUE(IsYes("yak"));
  EXPECT_FALSE(IsYes("N"));
  // Blanks are not skipped here, so the first character is the blank.
  EXPECT_FALSE(IsYes(" y"));
  EXPECT_FALSE(IsYes(""));
  EXPECT_FALSE(IsYes("ok"));
}

}  // namespace
}  // namespace kova::input
