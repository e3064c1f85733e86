// The sections behind the last element record: what is read, in which order, and every line
// that is refused, with its line number and whether it is a reading or a range fault.
#include "common/frame_sections.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/analysis_file.h"

namespace kova {
namespace {

// The sections of `text`, read as the lines behind an element record on line 10.
FrameSections sectionsOf(const std::string& text) {
  std::istringstream in(std::string(10, '\n') + text);
  RecordReader reader(in, "F.ANA");
  std::string skipped;
  for (int i = 0; i < 10; ++i) reader.ReadLine(skipped);
  return ReadFrameSections(reader);
}

TEST(FrameSections, WithoutAKeywordLineNothingBehindTheElementsIsRead) {
  for (const char* text : {"", "\n\n", "what ever stands here 1 2 3\n", "** a comment\n",
                           "* not a keyword\n"}) {
    EXPECT_TRUE(sectionsOf(text).Empty()) << text;
  }
}

TEST(FrameSections, ReadsEverySectionInItsForms) {
  const FrameSections s = sectionsOf(
      "** the hinges first\n"
      "*Releases\n"
      "1 3 0 1\n"
      "  1,4,1,1   and a remark\n"
      "\n"
      "  *support    DISPLACEMENTS  \n"
      "2 5 2 -1.5D-2\n"
      "*SPRINGS\n"
      "7\t1\t2.5E+06\n"
      "*MEMBER LOADS\n"
      "1 1 2 1 2 -10\n"
      "1 1 2 2 4 -1 -3 0.5 2.5\n"
      "2 1 3 3 1 12.5 1\n"
      "2 1 3 4 9 4 0.25\n"
      "*TEMPERATURE\n"
      "1 2 1 1.2E-5 30 10 0.4\n"
      "1 2 2 1.2E-5 30 0 0\n"
      "*GRAVITY\n"
      "3 1 7850 0 -9.81\n"
      "*COMBINATIONS\n"
      "1 2 1 1.35 2 1.5\n"
      "*RELEASES\n"
      "2 1 1 0\n");
  // Each keyword line opens a block of its own, also when its section came before: seven sections,
  // with RELEASES given twice, make eight blocks.
  ASSERT_EQ(s.blocks.size(), 8u);
  EXPECT_EQ(s.blocks[0].section, Section::kReleases);
  EXPECT_EQ(s.blocks[0].line, 12);
  EXPECT_EQ(s.blocks[0].count, 2u);
  EXPECT_EQ(s.blocks[1].section, Section::kSupportDisplacements);
  EXPECT_EQ(s.blocks[7].section, Section::kReleases);
  // Both RELEASES blocks put their records into the one releases list. A block marks its share by
  // first and count: the first holds entries 0 and 1, the second starts at 2 and holds one.
  EXPECT_EQ(s.blocks[7].first, 2u);
  EXPECT_EQ(s.blocks[7].count, 1u);

  ASSERT_EQ(s.releases.size(), 3u);
  EXPECT_EQ(s.releases[1].line, 14);
  EXPECT_EQ(s.releases[1].element, 4);
  EXPECT_EQ(s.releases[1].hingeI, 1);
  EXPECT_EQ(s.releases[2].group, 2);

  ASSERT_EQ(s.supportDisplacements.size(), 1u);
  EXPECT_EQ(s.supportDisplacements[0].loadCase, 2);
  // The exponent letter D is read like E: -1.5D-2 is -0.015.
  EXPECT_DOUBLE_EQ(s.supportDisplacements[0].value, -0.015);
  ASSERT_EQ(s.springs.size(), 1u);
  EXPECT_DOUBLE_EQ(s.springs[0].stiffness, 2.5e6);

  // The fourth value of a member load is its kind, the fifth its direction, and the kind decides
  // how many values follow: one for kind 1, four for kind 2, two for kinds 3 and 4.
  ASSERT_EQ(s.memberLoads.size(), 4u);
  EXPECT_EQ(s.memberLoads[0].kind, MemberLoadKind::kUniform);
  EXPECT_EQ(s.memberLoads[0].direction, MemberLoadDirection::kGlobalY);
  EXPECT_DOUBLE_EQ(s.memberLoads[0].values[0], -10);
  const double linear[4] = {-1, -3, 0.5, 2.5};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(s.memberLoads[1].values[i], linear[i]);
  EXPECT_EQ(s.memberLoads[2].kind, MemberLoadKind::kPointForce);
  EXPECT_DOUBLE_EQ(s.memberLoads[2].values[1], 1);
  // A point moment's direction is read whatever it is.
  EXPECT_EQ(s.memberLoads[3].kind, MemberLoadKind::kPointMoment);
  EXPECT_DOUBLE_EQ(s.memberLoads[3].values[0], 4);

  ASSERT_EQ(s.temperatures.size(), 2u);
  EXPECT_DOUBLE_EQ(s.temperatures[0].depth, 0.4);
  ASSERT_EQ(s.gravity.size(), 1u);
  EXPECT_DOUBLE_EQ(s.gravity[0].gY, -9.81);
  ASSERT_EQ(s.combinations.size(), 1u);
  // The second value of the record is the term count, and each term is a pair of load case and
  // factor. Two terms therefore need 2 + 2 * 2 = 6 values, the number named when a factor is
  // missing in the refusal test.
  ASSERT_EQ(s.combinations[0].terms.size(), 2u);
  EXPECT_EQ(s.combinations[0].terms[1].loadCase, 2);
  EXPECT_DOUBLE_EQ(s.combinations[0].terms[1].factor, 1.5);
}

TEST(FrameSections, RefusesEachFaultNamingItsLine) {
  // A reading fault is a line that cannot be taken apart as its record and comes as RecordError. A
  // range fault is a line that reads well but holds a value that is not allowed, and comes as
  // AnalysisFileRefusal.
  enum Kind { kReading, kRange };
  struct Case {
    const char* text;
    Kind kind;
    int line;
    const char* problem;
  };
  const std::vector<Case> cases = {
      {"*SPRING\n", kReading, 11, "UNKNOWN KEYWORD \"*SPRING\""},
      {"*SPRINGS now\n", kReading, 11, "UNKNOWN KEYWORD \"*SPRINGS NOW\""},
      {"1 2 3\n*SPRINGS\n", kReading, 11, "A RECORD BEFORE THE FIRST KEYWORD LINE"},
      {"*SPRINGS\n* RELEASES\n", kReading, 12, "DIRECTLY FOLLOWED BY ITS KEYWORD"},
      {"*SPRINGS\n1 2\n", kReading, 12, "THE LINE HOLDS 2 VALUES WHERE THE RECORD NEEDS 3"},
      {"*SPRINGS\n1\n2 1.0\n", kReading, 12, "HOLDS 1 VALUES"},  // no continuation lines
      {"*SPRINGS\n1 2.0 5\n", kReading, 12, "\"2.0\" IS NOT AN INTEGER"},
      {"*SPRINGS\n1 2 5Q\n", kReading, 12, "\"5Q\" IS NOT A NUMBER"},
      {"*SPRINGS\n1 2 1E999\n", kReading, 12, "\"1E999\" IS NOT A NUMBER"},
      {"*SPRINGS\n2*1 5\n", kReading, 12, "A REPEAT"},
      {"*SPRINGS\n1 2 /\n", kReading, 12, "A / DOES NOT END"},
      {"*MEMBER LOADS\n1 1 1 2 2 -1 -2 0\n", kReading, 12, "HOLDS 8 VALUES WHERE THE RECORD NEEDS 9"},
      {"*COMBINATIONS\n1 2 1 1.0 2\n", kReading, 12, "NEEDS 6"},
      {"*RELEASES\n1 1 2 0\n", kRange, 12, "HINGE AT I 2 IS NOT BETWEEN 0 AND 1"},
      {"*RELEASES\n1 1 0 -1\n", kRange, 12, "HINGE AT J -1 IS NOT BETWEEN 0 AND 1"},
      {"*SPRINGS\n1 4 5\n", kRange, 12, "DIRECTION 4 IS NOT BETWEEN 1 AND 3"},
      {"*SPRINGS\n1 1 -5.0\n", kRange, 12, "STIFFNESS -5.0 IS NEGATIVE"},
      {"*SUPPORT DISPLACEMENTS\n1 1 0 0.1\n", kRange, 12, "DIRECTION 0 IS NOT BETWEEN 1 AND 3"},
      {"*MEMBER LOADS\n1 1 1 5 1 2\n", kRange, 12, "KIND 5 IS NOT BETWEEN 1 AND 4"},
      {"*MEMBER LOADS\n1 1 1 1 5 2\n", kRange, 12, "DIRECTION 5 IS NOT BETWEEN 1 AND 4"},
      {"*TEMPERATURE\n1 1 1 1E-5 0 10 0\n", kRange, 12, "DEPTH 0 IS NOT POSITIVE"},
      {"*COMBINATIONS\n1 0\n", kRange, 12, "TERM COUNT 0 IS NOT POSITIVE"},
      {"*COMBINATIONS\n4 1 1 1.0\n** again\n*COMBINATIONS\n4 1 2 1.0\n", kRange, 15,
       "COMBINATION 4 IS GIVEN TWICE (FIRST AT LINE 12)"},
  };
  for (const Case& c : cases) {
    try {
      // The result is dropped, since only the exception matters. One of neither type caught below
      // would leave the loop and the later cases untried.
      sectionsOf(c.text);
      ADD_FAILURE() << "read without a fault: " << c.text;
    } catch (const AnalysisFileRefusal& refusal) {
      EXPECT_EQ(c.kind, kRange) << c.text << refusal.what();
      // These range faults have no numbered error of kova's, so the number stays 0.
      EXPECT_EQ(refusal.errorNumber(), 0) << c.text;
      EXPECT_EQ(refusal.line(), c.line) << c.text;
      EXPECT_NE(refusal.problem().find(c.problem), std::string::npos)
          << c.text << " gave " << refusal.problem();
      EXPECT_EQ(refusal.file(), "F.ANA");
    } catch (const RecordError& error) {
      EXPECT_EQ(c.kind, kReading) << c.text << error.what();
      EXPECT_EQ(error.line(), c.line) << c.text;
      EXPECT_NE(error.problem().find(c.problem), std::string::npos)
          << c.text << " gave " << error.problem();
    }
  }
}

TEST(FrameSections, KeywordLinesAreToldFromOtherLines) {
  std::string keyword;
  // Blanks around the keyword are dropped, a run of blanks and tabs inside it becomes one blank,
  // and the letters become capitals, so keywords can be compared as plain text.
  EXPECT_TRUE(IsKeywordLine("  *member\t loads ", &keyword));
  EXPECT_EQ(keyword, "MEMBER LOADS");
  EXPECT_FALSE(IsKeywordLine("** comment"));
  // The keyword must follow the star at once; a second star, a blank or nothing behind it makes no
  // keyword line.
  EXPECT_FALSE(IsKeywordLine("* MEMBER LOADS"));
  EXPECT_FALSE(IsKeywordLine("1 2 3"));
  EXPECT_FALSE(IsKeywordLine("*"));
}

}  // namespace
}  // namespace kova
