// The support reactions (kova --reactions): hand-checked values of a truss, a frame, inclined
// rollers and an axisymmetric ring, equilibrium with the loads, and listings that differ from
// those of a run without the option by the reaction tables alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model_run.h"

namespace kova::test {
namespace {

const std::filesystem::path kExamples = std::filesystem::path(KOVA_SOURCE_DIR) / "examples";
const std::filesystem::path kFixtures = KOVA_FIXTURES;

RunOptions withReactions() {
  RunOptions options;
  options.reactions = true;
  return options;
}

ModelRun analyseWithReactions(const std::string& name, const std::string& text) {
  return Analyse(name, text, "", withReactions());
}

// The reaction tables of a listing, each from " R E A C T I O N S " to its LOAD line.
std::vector<std::string> reactionTables(const std::string& listing) {
  std::vector<std::string> tables;
  for (std::size_t at = listing.find("\n R E A C T I O N S \n"); at != std::string::npos;
       at = listing.find("\n R E A C T I O N S \n", at + 1)) {
    const std::size_t load = listing.find("\nLOAD", at);
    tables.push_back(listing.substr(at + 1, listing.find('\n', load + 1) - at));
  }
  return tables;
}

// The three-bar truss of the tutorial: node 1 pinned, node 2 on a roller inclined at `angle`
// degrees, 100 down at node 3; Z fixed everywhere, as in every plane truss.
std::string tutorialTruss(const std::string& angle) {
  const std::string nodes =
      "THREE BARS ON AN INCLINED ROLLER\n"
      "3 1 1\n"
      "1 1 1 1 0 0 0 0\n"
      "2 0 0 1 8 0 0 0\n"
      "3 0 0 1 4 3 0 0\n"
      "1\n";
  const std::string loadsAndBars =
      "1 1\n"
      "3 2 -100\n"
      "1 3 1\n"
      "1 2E8 1E-3\n"
      "1 1 2 1 0\n"
      "2 2 3 1 0\n"
      "3 3 1 1 0\n";
  return nodes + "2 " + angle + "\n" + loadsAndBars;
}

void expectRow(const ReactionTable& table, std::size_t row, std::int32_t node,
               const std::vector<double>& expected) {
  ASSERT_LT(row, table.rows.size());
  EXPECT_EQ(table.rows[row].node, node) << "row " << row;
  for (int dof = 0; dof < 3; ++dof) {
    EXPECT_NEAR(table.rows[row].value[dof], expected[dof], 1e-9 * (1 + std::fabs(expected[dof])))
        << "node " << node << ", direction " << dof + 1;
  }
}

// SUM plus LOAD is zero to 1E-9 of the loads, in X (unless `withX` is false) and Y.
void expectBalanced(const ReactionTable& table, bool withX = true) {
  const double scale = std::max(std::fabs(table.load[0]), std::fabs(table.load[1]));
  for (int dof = withX ? 0 : 1; dof < 2; ++dof) {
    EXPECT_LE(std::fabs(table.sum[dof] + table.load[dof]), 1e-9 * scale) << "direction " << dof + 1;
  }
}

TEST(Reactions, InclinedRollerPushesNormalToItsLine) {
  // Moments about node 1: 8 R cos a = 4 P, so R = P / (2 cos a), with the components
  // (-R sin a, R cos a) = (-P tan a / 2, P / 2) at node 2; node 1 takes the rest. Both masters
  // of the roller are met: X below 45 degrees, Y above.
  for (const double angle : {30.0, 60.0, -45.0}) {
    const ModelRun run = analyseWithReactions("ROLLER", tutorialTruss(std::to_string(angle)));
    ASSERT_EQ(run.status, 0) << angle << run.console;
    ASSERT_TRUE(run.reactions.has_value());
    const double half = 50, across = 50 * std::tan(angle * M_PI / 180);
    // Node 3 is fixed only in Z, which a truss does not use: no row.
    ASSERT_EQ(run.reactions->rows.size(), 2u) << angle;
    expectRow(*run.reactions, 0, 1, {across, half, 0});
    expectRow(*run.reactions, 1, 2, {-across, half, 0});
    expectBalanced(*run.reactions);
  }
  const ModelRun run = analyseWithReactions("TUTOR", tutorialTruss("30"));
  EXPECT_EQ(reactionTables(run.listing),
            std::vector<std::string>{" R E A C T I O N S \n"
                                     "\n"
                                     "NODE    X-REACT       Y-REACT       Z-REACT\n"
                                     "   1    2.8868E+01    5.0000E+01    0.0000E+00\n"
                                     "   2   -2.8868E+01    5.0000E+01    0.0000E+00\n"
                                     "SUM     0.0000E+00    1.0000E+02\n"
                                     "LOAD    0.0000E+00   -1.0000E+02\n"});
  // Right behind the displacements, before the element results.
  EXPECT_NE(
      run.listing.find("   3    4.2863E-04   -4.0437E-03    0.0000E+00\n\n R E A C T I O N S "),
      std::string::npos);
  EXPECT_NE(
      run.listing.find("LOAD    0.0000E+00   -1.0000E+02\n\n S T R E S S E S  I N  T R U S S"),
      std::string::npos);
}

TEST(Reactions, SupportsCarryTheLoadsOnTheirFixedDirectionsInEveryLoadCase) {
  // The tutorial's truss on an ordinary roller (node 2 fixed in Y). Case 1 also loads node 1
  // in X and node 2 in Y, both fixed: the load vector drops them, the supports carry them.
  // Case 2 has the 100 down at node 3 alone.
  const ModelRun run = analyseWithReactions("LOADS",
                                            "TRUSS WITH LOADS ON ITS SUPPORTS\n"
                                            "3 1 2\n"
                                            "1 1 1 1 0 0 0 0\n"
                                            "2 0 1 1 8 0 0 0\n"
                                            "3 0 0 1 4 3 0 0\n"
                                            "0\n"
                                            "1 3\n"
                                            "3 2 -100\n"
                                            "1 1 30\n"
                                            "2 2 -20\n"
                                            "2 1\n"
                                            "3 2 -100\n"
                                            "1 3 1\n"
                                            "1 2E8 1E-3\n"
                                            "1 1 2 1 0\n"
                                            "2 2 3 1 0\n"
                                            "3 3 1 1 0\n");
  ASSERT_EQ(run.status, 0) << run.console;
  const std::vector<std::string> tables = reactionTables(run.listing);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_NE(tables[0].find("   1   -3.0000E+01    5.0000E+01    0.0000E+00\n"
                           "   2    0.0000E+00    7.0000E+01    0.0000E+00\n"
                           "SUM    -3.0000E+01    1.2000E+02\n"
                           "LOAD    3.0000E+01   -1.2000E+02\n"),
            std::string::npos)
      << tables[0];
  EXPECT_NE(tables[1].find("   1    0.0000E+00    5.0000E+01    0.0000E+00\n"
                           "   2    0.0000E+00    5.0000E+01    0.0000E+00\n"
                           "SUM     0.0000E+00    1.0000E+02\n"
                           "LOAD    0.0000E+00   -1.0000E+02\n"),
            std::string::npos)
      << tables[1];
  ASSERT_TRUE(run.reactions.has_value());  // the last case at full precision
  expectRow(*run.reactions, 0, 1, {0, 50, 0});
  expectBalanced(*run.reactions);
}

TEST(Reactions, ClampedFrameBaseTakesBothForcesAndTheMoment) {
  // An L-shaped frame: a column from the clamped base (0, 0) to (0, 4), a beam on to (3, 4),
  // loaded at its end by 5 along X and 10 down. The base holds -5, 10 and the moment
  // (counter-clockwise positive) 3 x 10 + 4 x 5 = 50. Node 3 is a beam node fixed in nothing,
  // node 2 fixed in Z only: a beam's Z is a direction its elements use, so node 2 has a row.
  const ModelRun run = analyseWithReactions("LFRAME",
                                            "L FRAME\n"
                                            "3 1 1\n"
                                            "1 1 1 1 0 0 0 0\n"
                                            "2 0 0 0 0 4 0 0\n"
                                            "3 0 0 0 3 4 0 0\n"
                                            "0\n"
                                            "1 2\n"
                                            "3 1 5\n"
                                            "3 2 -10\n"
                                            "2 2 1\n"
                                            "1 2E8 1E-2 1E-4 0.1\n"
                                            "1 1 2 1 1\n"
                                            "2 2 3 1 1\n");
  ASSERT_EQ(run.status, 0) << run.console;
  ASSERT_TRUE(run.reactions.has_value());
  ASSERT_EQ(run.reactions->rows.size(), 1u);
  expectRow(*run.reactions, 0, 1, {-5, 10, 50});
  expectBalanced(*run.reactions);

  // Held against turning at node 2 as well, the frame's base and node 2 share the moment.
  const ModelRun pinned = analyseWithReactions("LFRAME2",
                                               "L FRAME HELD AT THE KNEE\n"
                                               "3 1 1\n"
                                               "1 1 1 1 0 0 0 0\n"
                                               "2 0 0 1 0 4 0 0\n"
                                               "3 0 0 0 3 4 0 0\n"
                                               "0\n"
                                               "1 2\n"
                                               "3 1 5\n"
                                               "3 2 -10\n"
                                               "2 2 1\n"
                                               "1 2E8 1E-2 1E-4 0.1\n"
                                               "1 1 2 1 1\n"
                                               "2 2 3 1 1\n");
  ASSERT_EQ(pinned.status, 0) << pinned.console;
  ASSERT_EQ(pinned.reactions->rows.size(), 2u);
  EXPECT_EQ(pinned.reactions->rows[1].node, 2);
  EXPECT_EQ(pinned.reactions->rows[1].value[0], 0.0);  // free directions print 0
  EXPECT_EQ(pinned.reactions->rows[1].value[1], 0.0);
  // The moments about the base: the two reaction moments and the loads' 3 x (-10) - 4 x 5.
  EXPECT_NEAR(pinned.reactions->rows[0].value[2] + pinned.reactions->rows[1].value[2], 50, 1e-9);
  expectBalanced(*pinned.reactions);
}

TEST(Reactions, AxisymmetricRingGivesItsReactionsPerRadian) {
  // A ring of one element, radii 1 to 2, height 1, standing on its lower edge (held in Y,
  // free to widen) and pressed by a uniform axial stress 6 on its upper edge. Per radian the
  // edge's share at radius r1 is 6 (r2 - r1)(2 r1 + r2) / 6 = 4 and at r2 (r1 + 2 r2) = 5:
  // those are the loads on the top nodes and, the stress being uniform, the reactions below.
  const ModelRun run = analyseWithReactions("RING",
                                            "RING UNDER AXIAL STRESS\n"
                                            "4 1 1\n"
                                            "1 0 1 1 1 0 0 0\n"
                                            "2 0 1 1 2 0 0 0\n"
                                            "3 0 0 1 2 1 0 0\n"
                                            "4 0 0 1 1 1 0 0\n"
                                            "0\n"
                                            "1 2\n"
                                            "3 2 -5\n"
                                            "4 2 -4\n"
                                            "5 1 1\n"
                                            "1 2E5 0.3\n"
                                            "1 1 2 3 4 1 0\n");
  ASSERT_EQ(run.status, 0) << run.console;
  ASSERT_TRUE(run.reactions.has_value());
  ASSERT_EQ(run.reactions->rows.size(), 2u);
  expectRow(*run.reactions, 0, 1, {0, 4, 0});
  expectRow(*run.reactions, 1, 2, {0, 5, 0});
  expectBalanced(*run.reactions);
}

TEST(Reactions, EveryExampleIsInEquilibriumWithItsLoads) {
  // The radial sums of the axisymmetric cylinder need not balance: a radial shift is no rigid
  // motion of a ring.
  for (const auto& [name, withX] : std::vector<std::pair<std::string, bool>>{
           {"TRUSS", true}, {"FRAME", true}, {"PLATE", true}, {"CYLINDER", false}}) {
    const ModelRun run = analyseWithReactions(name, ReadFile(kExamples / (name + ".ANA")));
    ASSERT_EQ(run.status, 0) << name << run.console;
    ASSERT_TRUE(run.reactions.has_value()) << name;
    expectBalanced(*run.reactions, withX);
  }
  // The plate's clamped edge: five rows, one per node at x = 0, carrying the tip shear of 100.
  const ModelRun plate = analyseWithReactions("PLATE", ReadFile(kExamples / "PLATE.ANA"));
  EXPECT_EQ(plate.reactions->rows.size(), 5u);
}

TEST(Reactions, OnlyTheTablesAreAdded) {
  // The mixed model has a beam on a 45 degree roller, a bar and a ring in three groups.
  const std::string text = ReadFile(kFixtures / "MIXED.ANA");
  const ModelRun plain = Analyse("MIXED", text);
  const ModelRun reactions = analyseWithReactions("MIXED", text);
  ASSERT_EQ(plain.status, 0) << plain.console;
  ASSERT_EQ(reactions.status, 0) << reactions.console;
  EXPECT_EQ(plain.listing, ReadFile(kFixtures / "MIXED.LST"));
  EXPECT_EQ(reactions.mesh, plain.mesh);
  EXPECT_EQ(reactions.nodalValues, plain.nodalValues);
  EXPECT_EQ(reactions.console, plain.console);
  std::string stripped = reactions.listing;
  const std::vector<std::string> tables = reactionTables(stripped);
  ASSERT_EQ(tables.size(), 1u);
  stripped.erase(stripped.find(tables[0]) - 1, tables[0].size() + 1);
  EXPECT_EQ(stripped, plain.listing);
  expectBalanced(*reactions.reactions);
}

}  // namespace
}  // namespace kova::test
