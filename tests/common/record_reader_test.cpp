// The free-format reader: separators, continuation lines, repeats, early ends and bad input.
#include "common/record_reader.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kova {
namespace {

TEST(RecordReader, ReadsTheUsualFreeFormatForms) {
  std::istringstream in(
      "  3, 0\t0 1  2.5D+02 -2.E-3 .5 7 extra values 9 9\n"  // extra values ignored
      "4 1\n"
      "  1.5 2\n"   // a record split over two lines
      "3*7 2*\n"    // n*value and n* (values left as they were)
      "5 /  8 9\n"  // a / ends the record early
      "\n"
      "6,,,7\n");  // commas run together
  RecordReader reader(in, "T.ANA");
  std::int32_t node = 0, x = 0, y = 0, z = 0, k = 0;
  double a = 0, b = 0, c = 0;
  reader.Read("NODE RECORD", {&node, &x, &y, &z, &a, &b, &c, &k});
  EXPECT_EQ(node, 3);
  EXPECT_EQ(z, 1);
  EXPECT_DOUBLE_EQ(a, 250.0);
  EXPECT_DOUBLE_EQ(b, -0.002);
  EXPECT_DOUBLE_EQ(c, 0.5);
  EXPECT_EQ(k, 7);
  EXPECT_EQ(reader.RecordLine(), 1);

  std::int32_t i = 0, j = 0;
  double r = 0;
  reader.Read("R", {&i, &j, &r, &k});
  EXPECT_EQ(i, 4);
  EXPECT_EQ(j, 1);
  EXPECT_DOUBLE_EQ(r, 1.5);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(reader.RecordLine(), 2);

  std::int32_t p = 0, q = 0, s = 0, t = 11, u = 12;
  reader.Read("R", {&p, &q, &s, &t, &u});
  EXPECT_EQ(p + q + s, 21);
  EXPECT_EQ(t, 11);
  EXPECT_EQ(u, 12);

  p = 0, q = 33;
  reader.Read("R", {&p, &q});
  EXPECT_EQ(p, 5);
  EXPECT_EQ(q, 33);  // not read: keeps its value

  reader.Read("R", {&p, &q});  // the empty line is skipped
  EXPECT_EQ(p, 6);
  EXPECT_EQ(q, 7);
  EXPECT_EQ(reader.RecordLine(), 7);
}

TEST(RecordReader, TitleIsFixedTextPaddedToItsWidth) {
  std::istringstream in("TITLE: A\r\n1 2 3\n");
  RecordReader reader(in, "T.ANA");
  const std::string title = reader.ReadText("TITLE RECORD", 80);
  EXPECT_EQ(title.size(), 80u);
  EXPECT_EQ(title.substr(0, 9), "TITLE: A ");
  EXPECT_EQ(title.find_first_not_of(' ', 8), std::string::npos);
}

struct BadInput {
  const char* text;
  int line;
  const char* problem;
};

TEST(RecordReader, UnreadableInputNamesTheFileTheRecordAndTheLine) {
  const BadInput cases[] = {
      {"1 2\n", 2, "END OF FILE"},         // the file ends inside the record
      {"", 1, "END OF FILE"},              // nothing at all
      {"1 2\n\n   \n", 4, "END OF FILE"},  // only blank lines follow
      {"1 X 3\n", 1, "\"X\" IS NOT AN INTEGER"},
      {"1 2.5 3\n", 1, "\"2.5\" IS NOT AN INTEGER"},
      {"1 2\n3.0Q\n", 2, "\"3.0Q\" IS NOT A NUMBER"},
      {"1 2 1.0E\n", 1, "\"1.0E\" IS NOT A NUMBER"},
      {"1 2 1E999\n", 1, "\"1E999\" IS NOT A NUMBER"},
      {"1 99999999999 3\n", 1, "\"99999999999\" IS NOT AN INTEGER"},
      {"0*4 2 3\n", 1, "\"0*4\" IS NOT A VALID REPEAT COUNT"},
      // A decimal comma is named whole, wherever it stands, instead of the value it shifts.
      {"1 2 4,00000E+00\n", 1,
       "\"4,00000E+00\" HAS A DECIMAL COMMA; WRITE IT WITH A POINT (4.00000E+00)"},
      {"1 -2,5E3 7\n", 1, "\"-2,5E3\" HAS A DECIMAL COMMA; WRITE IT WITH A POINT (-2.5E3)"},
      {"1\n2,50D-01/\n", 2, "\"2,50D-01\" HAS A DECIMAL COMMA; WRITE IT WITH A POINT (2.50D-01)"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    RecordReader reader(in, "M.ANA");
    std::int32_t a = 0, b = 0;
    double r = 0;
    try {
      reader.Read("LOAD RECORD", {&a, &b, &r});
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const RecordError& error) {
      EXPECT_EQ(error.file(), "M.ANA");
      EXPECT_EQ(error.record(), "LOAD RECORD");
      EXPECT_EQ(error.line(), c.line) << c.text;
      EXPECT_EQ(error.problem(), c.problem) << c.text;
    }
  }
}

TEST(RecordReader, CommasBetweenValuesAreNoDecimalCommas) {
  // Values a comma separates read as they always did: without an exponent behind the comma,
  // with a sign or a point in front of it, or behind a comma run.
  std::istringstream in("1,5 2,-3E+00\n1.5,2E+00 3\n4,,5E+00 6\n");
  RecordReader reader(in, "M.ANA");
  std::int32_t a = 0, b = 0;
  double r = 0, t = 0;
  reader.Read("R", {&a, &b, &r, &t});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 5);
  EXPECT_DOUBLE_EQ(r, 2);
  EXPECT_DOUBLE_EQ(t, -3);
  reader.Read("R", {&r, &t, &a});
  EXPECT_DOUBLE_EQ(r, 1.5);
  EXPECT_DOUBLE_EQ(t, 2);
  EXPECT_EQ(a, 3);
  reader.Read("R", {&a, &r, &b});
  EXPECT_EQ(a, 4);
  EXPECT_DOUBLE_EQ(r, 5);
  EXPECT_EQ(b, 6);
}

TEST(RecordReader, NumberParsers) {
  const std::pair<const char*, double> reals[] = {
      {"1", 1.0},    {"-1.5", -1.5},  {"+.25", 0.25}, {"2.5D+02", 250.0},
      {"3d-1", 0.3}, {"1.E2", 100.0}, {"-0", 0.0},
  };
  for (const auto& [text, value] : reals) {
    double parsed = 0;
    EXPECT_TRUE(ParseReal(text, &parsed)) << text;
    EXPECT_DOUBLE_EQ(parsed, value) << text;
  }
  for (const char* text : {"", ".", "-", "1.2.3", "e5", "1e", "inf", "nan", "0x10", "1,5"}) {
    double parsed = 0;
    EXPECT_FALSE(ParseReal(text, &parsed)) << text;
  }
  std::int32_t value = 0;
  EXPECT_TRUE(ParseInteger("-2147483648", &value));
  EXPECT_EQ(value, -2147483647 - 1);
  EXPECT_FALSE(ParseInteger("2147483648", &value));
  EXPECT_FALSE(ParseInteger("1e3", &value));
}

}  // namespace
}  // namespace kova
