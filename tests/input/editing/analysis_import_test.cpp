// An analysis file taken into the editor: the editor's own files come back as they were
// written, and what the editor cannot hold is refused or adjusted with its message.
#include "input/editing/analysis_import.h"

#include <gtest/gtest.h>

#include <sstream>

#include "input/editing/export.h"
#include "tests/input/sample_models.h"

namespace kova::input {
namespace {

using namespace testing;
using Outcome = AnalysisImport::Outcome;

AnalysisImport import(const std::string& text, const ModelStore& current = ModelStore{}) {
  std::istringstream in(text);
  return ImportAnalysis(in, "M.ANA", current);
}

ModelStore beamModel() {
  ModelStore m = ThreeNodeBeam();
  m.NodeForce[2] = {10, 0, 0};
  m.NodeForce[3] = {0, -5, -3};
  return m;
}

TEST(AnalysisImport, TheEditorsOwnFilesComeBackAsTheyWereWritten) {
  // Exporting the imported model gives the file again: nodes no element uses (node 4 of the
  // table model, written fully fixed), rollers, pressure shares as forces, triangles, moments.
  // (The full model's forces on fixed directions are taken away first: kova drops them, and so
  // does the import.)
  ModelStore table = EveryTable();
  table.Title = "TITLE: " + std::string(63, 'T');  // the longest title the editor makes
  ModelStore full = FullModel();
  for (int n = 1; n <= full.MaxNode; ++n) {
    const RestraintDirections fixed = DecodeRestraint(full.RestraintCode[n]);
    if (fixed.x) full.NodeForce[n].x = 0;
    if (fixed.y) full.NodeForce[n].y = 0;
  }
  const ModelStore models[] = {TwoBarTruss(), beamModel(), table, full};
  for (const ModelStore& m : models) {
    const std::string text = ExportAnalysis(m).text;
    SCOPED_TRACE(text.substr(0, text.find('\n')));
    const AnalysisImport result = import(text);
    ASSERT_EQ(result.outcome, Outcome::kImported) << result.problem;
    EXPECT_TRUE(result.notes.empty());
    EXPECT_EQ(ExportAnalysis(*result.model).text, text);
  }
}

TEST(AnalysisImport, TakesTheModelAndKeepsWhatWasDrawnAndTheSwitches) {
  ModelStore current = EveryTable();
  current.OldTitle = "TITLE: AS DRAWN";
  const AnalysisImport result = import(
      "HAND-WRITTEN TRUSS\n"
      "6 1 1\n"
      "1 0 0 1  0 0 0  2\n"  // node 3 generated with node 1's codes; nodes 2 and 4 get nothing
      "5 0 1 1  4 0 0  0\n"
      "6 1 1 0  2 3 0  0\n"  // Z free: the editor fixes it
      "1\n"
      "1 -45.5\n"
      "1 3\n"
      "3 2 -20\n"
      "3 2 -5\n"  // adds up
      "1 1 250\n"
      "1 3 2\n"
      "2 2E5 1E-3\n"
      "1 1E5 2E-3\n"
      "1 1 3 2 2\n"  // element 2 is generated from it: nodes 3 and 5, set 2
      "3 1 6 1 0\n",
      current);
  ASSERT_EQ(result.outcome, Outcome::kImported) << result.problem;
  EXPECT_EQ(result.notes, std::vector<std::string>{"ADJUSTED: 1 FREE Z CODE(S) DROPPED"});
  const ModelStore& m = *result.model;
  EXPECT_EQ(m.Title, "TITLE: HAND-WRITTEN TRUSS");
  EXPECT_EQ(m.OldTitle, "TITLE: AS DRAWN");
  EXPECT_EQ(m.StatusText, current.StatusText);
  EXPECT_EQ(m.EntitySwitch, current.EntitySwitch);
  EXPECT_EQ(m.LabelSwitch, current.LabelSwitch);
  EXPECT_EQ(m.ElementType, ElementType::kTruss);
  EXPECT_EQ(m.MaxNode, 6);
  const bool defined[] = {false, true, false, true, false, true, true};
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(m.NodeDefined[n], defined[n]) << n;
  EXPECT_DOUBLE_EQ(m.NodeXY[3].x, 2.0);
  EXPECT_EQ(m.RestraintCode[1], InclinedRestraintCode(-45.5));
  EXPECT_EQ(m.RestraintCode[3], 0);  // generated with the codes of node 1
  EXPECT_EQ(m.RestraintCode[5], 2);
  EXPECT_EQ(m.RestraintCode[6], 3);
  EXPECT_DOUBLE_EQ(m.NodeForce[3].y, -25.0);
  EXPECT_DOUBLE_EQ(m.NodeForce[1].x, 250.0);
  EXPECT_DOUBLE_EQ(m.ForceScale, 250.0);
  EXPECT_EQ(m.MaterialCount, 2);
  EXPECT_DOUBLE_EQ(m.Materials[2].value[0], 2E5);
  EXPECT_DOUBLE_EQ(m.Materials[1].value[1], 2E-3);
  ASSERT_EQ(m.ElementCount, 3);
  EXPECT_EQ(m.Elements[2].NodeI, 3);
  EXPECT_EQ(m.Elements[2].NodeJ, 5);
  EXPECT_EQ(m.Elements[2].Material, 2);
  EXPECT_EQ(m.Elements[3].NodeJ, 6);
  EXPECT_EQ(m.Elements[3].Material, 1);
  EXPECT_EQ(m.NextPoint, 1);  // the geometry of the model before is gone
  EXPECT_TRUE(m.EdgesStale);
}

// A plane stress square 1-2-3-4 on nodes of its own, with the records behind the nodes given.
std::string square(const std::string& nodeRecords, const std::string& rest) {
  return "TITLE: SQUARE\n4 1 1\n" + nodeRecords + rest;
}
const std::string kSquareNodes =
    "1 1 1 1 0 0 0 0\n2 0 1 1 1 0 0 0\n3 0 0 1 1 1 0 0\n4 0 0 1 0 1 0 0\n";
const std::string kSquareGroup = "3 1 1\n1 1 0.3\n1 1 2 3 4 1 0\n";

TEST(AnalysisImport, RefusesWhatTheEditorCannotHoldNamingTheReason) {
  const std::string beamNodes =
      "1 1 1 1 0 0 0 0\n2 0 0 0 1 0 0 0\n3 0 0 1 2 0 0 0\n4 0 0 0 3 0 0 0\n";
  const struct {
    std::string text;
    const char* reason;
  } cases[] = {
      {"T\n4 2 1\n" + kSquareNodes + "0\n1 0\n" + kSquareGroup + kSquareGroup,
       "2 ELEMENT GROUPS, THE EDITOR HOLDS 1"},
      {"T\n4 0 1\n" + kSquareNodes + "0\n1 0\n", "IT HAS NO ELEMENT GROUP"},
      {square(kSquareNodes, "0\n1 0\n7 1 1\n1 1 0.3\n1 1 2 1 0\n"),
       "ELEMENT TYPE 7 IS NOT ONE OF THE EDITOR'S 1 TO 5"},
      {"T\n251 1 1\n", "251 NODES, THE EDITOR HOLDS 250"},
      {square(kSquareNodes, "0\n1 0\n3 251 1\n"), "251 ELEMENTS, THE EDITOR HOLDS 250"},
      {square(kSquareNodes, "0\n1 0\n3 1 11\n"), "11 MATERIAL SETS, THE EDITOR HOLDS 10"},
      {square("1 1 1 1 0 0 0 0\n2 0 1 1 1 0 0 0\n3 0 0 1 1 1 0.5 0\n4 0 0 1 0 1 0 0\n",
              "0\n1 0\n" + kSquareGroup),
       "NODE 3 HAS Z = 5.00000E-01, THE EDITOR'S MODELS ARE PLANE"},
      {square("1 1 1 1 0 0 0 0\n2 0 1 1 1 0 0 0\n3 0 0 1 1 1E39 0 0\n4 0 0 1 0 1 0 0\n",
              "0\n1 0\n" + kSquareGroup),
       "NODE 3 LIES BEYOND 1.00000E+38, WHICH THE MODEL FILE CANNOT HOLD"},
      {square(kSquareNodes, "0\n1 2\n3 1 1.5E308\n3 1 1.5E308\n" + kSquareGroup),
       "THE LOADS ON NODE 3 ADD UP BEYOND THE RANGE OF A REAL"},
      {square(kSquareNodes, "1\n2 30\n1 0\n" + kSquareGroup),
       "ROLLER NODE 2 IS ALSO FIXED IN X OR Y"},
      {square(kSquareNodes, "2\n3 30\n3 40\n1 0\n" + kSquareGroup),
       "NODE 3 HAS TWO INCLINED RECORDS"},
      {"T\n4 1 1\n" + beamNodes + "1\n3 30\n1 0\n2 3 1\n1 1 1 1 1\n1 1 2 1 1\n3 3 4 1 0\n",
       "ROLLER NODE 3 OF A BEAM HAS ITS ROTATION FIXED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const AnalysisImport result = import(c.text);
    EXPECT_EQ(result.outcome, Outcome::kRefused);
    EXPECT_EQ(result.problem, std::string("M.ANA NOT IMPORTED: ") + c.reason);
    EXPECT_EQ(result.model, nullptr);
  }
  // The beam's roller with its rotation free is what the editor holds.
  const std::string freeRoller =
      "T\n4 1 1\n" + beamNodes + "1\n4 30\n1 0\n2 3 1\n1 1 1 1 1\n1 1 2 1 1\n3 3 4 1 0\n";
  EXPECT_EQ(import(freeRoller).outcome, Outcome::kImported);
}

TEST(AnalysisImport, OneMessageCountsEveryKindOfAdjustment) {
  const AnalysisImport result = import("TITLE: " + std::string(70, 'A') + "\n" +
                                       "4 1 3\n"
                                       "1 1 1 0 0 0 0 0\n"  // free Z
                                       "2 0 1 1 1 0 0 0\n"
                                       "3 0 0 0 1 1 0 0\n"  // free Z
                                       "4 0 0 1 0 1 0 0\n"
                                       "2\n"
                                       "3 30.004\n"  // not on the 0.01 degree grid
                                       "4 -12.5\n"
                                       "1 5\n"
                                       "1 1 7\n"  // on a fixed direction
                                       "2 2 8\n"  // on a fixed direction
                                       "3 3 9\n"  // a Z load in a plane model
                                       "3 2 -10\n"
                                       "4 1 2\n"
                                       "2 0\n"
                                       "3 0\n" +
                                       kSquareGroup);
  ASSERT_EQ(result.outcome, Outcome::kImported) << result.problem;
  EXPECT_EQ(result.notes,
            (std::vector<std::string>{
                "THE FIRST OF 3 LOAD CASES EDITED, THE OTHERS CARRIED AS THEY ARE",
                "ADJUSTED: TITLE CUT TO 70 CHARACTERS, 1 ROLLER ANGLE(S) ROUNDED TO 0.01 DEG, 2 "
                "LOAD(S) ON FIXED DIRECTIONS DROPPED, 2 FREE Z CODE(S) DROPPED, 1 Z LOAD(S) "
                "DROPPED"}));
  const ModelStore& m = *result.model;
  EXPECT_EQ(m.Title, "TITLE: " + std::string(63, 'A'));
  EXPECT_EQ(m.RestraintCode[3], -12000);
  EXPECT_EQ(m.RestraintCode[4], InclinedRestraintCode(-12.5));
  EXPECT_DOUBLE_EQ(m.NodeForce[3].y, -10.0);
  EXPECT_DOUBLE_EQ(m.NodeForce[3].z, 0.0);
  EXPECT_DOUBLE_EQ(m.NodeForce[1].x + m.NodeForce[2].y, 0.0);
  EXPECT_DOUBLE_EQ(m.NodeForce[4].x, 2.0);
}

TEST(AnalysisImport, BadInputGivesKovasFactsAndNoModel) {
  const struct {
    std::string text;
    const char* problem;
  } cases[] = {
      {square("1 1 1 1 0 0 0 0\n2 0 1 1 1 0 0 0\n3 0 0 1 1 X 0 0\n", ""),
       "INPUT ERROR - FILE M.ANA, LINE 5, NODE RECORD: \"X\" IS NOT A NUMBER"},
      {square(kSquareNodes, "0\n"),
       "INPUT ERROR - FILE M.ANA, LINE 8, LOAD CASE RECORD: END OF FILE"},
      {square(kSquareNodes, "1\n3 95\n"),
       "INPUT ERROR - FILE M.ANA, LINE 8, INCLINED RECORD: ERROR 11 - INCLINED BOUNDARY ANGLE "
       "MUST BE BETWEEN -89.99 AND +89.99 DEGR"},
      {square(kSquareNodes, "0\n1 1\n9 1 1\n"),
       "INPUT ERROR - FILE M.ANA, LINE 9, LOAD RECORD: NODE 9 IS NOT BETWEEN 1 AND 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    const AnalysisImport result = import(c.text);
    EXPECT_EQ(result.outcome, Outcome::kUnreadable);
    EXPECT_EQ(result.problem, c.problem);
    EXPECT_EQ(result.model, nullptr);
  }
}

}  // namespace
}  // namespace kova::input
