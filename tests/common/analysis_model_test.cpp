// The analysis file read whole into memory with kova's reader: every record kind with its
// generation, the limits that stop a short file claiming huge counts, and kova's refusals.
#include "common/analysis_model.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kova {
namespace {

AnalysisModel read(const std::string& text, const AnalysisLimits& limits = {}) {
  std::istringstream in(text);
  return ReadAnalysisModel(in, "M.ANA", limits);
}

TEST(AnalysisModel, ReadsEveryRecordWithItsGeneration) {
  const AnalysisModel m = read(
      "TITLE: TWO QUADS AND A TRIANGLE\n"
      "7 1 2\n"
      "1 1 1 1  0 0 0  2\n"  // generates node 3 between 1 and 5; nodes 2 and 4 get nothing
      "5 0 0 1  2 0 0  0\n"
      "6 0 1 1  0 1 0  0\n"
      "7 0 0 1  2 1 0  0\n"
      "1\n"
      "6 30\n"
      "1 2\n"
      "5 2 -10\n"
      "5 2 -5\n"  // adds up in kova; kept as two records here
      "2 1\n"
      "7 1 4\n"
      "3 3 2\n"
      "2 3E5 0.25\n"  // material records in any order
      "1 2E5 0.3\n"
      "1 1 2 6 5 1 1\n"    // element 2 generated from element 1 with increment 1
      "3 3 5 7 7 2 0\n");  // a triangle: its third node repeated
  EXPECT_EQ(m.title.size(), 80u);
  EXPECT_EQ(m.title.substr(0, 31), "TITLE: TWO QUADS AND A TRIANGLE");
  EXPECT_EQ(m.NodeCount(), 7);
  EXPECT_EQ(m.given, (std::vector<std::uint8_t>{1, 0, 1, 0, 1, 1, 1}));
  EXPECT_DOUBLE_EQ(m.x[2], 1.0);  // node 3, halfway
  EXPECT_EQ(m.Code(3, 1), 1);     // the codes of the earlier record
  EXPECT_EQ(m.Code(2, 3), 0);
  EXPECT_EQ(m.Code(6, 2), 1);
  ASSERT_EQ(m.inclined.size(), 1u);
  EXPECT_EQ(m.inclined[0].node, 6);
  EXPECT_DOUBLE_EQ(m.inclined[0].angle, 30.0);
  ASSERT_EQ(m.loadCases.size(), 2u);
  EXPECT_EQ(m.loadCases[0].loads.size(), 2u);
  EXPECT_DOUBLE_EQ(m.loadCases[0].loads[1].magnitude, -5.0);
  EXPECT_EQ(m.loadCases[1].number, 2);
  EXPECT_EQ(m.loadCases[1].loads[0].direction, 1);
  ASSERT_EQ(m.groups.size(), 1u);
  const AnalysisGroup& g = m.groups[0];
  EXPECT_EQ(g.header.elementType, ElementType::kPlaneStress);
  ASSERT_EQ(g.materials.size(), 2u);
  EXPECT_DOUBLE_EQ(g.materials[0].constants[0], 2E5);
  EXPECT_DOUBLE_EQ(g.materials[1].constants[1], 0.25);
  ASSERT_EQ(g.elements.size(), 3u);
  const std::int32_t second[4] = {2, 3, 7, 6};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.elements[1].nodes[i], second[i]) << i;
  EXPECT_EQ(g.elements[2].nodes[3], 7);
  EXPECT_EQ(g.elements[2].material, 2);
}

TEST(AnalysisModel, GeneratedNodeBeyondTheCountIsRefusedAsKovaRefusesIt) {
  // Element 2, made from element 1 with increment 1 when the record of element 3 is read,
  // names node 5 of a 4-node model.
  try {
    read(
        "T\n4 1 0\n1 0 0 1 0 0 0 0\n2 0 0 1 1 0 0 0\n3 0 0 1 1 1 0 0\n4 0 0 1 0 1 0 0\n0\n"
        "3 3 1\n1 1 0.3\n1 1 2 3 4 1 1\n3 1 2 3 4 1 0\n");
    FAIL() << "no refusal";
  } catch (const AnalysisFileRefusal& refusal) {
    EXPECT_EQ(refusal.errorNumber(), 0);
    EXPECT_EQ(refusal.record(), kElementRecord);
    EXPECT_EQ(refusal.line(), 11);
    EXPECT_EQ(refusal.problem(), "ELEMENT 2: NODE 5 IS NOT BETWEEN 1 AND 4");
  }
}

