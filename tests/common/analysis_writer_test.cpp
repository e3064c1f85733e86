// The free-form analysis file writer: the real form, records read back by the free-format
// reader, and records that straddle the writer's buffer.
#include "common/analysis_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "common/record_reader.h"

namespace kova {
namespace {

TEST(AnalysisWriter, RealsInTheirShortestExactScientificForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {200000.0, "2E+05"},
      {0.3, "3E-01"},
      {-1.25e-3, "-1.25E-03"},
      {0.0, "0E+00"},
      {-0.0, "0E+00"},  // zero without a sign
      {1.0 / 3.0, "3.333333333333333E-01"},
      {0.1 + 0.2, "3.0000000000000004E-01"},
      {1e100, "1E+100"},
      {std::numeric_limits<double>::denorm_min(), "5E-324"},
  };
  for (const auto& c : cases) {
    // The text has to be short and still exact: parsed back it must give the very same double,
    // which is why 0.1 + 0.2 keeps all 17 digits. -0.0 passes the last check because it compares
    // equal to 0.0.
    EXPECT_EQ(FreeFormReal(c.value), c.text) << c.value;
    double back = 0;
    ASSERT_TRUE(ParseReal(FreeFormReal(c.value), &back)) << c.text;
    EXPECT_EQ(back, c.value) << c.text;
  }
  // Infinity and NaN have no digits to write, so they end in an exception and not in a record.
  EXPECT_THROW(FreeFormReal(std::numeric_limits<double>::infinity()), std::invalid_argument);
  EXPECT_THROW(FreeFormReal(std::nan("")), std::invalid_argument);
}

TEST(AnalysisWriter, RecordsReadBackByTheFreeFormatReader) {
  std::ostringstream text;
  {
    AnalysisWriter w(text);
    // Ten characters more than the 80 expected below: a long title is cut, not refused.
    w.Title(std::string(90, 'T'));
    w.Control(1234567, 1, 1);
    // Seven values go in and eight come out: Node itself closes the record with a 0, as Element
    // does below.
    w.Node(1234567, 1, 0, 1, 0.1, -2.5e-7, 0.0);
    w.InclinedCount(1);
    w.Inclined(7, -89.99);
    w.LoadCase(1, 1);
    w.Load(1234567, 2, -1.0 / 3.0);
    w.GroupHeader(ElementType::kPlaneStress, 2, 1);
    w.Material(1, {2e5, 0.3});
    w.Element(1, {1, 2, 3, 3}, 1);
    ASSERT_TRUE(w.Finish());
  }
  EXPECT_EQ(text.str(), std::string(80, 'T') +
                            "\n"
                            "1234567 1 1 1\n"
                            "1234567 1 0 1 1E-01 -2.5E-07 0E+00 0\n"
                            "1\n"
                            "7 -8.999E+01\n"
                            "1 1\n"
                            "1234567 2 -3.333333333333333E-01\n"
                            "3 2 1\n"
                            "1 2E+05 3E-01\n"
                            "1 1 2 3 3 1 0\n");

  std::istringstream in(text.str());
  RecordReader reader(in, "W.ANA");
  // Records are read in file order. CONTROL holds four values and only three are asked for; the
  // fourth must be dropped with its line, or the NODE read would start on it and give n = 1.
  reader.ReadText("TITLE", 80);
  std::int32_t n = 0, a = 0, b = 0, c = 0, k = 0;
  double x = 0, y = 0, z = 0;
  reader.Read("CONTROL", {&n, &a, &b});
  reader.Read("NODE", {&n, &a, &b, &c, &x, &y, &z, &k});
  EXPECT_EQ(n, 1234567);
  EXPECT_EQ(x, 0.1);
  EXPECT_EQ(y, -2.5e-7);
}

TEST(AnalysisWriter, FieldsKeepTheirBlankWhereTheBufferIsHandedOn) {
  // Far more than one buffer of node records: every record must read back whole, also the one
  // whose fields the buffer's end falls between.
  std::ostringstream text;
  const int count = 40000;
  {
    AnalysisWriter w(text);
    for (int i = 1; i <= count; ++i) w.Node(i, 0, 1, 1, i / 7.0, -i / 3.0, 0.0);
    ASSERT_TRUE(w.Finish());
  }
  // 2u << 20 is 2097152 bytes, about 53 for each record. This guards the test itself: with much
  // less text it could pass without meeting the end of a buffer.
  ASSERT_GT(text.str().size(), 2u << 20);
  std::istringstream in(text.str());
  RecordReader reader(in, "W.ANA");
  for (int i = 1; i <= count; ++i) {
    // k starts at -1 so that the 0 checked below can only come from the record's last field.
    std::int32_t n = 0, a = 0, b = 0, c = 0, k = -1;
    double x = 0, y = 0, z = 0;
    reader.Read("NODE", {&n, &a, &b, &c, &x, &y, &z, &k});
    ASSERT_EQ(n, i);
    ASSERT_EQ(x, i / 7.0);
    ASSERT_EQ(y, -i / 3.0);
    ASSERT_EQ(k, 0);
    // There is one line to a record and no title, so a lost or extra line end shifts this number.
    ASSERT_EQ(reader.RecordLine(), i);
  }
}

TEST(AnalysisWriter, AFailedStreamIsReported) {
  std::ostringstream text;
  text.setstate(std::ios::badbit);
  AnalysisWriter w(text);
  // The stream is bad before the writer gets it; the lost record shows as false from Finish, not
  // as an exception here.
  w.InclinedCount(0);
  EXPECT_FALSE(w.Finish());
}

}  // namespace
}  // namespace kova
