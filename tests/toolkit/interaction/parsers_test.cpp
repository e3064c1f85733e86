// The three field parsers: splitting into fields and converting each, as tables of typed text.
#include "toolkit/interaction/parsers.h"

#include <gtest/gtest.h>

#include "toolkit/interaction/answers.h"

namespace kova {
namespace {

struct NodeCase {
  const char* text;
  int integer;
  double x, y;
  int error1, error2, error3;
};

TEST(ParseIntAndTwoReals, Table) {
  const NodeCase cases[] = {
      {"5", 5, 0, 0, 0, 0, 0},  // the node number alone: X and Y are 0, no error
      {"5,1.5,2.0", 5, 1.5, 2.0, 0, 0, 0},
      {"5 1.5 2.0", 5, 1.5, 2.0, 0, 0, 0},
      {"   5   1.5   2.0", 5, 1.5, 2.0, 0, 0, 0},  // blanks before and between fields
      {"5, 1.5, 2.0", 5, 1.5, 2.0, 0, 0, 0},       // comma and blanks
      {"5,1.5,2.0 ", 0 + 5, 1.5, 0, 0, 0, 4},      // the trailing blank is in the last field
      {"1 , 2", 1, 0, 2, 0, 0, 0},                 // blank, comma: an empty second field
      {"5,,2", 5, 0, 2, 0, 0, 0},
      {"", 0, 0, 0, 0, 0, 0},
      {"   ", 0, 0, 0, 0, 0, 0},
      {"+5,+1.5,-2", 5, 1.5, -2, 0, 0, 0},
      {"5,1e3,2E-2", 5, 1000, 0.02, 0, 0, 0},
      {"5,.5,5.", 5, 0.5, 5, 0, 0, 0},
      {"5,1e-400,0", 5, 0, 0, 0, 0, 0},  // too small to keep is zero, not an error
      {"99999,1,2", 0, 1, 2, 5, 0, 0},   // beyond a 16-bit integer
      {"32767", 32767, 0, 0, 0, 0, 0},
      {"-32768", -32768, 0, 0, 0, 0, 0},
      {"32768", 0, 0, 0, 5, 0, 0},
      {"-32769", 0, 0, 0, 6, 0, 0},
      {"5.0,1,2", 0, 1, 2, 2, 0, 0},  // an integer field takes no decimal point
      {"a,1,2", 0, 1, 2, 1, 0, 0},
      {"5,1.5x,2", 5, 0, 2, 0, 4, 0},
      {"5,1e,2", 5, 0, 2, 0, 3, 0},  // an exponent without digits
      {"5,-,2", 5, 0, 2, 0, 2, 0},   // a sign alone
      {"5,.,2", 5, 0, 2, 0, 2, 0},
      {"5,1e39,0", 5, 0, 0, 0, 4, 0},   // too large for the stored real
      {"5,1e400,0", 5, 0, 0, 0, 5, 0},  // too large for any real
      {"5,1.7e38,0", 5, 1.7e38, 0, 0, 0, 0},
      {"5 1.5 2.0 7", 5, 1.5, 0, 0, 0, 4},  // the last field takes the rest
      {"5,1.5,2,0", 5, 1.5, 0, 0, 0, 2},
      {"-", 0, 0, 0, 2, 0, 0},
  };
  for (const NodeCase& c : cases) {
    const IntAndTwoReals r = ParseIntAndTwoReals(c.text);
    EXPECT_EQ(r.integer, c.integer) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(r.value2, c.x) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(r.value3, c.y) << '"' << c.text << '"';
    EXPECT_EQ(r.error1, c.error1) << '"' << c.text << '"';
    EXPECT_EQ(r.error2, c.error2) << '"' << c.text << '"';
    EXPECT_EQ(r.error3, c.error3) << '"' << c.text << '"';
    EXPECT_EQ(r.ok(), c.error1 == 0 && c.error2 == 0 && c.error3 == 0) << c.text;
  }
}

TEST(ParseOneInteger, Table) {
  const struct {
    const char* text;
    int value, error;
  } cases[] = {
      {"7", 7, 0},         {"  -12", -12, 0},     {"+3", 3, 0},    {"   ", 0, 0},  // blanks: empty
      {"32767", 32767, 0}, {"-32768", -32768, 0}, {"32768", 0, 5}, {"99999", 0, 5},
      {"-40000", 0, 6},    {"4 ", 0, 2},          {"1.5", 0, 2},   {"x", 0, 1},
      {"-", 0, 2},         {"4,5", 0, 2},
  };
  for (const auto& c : cases) {
    const OneInteger r = ParseOneInteger(c.text);
    EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(r.error, c.error) << '"' << c.text << '"';
    EXPECT_EQ(r.ok(), c.error == 0) << '"' << c.text << '"';
  }
}

TEST(ParseTwoReals, Table) {
  struct Case {
    const char* text;
    double x, y;
    int error1, error2;
  };
  const Case cases[] = {
      {"1,2", 1, 2, 0, 0},   {"1 2", 1, 2, 0, 0},
      {"1, 2", 1, 2, 0, 0},  {"  1   2", 1, 2, 0, 0},
      {"1", 1, 0, 0, 0},     {",5", 0, 5, 0, 0},
      {"1 , 2", 1, 0, 0, 1},  // comma, blank, 2 is the second field: an error
      {"1,2 ", 1, 0, 0, 2},  {"-1.5E+2,3e-1", -150, 0.3, 0, 0},
      {"1,2,3", 1, 0, 0, 2}, {"x", 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    const TwoReals r = ParseTwoReals(c.text);
    EXPECT_DOUBLE_EQ(r.value1, c.x) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(r.value2, c.y) << '"' << c.text << '"';
    EXPECT_EQ(r.error1, c.error1) << '"' << c.text << '"';
    EXPECT_EQ(r.error2, c.error2) << '"' << c.text << '"';
  }
}

TEST(ParseFourReals, Table) {
  struct Case {
    const char* text;
    double v[4];
    int e[4];
  };
  const Case cases[] = {
      {"1,2,3,4", {1, 2, 3, 4}, {0, 0, 0, 0}},
      {"2.1E6 0.5 0.04 1", {2.1e6, 0.5, 0.04, 1}, {0, 0, 0, 0}},
      {"1 , 2", {1, 0, 2, 0}, {0, 0, 0, 0}},  // two middle fields: the blank after a comma goes
      {"1,2,3,4,5", {1, 2, 3, 0}, {0, 0, 0, 2}},
      {"1 2", {1, 2, 0, 0}, {0, 0, 0, 0}},
      {"1,,,4", {1, 0, 0, 4}, {0, 0, 0, 0}},
      {"1,2,3, 4", {1, 2, 3, 4}, {0, 0, 0, 0}},  // blanks before the last number are skipped
      {"1,2,3,4 ", {1, 2, 3, 0}, {0, 0, 0, 2}},
      {"1,2a,3,4", {1, 0, 3, 4}, {0, 2, 0, 0}},
  };
  for (const Case& c : cases) {
    const FourReals r = ParseFourReals(c.text);
    for (int k = 0; k < 4; ++k) {
      EXPECT_DOUBLE_EQ(r.value[k], c.v[k]) << '"' << c.text << "\" field " << k + 1;
      EXPECT_EQ(r.error[k], c.e[k]) << '"' << c.text << "\" field " << k + 1;
    }
  }
}

// The typed real's one rule: where the number starts and stops, and whether it is whole. The
// one-real answer and a real field take the same texts by it.
TEST(ScanTypedReal, Table) {
  struct Case {
    const char* text;
    std::size_t start, stop;
    bool valid;
  };
  const Case cases[] = {
      {"1.5", 0, 3, true},
      {"  -2.5e3", 2, 8, true},  // blanks before the number are skipped
      {"+.5", 0, 3, true},
      {"5.", 0, 2, true},
      {"7E-02", 0, 5, true},
      {"", 0, 0, false},
      {"   ", 3, 3, false},
      {"-", 0, 1, false},  // a sign alone: the digits are missing behind it
      {".", 0, 1, false},
      {"1e", 0, 2, false},  // an exponent without digits
      {"1e+", 0, 3, false},
      {"1.5x", 0, 3, false},  // the first character that does not belong
      {"1e5 ", 0, 3, false},  // a trailing blank is no part of the number
      {"1,5", 0, 1, false},
      {"2.5D+02", 0, 3, false},  // no D exponent, unlike the analysis
                                 // file's reals
      {"1.2.3", 0, 3, false},
  };
  for (const Case& c : cases) {
    const TypedRealScan scan = ScanTypedReal(c.text);
    EXPECT_EQ(scan.start, c.start) << '"' << c.text << '"';
    EXPECT_EQ(scan.stop, c.stop) << '"' << c.text << '"';
    EXPECT_EQ(scan.valid, c.valid) << '"' << c.text << '"';
    // The last field, which takes the text unchanged, reports the stop as its error position;
    // the one-real answer takes the same texts.
    const TwoReals field = ParseTwoReals("0," + std::string(c.text));
    if (c.text[0] != '\0') {
      EXPECT_EQ(field.error2, c.valid ? 0 : static_cast<int>(c.stop) + 1) << '"' << c.text << '"';
    }
    EXPECT_EQ(ParseOneReal(c.text).has_value(), c.valid) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace kova
