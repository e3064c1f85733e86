// Legend numbers and labels: the form chosen for a set of values, labels cut into rows, and
// legends of small and large results kept inside the lower right box.
#include "output/legend_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "kovaop_harness.h"
#include "output/contours.h"

namespace kova::test {
namespace {

std::vector<std::string> written(const std::vector<double>& values, int width, int decimals,
                                 int maxDecimals) {
  const LegendFormat form = ChooseLegendFormat(values, width, decimals, maxDecimals);
  std::vector<std::string> out;
  for (double v : values) out.push_back(LegendNumber(v, width, form));
  return out;
}

TEST(LegendFormat, OneDecimalWhereItServesOtherwiseWhatFitsAndTellsLevelsApart) {
  using Texts = std::vector<std::string>;
  const struct {
    std::vector<double> values;
    Texts texts;
  } cases[] = {
      // The usual form.
      {{16, 80, -622.5}, {"     16.0", "     80.0", "   -622.5"}},
      {{0, 0, 0}, {"      0.0", "      0.0", "      0.0"}},
      // Stresses below 1 that one decimal would write alike: two decimals.
      {{-0.418, -0.3716, -0.3251, -0.2787}, {"    -0.42", "    -0.37", "    -0.33", "    -0.28"}},
      {{0.0012, 0.0024, 0.0036}, {"   0.0012", "   0.0024", "   0.0036"}},
      // Apart, but 0.001 0.002 0.004 would misplace them: as many decimals as place them.
      // Too small for four decimals: scientific, as many digits as fit.
      {{1.5E-6, 3E-6, -4.5E-6}, {" 1.50E-06", " 3.00E-06", "-4.50E-06"}},
      // Ten million and more: the fixed form without decimals while it fits, then scientific.
      {{12345678.9, 24691357.8}, {" 12345679", " 24691358"}},
      {{-1.5E9, 3E9}, {"-1.50E+09", " 3.00E+09"}},
      {{2.5E9, 5E9}, {"2.500E+09", "5.000E+09"}},
      // Equal values need not read apart; values apart only by rounding noise neither.
      {{1.0, 1.0 + 1e-13}, {"      1.0", "      1.0"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(written(c.values, 9, 1, 4), c.texts) << c.texts.front();
    for (const std::string& t : written(c.values, 9, 1, 4)) EXPECT_EQ(t.size(), 9u) << t;
  }
  // The displacement legend's six decimals give way where they do not fit or show nothing.
  EXPECT_EQ(written({-0.129012, 0.0031, 0}, 9, 6, 6),
            (Texts{"-0.129012", " 0.003100", " 0.000000"}));
  EXPECT_EQ(written({-123.456789, 2.5, 0}, 9, 6, 6),
            (Texts{"-123.4568", "   2.5000", "   0.0000"}));
  EXPECT_EQ(written({2E-8, -1E-9, 0}, 9, 6, 6), (Texts{" 2.00E-08", "-1.00E-09", " 0.00E+00"}));
}

TEST(LegendFormat, LabelsLongerThanARowAreCutAtBlanks) {
  using Rows = std::vector<std::string>;
  EXPECT_EQ(LegendLabelRows("Axial + Flexure ", 12), (Rows{"Axial +", "Flexure"}));
  EXPECT_EQ(LegendLabelRows("Axial Stress", 12), (Rows{"Axial Stress"}));
  EXPECT_EQ(LegendLabelRows("ABCDEFGHIJKLMNOP", 12), (Rows{"ABCDEFGHIJKL", "MNOP"}));
  EXPECT_EQ(CharsBeforeRightFrame(540, 639), 12);
  EXPECT_EQ(CharsBeforeRightFrame(545, 639), 11);
}

void writeFile(const std::string& name, const std::string& text) {
  std::ofstream(name) << text;
}

// Nothing of a legend lies on the right frame or in the two columns before it.
int inkNearTheRightFrame(const Session& s) {
  const Layout& l = s.state->ui.layout;
  const int right = s.platform->getmaxx();
  return CountColour(*s.platform, right - 3, l.lowerFrameTop + 1, right - 1, l.drawBottom, 15) +
         CountColour(*s.platform, right - 3, l.lowerFrameTop + 1, right - 1, l.drawBottom, 12);
}

TEST(LegendOnScreen, TrussForcesOfTensOfMillionsStayInsideTheBox) {
  writeFile("BIGTRUSS.MSH", "BIG FORCES\n3 2 1\n0 0 0\n4 0 0\n4 3 0\n1 2\n2 3\n");
  writeFile("BIGTRUSS.NVL", "0 0 0\n1E-3 0 0\n1E-3 -2E-3 0\n12345678 1E6\n-61728390 -5E6\n");
  Session s = RunProgram("line bigtruss\nkey F7\nline f\n");
  ASSERT_TRUE(s.exhausted);
  const Layout& l = s.state->ui.layout;
  EXPECT_TRUE(TextShown(*s.platform, l.statusX + 5, LegendRowY(l, 3), "1  12345678", 15));
  EXPECT_TRUE(TextShown(*s.platform, l.statusX + 5, LegendRowY(l, 7), "5  61728390", 15));
  EXPECT_EQ(inkNearTheRightFrame(s), 0);
}

TEST(LegendOnScreen, ContourLevelsOfSmallStressesReadApart) {
  // One quadrilateral whose X stresses stay between -0.44 and 0.
  writeFile("SMALL.MSH", "SMALL STRESSES\n4 1 3\n0 0\n1 0\n1 1\n0 1\n1 2 3 4\n");
  writeFile("SMALL.NVL",
            "0 0 0\n1E-6 0 0\n1E-6 1E-6 0\n0 1E-6 0\n"
            "-0.44 0 0 0 -0.3 0 0 0 -0.1 0 0 0 0 0 0 0\n");
  Session s = RunProgram("line small\nkey F2\n");
  ASSERT_TRUE(s.exhausted);
  const Layout& l = s.state->ui.layout;
  EXPECT_TRUE(TextShown(*s.platform, l.statusX, LegendRowY(l, 2), "mn    -0.44", 15));
  const char* levels[] = {"    -0.42", "    -0.37", "    -0.33", "    -0.28", "    -0.23",
                          "    -0.19", "    -0.14", "    -0.09", "    -0.05"};
  for (int i = 1; i <= 9; ++i) {
    EXPECT_TRUE(TextShown(*s.platform, l.statusX + 20, LegendRowY(l, 2 + i), levels[i - 1], 15))
        << i;
  }
  EXPECT_EQ(inkNearTheRightFrame(s), 0);
}

}  // namespace
}  // namespace kova::test