TEST(AnalysisModel, RefusalsCarryKovasErrorNumberAndTheirLine) {
  const std::string head = "T\n2 1 1\n1 1 1 1 0 0 0 0\n2 0 0 0 1 0 0 0\n";
  const struct {
    std::string rest;
    int errorNumber;
    const char* record;
    int line;
    const char* problem;
  } cases[] = {
      {"1\n2 90\n", 11, kInclinedRecord, 6,
       "ERROR 11 - INCLINED BOUNDARY ANGLE MUST BE BETWEEN -89.99 AND +89.99 DEGR"},
      {"0\n1 1\n3 2 1\n", 0, kLoadRecord, 7, "NODE 3 IS NOT BETWEEN 1 AND 2"},
      {"0\n1 0\n2 2 1\n1 1 1 1 1\n2 1 2 1 0\n", 7, kElementRecord, 9,
       "ERROR 7 - ELEMENT NO 1 IS NOT DEFINED FIRST"},
      {"0\n1 0\n2 2 1\n1 1 1 1 1\n1 1 2 1 0\n5 1 2 1 0\n", 6, kElementRecord, 10,
       "ERROR 6 -     5 ELEM IS HIGHER THAN NO. OF ELEMENTS IN THE GROUP"},
      {"0\n1 0\n2 1 1\n3 1 1 1 1\n", 0, kMaterialRecord, 8,
       "MATERIAL SET 3 IS NOT BETWEEN 1 AND 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rest);
    try {
      read(head + c.rest);
      ADD_FAILURE() << "no refusal";
    } catch (const AnalysisFileRefusal& refusal) {
      EXPECT_EQ(refusal.errorNumber(), c.errorNumber);
      EXPECT_EQ(refusal.record(), c.record);
      EXPECT_EQ(refusal.line(), c.line);
      EXPECT_EQ(refusal.problem(), c.problem);
    }
  }
}

TEST(AnalysisModel, CountsBeyondTheLimitsAreRefusedAtTheirRecord) {
  // Each file ends right behind the count: the limit is met before anything is made for it,
  // not the end of the file.
  AnalysisLimits limits;
  limits.nodes = 3;
  limits.groups = 2;
  limits.elements = 2;
  limits.materialSets = 2;
  const std::string nodes = "T\n2 2 0\n1 1 1 1 0 0 0 0\n2 0 0 1 1 0 0 0\n0\n";
  const struct {
    std::string text;
    const char* what;
    std::int64_t count, limit;
  } cases[] = {
      {"T\n2000000000 1 0\n", "NODES", 2000000000, 3},
      {"T\n2 3 0\n", "ELEMENT GROUPS", 3, 2},
      {nodes + "1 1 1\n1 1 1\n1 1 2 1 0\n1 2 1\n", "ELEMENTS", 3, 2},
      {nodes + "1 1 2000000000\n", "MATERIAL SETS", 2000000000, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      read(c.text, limits);
      ADD_FAILURE() << "no refusal";
    } catch (const AnalysisLimitExceeded& exceeded) {
      EXPECT_EQ(exceeded.counted(), c.what);
      EXPECT_EQ(exceeded.count(), c.count);
      EXPECT_EQ(exceeded.limit(), c.limit);
    }
  }
}

TEST(AnalysisModel, FixedInclinedNodeIsTheFirstRollerThatKovaRefuses) {
  const std::string head = "T\n3 0 0\n1 1 0 1 0 0 0 0\n2 0 0 1 1 0 0 0\n3 0 1 1 2 0 0 0\n";
  EXPECT_EQ(FixedInclinedNode(read(head + "1\n2 10\n")), 0);
  EXPECT_EQ(FixedInclinedNode(read(head + "3\n2 10\n3 20\n1 30\n")), 3);
}

}  // namespace
}  // namespace kova
