// The force file NAME.FRC: a portal frame's file read whole, and every kind of damage refused
// with the file and the line that shows it.
#include "results/force_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kova {
namespace {

// The portal frame of kovaop's tests: 4 nodes, 3 members, load cases 1 to 3 and combination 1
// (case 1 + 1.5 case 2). Set 1 stands on lines 3 to 43, set 2 on 44 to 84, set 3 (with a point
// load on the beam, 13 points) on 85 to 127, the combination on 128 to 168.
std::string portalText() {
  std::ifstream in(std::string(KOVA_SOURCE_DIR) + "/tests/output/fixtures/PORTAL.FRC",
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The newlines are dropped, so index i holds line i + 1 of the file. joined puts a newline behind
// every line, which restores the text exactly when it ended with one.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The text is read from memory; "PORTAL.FRC" is just the name that the messages carry, and no file
// of that name is opened.
ForceFile readText(const std::string& text) {
  std::istringstream in(text);
  ResultFileReader reader(in, "PORTAL.FRC");
  return ReadForceFile(reader);
}

// The message of the refusal, or "" when the text reads.
std::string refusal(const std::string& text) {
  // An exception of another type is not caught and fails the test. A damaged text that reads
  // without complaint gives "", in which no expected message is found, so it fails too.
  try {
    readText(text);
  } catch (const ResultFileError& error) {
    return error.what();
  }
  return "";
}

TEST(ForceFile, ThePortalFrameReadsWhole) {
  const ForceFile file = readText(portalText());
  EXPECT_EQ(file.title.substr(0, 12), "PORTAL FRAME");
  EXPECT_EQ(file.title.size(), 80u);
  EXPECT_EQ(file.nodeCount, 4);
  EXPECT_EQ(file.memberCount, 3);
  ASSERT_EQ(file.sets.size(), 4u);
  EXPECT_TRUE(file.hasCombinations());
  const ForceSet* combination = file.find(ForceSetKind::kCombination, 1);
  ASSERT_NE(combination, nullptr);
  // find hands out a pointer into file.sets, not a copy, so it is valid only as long as the file
  // object lives.
  EXPECT_EQ(combination, &file.sets[3]);
  EXPECT_EQ(file.find(ForceSetKind::kLoadCase, 4), nullptr);
  // Case 2: the sway of the beam's nodes, and the left column's moment 10 x.
  const ForceSet& sway = *file.find(ForceSetKind::kLoadCase, 2);
  // Displacements are indexed by node number from 1, whereas members and points count from 0.
  EXPECT_DOUBLE_EQ(sway.displacement[2].ux, 0.02);
  EXPECT_DOUBLE_EQ(sway.displacement[4].rz, -0.003);
  const ForceMember& column = sway.members[0];
  EXPECT_EQ(column.nodeI, 1);
  EXPECT_EQ(column.nodeJ, 2);
  EXPECT_EQ(column.line, 49);
  ASSERT_EQ(column.points.size(), 11u);
  // Eleven points run from x = 0 to the column's length 4, so the last has index 10 and its moment
  // is 10 * 4 = 40.
  EXPECT_DOUBLE_EQ(column.points[10].x, 4.0);
  EXPECT_DOUBLE_EQ(column.points[10].m, 40.0);
  EXPECT_DOUBLE_EQ(column.points[10].v, 10.0);
  // Case 3: both sides of the point load at x = 2 on the beam.
  const ForceMember& beam = file.find(ForceSetKind::kLoadCase, 3)->members[1];
  // Eleven even stations over a length of 6 are 0.6 apart: 0, 0.6, 1.2 and 1.8 take indices 0 to
  // 3. The load at x = 2 adds two points, 4 and 5, which makes 13.
  ASSERT_EQ(beam.points.size(), 13u);
  EXPECT_EQ(beam.points[4].x, beam.points[5].x);
  // The shear falls from 8 to -4 across the load, a jump of 12. Two points with the same x are
  // needed to hold both values, so equal x must stay legal while a decreasing x is refused.
  EXPECT_DOUBLE_EQ(beam.points[4].v, 8.0);
  EXPECT_DOUBLE_EQ(beam.points[5].v, -4.0);
  EXPECT_DOUBLE_EQ(beam.points[5].m, 16.0);
}

TEST(ForceFile, FieldsMaySpreadAndTakeTheUsualFormsOfReals) {
  // Wider fields (as kova widens integers of large models), tabs and D exponents read alike.
  std::vector<std::string> lines = linesOf(portalText());
  lines[1] = "4\t3  4";
  lines[8] = "0.0D+00 -6.0 0 0";
  const ForceFile file = readText(joined(lines));
  EXPECT_EQ(file.sets[0].members[0].points[0].n, -6.0);
}

TEST(ForceFile, DamageIsRefusedNamingTheFileAndTheLine) {
  const std::vector<std::string> good = linesOf(portalText());
  const struct {
    int line;  // 1-based line to replace (0: none)
    std::string text;
    std::string message;
  } cases[] = {
      {2, "     4     3", "PORTAL.FRC line 2: the line of counts has 2 fields, not 3"},
      {2, "     4     3     0", "line 2: the set count 0 is outside 1 to 100000000"},
      {2, "     0     3     4", "line 2: the node count 0 is outside"},
      {2, "     4   1.5     4", "line 2: \"1.5\" is not a whole number (the member count"},
      {3, "     3     1", "line 3: the set kind 3 is outside 1 to 2"},
      {5, "     5  0.0  0.0  0.0", "line 5: the node number 5 is outside 1 to 4"},
      {5, "     3  0.0  0.0  0.0", "line 5: the node line 2 of load case 1 names another node"},
      {5, "     2  nan  0.0  0.0", "line 5: \"nan\" is not a number (the X displacement"},
      {6, "     3  1.0E+400  0.0  0.0", "line 6: \"1.0E+400\" is not a number"},
      {8, "     1     1     1     9    11", "line 8: the node J 9 is outside 1 to 4"},
      {8, "     1     1     1     2     1", "line 8: the point count 1 is outside 2 to"},
      {9, "  0.5  -6.0  0.0  0.0", "line 9: the first point of a member is not at x = 0"},
      {11, "  0.1  -6.0  0.0  0.0", "line 11: the points of a member run backwards"},
      {12, "  1.2  -6.0  0.0  0.0  0.0",
       "line 12: the point 4 of member line 1 of load case 1 "
       "has 5 fields, not 4"},
      {12, "", "line 12: the point 4 of member line 1 of load case 1 has 0 fields, not 4"},
      {12, "  1.2  -6.0  1E+21  0.0", "line 12: \"1E+21\" is beyond the largest value"},
      {49, "     1     2     1     2    11",
       "line 49: member 1 of load case 2 is not the member 1 of the first set"},
      {85, "     2     1", "line 128: combination 1 appears twice"},
      {44, "     2     7", "line 85: load case 3 stands behind a combination"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = good;
    lines[static_cast<std::size_t>(c.line - 1)] = c.text;
    const std::string message = refusal(joined(lines));
    // 1.0E+400 does not fit a double and is refused as no number, while 1E+21 reads well and fails
    // the limit on size. Both refusals must stay distinct.
    EXPECT_NE(message.find(c.message), std::string::npos)
        << "line " << c.line << " \"" << c.text << "\" gave: " << message;
  }
}

TEST(ForceFile, ACutFileOrOneWithMoreIsRefused) {
  const std::string text = portalText();
  const std::vector<std::string> lines = linesOf(text);
  const std::vector<std::string> first50(lines.begin(), lines.begin() + 50);
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "PORTAL.FRC line 1: the file ends before the title line"},
      {joined(first50), "line 51: the file ends before point 2 of member line 1 of load case 2"},
      {text.substr(0, text.size() - 1), "line 168: the file is cut short"},
      {text.substr(0, text.size() - 20), "line 168: the file is cut short"},
      {text + "     1     4\n", "line 169: there is more behind the last set"},
  };
  for (const auto& c : cases) {
    const std::string message = refusal(c.text);
    EXPECT_NE(message.find(c.message), std::string::npos) << c.message << "\ngave: " << message;
  }
  EXPECT_EQ(refusal(text + "\n  \n"), "");  // blank lines behind the last set are passed over
}

TEST(ForceFile, TheMeshMustHoldEveryMemberAtItsLength) {
  const ForceFile file = readText(portalText());
  const std::vector<ElementType> beams{ElementType::kBeam};
  // Index 0 is a filler, as nodes count from 1: node 1 is (0, 0), node 2 (0, 4), node 3 (6, 4) and
  // node 4 (6, 0). The beam from 2 to 3 is therefore 6 long and both columns 4.
  const double x[] = {0, 0, 0, 6, 6}, y[] = {0, 0, 4, 4, 0};
  EXPECT_NO_THROW(CheckForcesAgainstMesh(file, "PORTAL.FRC", 4, x, y, beams));
  const double wider[] = {0, 0, 0, 7, 7};
  // The case with 5 nodes passes arrays that end at node 4, so the count has to be refused before
  // coordinates are read. The types hold one entry per group; an empty list leaves group 1 without
  // a type and gets the same refusal as a wrong one.
  const struct {
    int nodes;
    const double* x;
    std::vector<ElementType> types;
    std::string message;
  } cases[] = {
      {5, x, beams, "PORTAL.FRC line 2: the node count 4 is not the mesh file's 5"},
      {4, wider, beams,
       "PORTAL.FRC line 20: the points of load case 1, group 1 element 2 end at "
       "x = 6.000000, not at its length 7.000000"},
      {4, x, {ElementType::kPlaneStress}, "line 8: group 1 is not a truss or beam group"},
      {4, x, {}, "line 8: group 1 is not a truss or beam group"},
  };
  for (const auto& c : cases) {
    try {
      CheckForcesAgainstMesh(file, "PORTAL.FRC", c.nodes, c.x, y, c.types);
      // Reached only when nothing was thrown; without it, a mismatch that was accepted would pass
      // unnoticed.
      ADD_FAILURE() << c.message;
    } catch (const ResultFileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(ForceFile, TheFileNameAndItsMessage) {
  // Only the last part of the path turns to upper case; the folder "models" keeps its spelling.
  EXPECT_EQ(ForceFileName("models/portal").string(), "models/PORTAL.FRC");
  EXPECT_EQ(MissingForceFileText("models/PORTAL.FRC"), "cannot find force file models/PORTAL.FRC");
}

}  // namespace
}  // namespace kova
