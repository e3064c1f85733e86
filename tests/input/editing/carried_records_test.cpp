// The carried load cases and sections through the editor: taken from an imported file, written
// back by the export in their place, and kept in step with the edits that delete, renumber or
// change what they name.
#include "input/editing/carried_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "input/editing/analysis_import.h"
#include "input/editing/export.h"
#include "input/editing/model_edits.h"

namespace kova::input {
namespace {

// A beam of three members along X (nodes 1 to 4, 4 m each), fixed at node 1, on rollers at
// nodes 3 and 4, with cases 7 (edited), 8 and 9 and a record of every section.
const std::string kBeamSections =
    "** comments stay\n"
    "*RELEASES\n1 2 0 1\n1,3,1,0\n"
    "*SPRINGS\n2 1 100\n4 3 50\n"
    "*SUPPORT DISPLACEMENTS\n9 3 2 -0.01\n"
    "*MEMBER LOADS\n7 1 1 1 2 -10\n8 1 3 3 4 -2 4\n9 1 2 2 4 -1 -2 1 3\n"
    "*TEMPERATURE\n9 1 3 1E-5 10 0 0\n"
    "*GRAVITY\n7 1 7.85 0 -9.81\n"
    "*COMBINATIONS\n1 2 7 1.35 8 1.5\n";

// The second line counts 4 nodes and 3 load cases. A node line gives its number, the fixed flags
// in X, Y and Z, then the coordinates. Each case opens with its number and load count, so "8 2" is
// followed by two loads of node, direction and value. "2 3 1" opens the beam elements, three of
// them with one material. This constant must stay below kBeamSections, because globals in one
// source file are initialised in the order they are defined.
const std::string kBeam =
    "TITLE: CARRIED\n"
    "4 1 3\n"
    "1 1 1 1 0 0 0 0\n"
    "2 0 0 0 4 0 0 0\n"
    "3 0 1 0 8 0 0 0\n"
    "4 0 1 0 12 0 0 0\n"
    "0\n"
    "7 1\n2 2 -5\n"
    "8 2\n2 1 1.5\n4 1 2.5\n"
    "9 0\n"
    "2 3 1\n"
    "1 2E8 0.01 1E-4 0.1\n"
    "1 1 2 1 0\n2 2 3 1 0\n3 3 4 1 0\n" +
    kBeamSections;

AnalysisImport importText(const std::string& text) {
  std::istringstream in(text);
  return ImportAnalysis(in, "BEAM.ANA", ModelStore{});
}

// A failed import is reported with EXPECT, since ASSERT returns without a value and cannot stand
// in a function that returns a model.
ModelStore beam() {
  AnalysisImport imported = importText(kBeam);
  EXPECT_EQ(imported.outcome, AnalysisImport::Outcome::kImported) << imported.problem;
  return *imported.model;
}

TEST(CarriedRecords, AnImportKeepsEveryCaseAndSectionAndTheExportPutsThemBack) {
  const AnalysisImport imported = importText(kBeam);
  ASSERT_EQ(imported.outcome, AnalysisImport::Outcome::kImported) << imported.problem;
  const ModelStore& m = *imported.model;
  EXPECT_EQ(imported.notes, (std::vector<std::string>{
                                "THE FIRST OF 3 LOAD CASES EDITED, THE OTHERS CARRIED AS THEY ARE",
                                "THE SECTIONS BEHIND THE ELEMENTS CARRIED AS THEY ARE"}));
  EXPECT_EQ(m.Carried.editedCase, 7);
  ASSERT_EQ(m.Carried.cases.size(), 2u);
  EXPECT_EQ(m.Carried.cases[0].number, 8);
  EXPECT_EQ(m.Carried.cases[0].loads.size(), 2u);
  // Case 9 has no nodal loads, yet it must be kept: a settlement, a member load and a temperature
  // record name it.
  EXPECT_EQ(m.Carried.cases[1].number, 9);
  EXPECT_EQ(m.Carried.sections, kBeamSections);
  // The edited case's load goes into the editor's own force table, so it is not part of the
  // carried count below.
  EXPECT_EQ(m.NodeForce[2].y, -5);
  // Two nodal loads of case 8 plus eleven section records: 2 releases, 2 springs, 1 settlement, 3
  // member loads, 1 temperature, 1 gravity and 1 combination. Headings and comment lines do not
  // count.
  EXPECT_EQ(CarriedRecordCount(m), 13);

  const std::string text = ExportAnalysis(m).text;
  // The third number is the case count: the edited case plus the two carried ones.
  EXPECT_NE(text.find("    4    1    3    1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    7    1\n    2    2  -5.00000E+00\n8 2\n2 1 1.5\n4 1 2.5\n9 0\n"
                      "    2    3    1\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.substr(text.size() - kBeamSections.size()), kBeamSections);
  // The exported file imports to the same carried records.
  const AnalysisImport again = importText(text);
  ASSERT_EQ(again.outcome, AnalysisImport::Outcome::kImported) << again.problem;
  EXPECT_TRUE(again.model->Carried == m.Carried);
}

// Its model file is then the one the editor has always written.
TEST(CarriedRecords, AFileWithOneCaseNumbered1AndNoSectionsCarriesNothing) {
  // The first "2 3 1" followed by a line end is the element header; the element line "2 2 3 1 0"
  // does not match. Joining the text before "8 2" to the text from here removes cases 8 and 9.
  const std::size_t group = kBeam.find("2 3 1\n");
  std::string oneCase =
      kBeam.substr(0, kBeam.find("8 2\n")) + kBeam.substr(group, kBeam.find("** comments") - group);
  // The case count has to follow the removed cases, and the remaining case 7 becomes 1, as the
  // kept number 7 would itself be something to carry.
  oneCase.replace(oneCase.find("4 1 3\n"), 6, "4 1 1\n");
  oneCase.replace(oneCase.find("7 1\n"), 4, "1 1\n");
  const AnalysisImport imported = importText(oneCase);
  ASSERT_EQ(imported.outcome, AnalysisImport::Outcome::kImported) << imported.problem;
  EXPECT_TRUE(imported.model->Carried.Empty()) << imported.model->Carried.sections;
  EXPECT_TRUE(imported.notes.empty());
}

TEST(CarriedRecords, RecordsThatDoNotFitTheImportedModelAreDroppedAndCounted) {
  std::string text = kBeam;
  text +=
      "*SPRINGS\n1 1 5\n"              // a spring on a fixed direction
      "*MEMBER LOADS\n7 1 4 1 2 -1\n"  // element 4 does not exist
      "5 1 1 1 2 -1\n"                 // no case 5
      "7 1 1 3 2 -1 4.000001\n"        // beyond the member's end
      "7 1 1 3 2 -1 4.0000000001\n"    // within the tolerance
      "*COMBINATIONS\n2 1 6 1\n";      // no case 6
  const AnalysisImport imported = importText(text);
  ASSERT_EQ(imported.outcome, AnalysisImport::Outcome::kImported) << imported.problem;
  EXPECT_EQ(imported.notes.back(),
            "ADJUSTED: 5 SECTION OR LOAD RECORD(S) THAT DO NOT FIT THE MODEL DROPPED");
  // Records are dropped singly: the emptied headings stay, the second sections are not merged into
  // the first, and the surviving load keeps its position digit for digit.
  EXPECT_EQ(imported.model->Carried.sections,
            kBeamSections + "*SPRINGS\n*MEMBER LOADS\n7 1 1 3 2 -1 4.0000000001\n*COMBINATIONS\n");
}

TEST(CarriedRecords, SectionsBeyondWhatTheModelFileHoldsAreRefused) {
  // Comment lines are carried text too, so 64-character comments alone push the sections past the
  // limit without adding a record.
  std::string comments;
  while (comments.size() <= kMaxCarriedText) comments += "** " + std::string(60, 'C') + "\n";
  const AnalysisImport imported = importText(kBeam + comments);
  EXPECT_EQ(imported.outcome, AnalysisImport::Outcome::kRefused);
  EXPECT_EQ(imported.problem.find("BEAM.ANA NOT IMPORTED: ITS LOAD CASES BEHIND THE FIRST AND ITS "
                                  "SECTIONS TAKE "),
            0u)
      << imported.problem;
}

// The sections left after an edit: the records of kBeamSections that remain, in order.
struct EditCase {
  const char* what;
  std::function<void(ModelStore&)> edit;
  // The number of records lost over the edit and the fit together, nodal loads of carried cases
  // included.
  int dropped;
  // Left empty where only the count is checked.
  std::string sections;
};

TEST(CarriedRecords, EditsDropWhatNoLongerFitsAndRenumberWhatMovesDown) {
  // Where a row gives only a count, it follows from kBeam. Moving node 4 to X = 11.5 leaves
  // element 3 3.5 long, short of its point load at 4. The truss loses 2 releases, 3 member loads
  // and the rotational spring on node 4, which makes 6.
  const EditCase cases[] = {
      {"element 1 deleted: its records go, the others move down",
       [](ModelStore& m) { DeleteElement(m, 1); }, 1,
       "** comments stay\n*RELEASES\n1 1 0 1\n1 2 1 0\n*SPRINGS\n2 1 100\n4 3 50\n"
       "*SUPPORT DISPLACEMENTS\n9 3 2 -0.01\n"
       "*MEMBER LOADS\n8 1 2 3 4 -2 4\n9 1 1 2 4 -1 -2 1 3\n*TEMPERATURE\n9 1 2 1E-5 10 0 0\n"
       "*GRAVITY\n7 1 7.85 0 -9.81\n*COMBINATIONS\n1 2 7 1.35 8 1.5\n"},
      {"element 3 deleted", [](ModelStore& m) { DeleteElement(m, 3); }, 4,
       "** comments stay\n*RELEASES\n1 2 0 1\n*SPRINGS\n2 1 100\n"
       "*SUPPORT DISPLACEMENTS\n9 3 2 -0.01\n"
       "*MEMBER LOADS\n7 1 1 1 2 -10\n9 1 2 2 4 -1 -2 1 3\n*TEMPERATURE\n"
       "*GRAVITY\n7 1 7.85 0 -9.81\n*COMBINATIONS\n1 2 7 1.35 8 1.5\n"},
      {"node 2 deleted: its spring, its case load and its two elements' records go",
       [](ModelStore& m) { DeleteNode(m, 2); }, 5,
       "** comments stay\n*RELEASES\n1 1 1 0\n*SPRINGS\n4 3 50\n"
       "*SUPPORT DISPLACEMENTS\n9 3 2 -0.01\n"
       "*MEMBER LOADS\n8 1 1 3 4 -2 4\n*TEMPERATURE\n9 1 1 1E-5 10 0 0\n"
       "*GRAVITY\n7 1 7.85 0 -9.81\n*COMBINATIONS\n1 2 7 1.35 8 1.5\n"},
      {"element 3 given other nodes",
       [](ModelStore& m) {
         // The same two nodes in reverse, so length and number stay. What refers to the element
         // still goes (hinge, member load, temperature), while the spring on node 4 stays.
         SetElementNodes(m, 3, {4, 3, 0, 0, 1});
       },
       3,
       "** comments stay\n*RELEASES\n1 2 0 1\n*SPRINGS\n2 1 100\n4 3 50\n"
       "*SUPPORT DISPLACEMENTS\n9 3 2 -0.01\n"
       "*MEMBER LOADS\n7 1 1 1 2 -10\n9 1 2 2 4 -1 -2 1 3\n*TEMPERATURE\n"
       "*GRAVITY\n7 1 7.85 0 -9.81\n*COMBINATIONS\n1 2 7 1.35 8 1.5\n"},
      {"node 2 fixed in X: its spring now stands on a fixed direction",
       [](ModelStore& m) { SetRestraint(m, 2, 1); }, 1, ""},
      {"node 3 freed in Y: its settlement stands on a free direction",
       [](ModelStore& m) { SetRestraint(m, 3, 0); }, 1, ""},
      {"node 4 moved nearer: the point load beyond element 3's new end",
       [](ModelStore& m) { MoveNodeTo(m, 4, 11.5, 0); }, 1, ""},
      {"node 3 on an inclined roller: its settlement cannot stand there",
       [](ModelStore& m) { SetRestraint(m, 3, InclinedRestraintCode(30)); }, 1, ""},
      {"a truss: no hinges, member loads or rotations",
       [](ModelStore& m) { SetElementType(m, ElementType::kTruss); }, 6, ""},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    ModelStore m = beam();
    const int before = CarriedRecordCount(m);
    c.edit(m);
    FitCarriedRecords(m);
    // Counting from before the edit gives the same result whether the edit or the fit removes a
    // record.
    EXPECT_EQ(before - CarriedRecordCount(m), c.dropped) << m.Carried.sections;
    // A second fit must find nothing left to drop.
    EXPECT_EQ(FitCarriedRecords(m), 0);
    if (!c.sections.empty()) {
      EXPECT_EQ(m.Carried.sections, c.sections);
    }
  }
}

TEST(CarriedRecords, AMomentWhereOnlyReleasedEndsMeetIsDropped) {
  // Node 3: element 2 hinged at J, element 3 at I, its rotation free; node 2 holds one rigid end.
  ModelStore m = beam();
  // Both moments go into case 8, node 3 first, so a last load on node 2 shows that the right one
  // was dropped.
  m.Carried.cases[0].loads.push_back({3, 3, 2.0});
  m.Carried.cases[0].loads.push_back({2, 3, 2.0});
  EXPECT_EQ(FitCarriedRecords(m), 1);
  EXPECT_EQ(m.Carried.cases[0].loads.back().node, 2);
  // A spring in Z holds the rotation: the moment stays.
  m.Carried.cases[0].loads.push_back({3, 3, 2.0});
  // This spring stands in a second *SPRINGS section at the very end, so the fit has to take in all
  // the sections before it judges a moment.
  m.Carried.sections += "*SPRINGS\n3 3 10\n";
  EXPECT_EQ(FitCarriedRecords(m), 0);
}

TEST(CarriedRecords, TheExportWritesOnlyWhatFitsAndLeavesTheModelAsItIs) {
  ModelStore m = beam();
  // Set directly rather than through SetRestraint, so the misfit is still in the model when the
  // export runs.
  m.RestraintCode[2] = 1;  // the spring on node 2 no longer fits
  const std::string text = ExportAnalysis(m).text;
  EXPECT_EQ(text.find("2 1 100\n"), std::string::npos);
  EXPECT_NE(text.find("*SPRINGS\n4 3 50\n"), std::string::npos);
  EXPECT_EQ(m.Carried.sections, kBeamSections);
}

// Gravity and combination records name cases but no node or element of the old model, so they
// outlive it. The carried cases stay as well, emptied of loads, which keeps case 8 there for the
// combination.
TEST(CarriedRecords, AMeshLeavesNoRecordOnANodeOrAnElement) {
  ModelStore m = beam();
  CarriedMeshReplaced(m);
  EXPECT_EQ(m.Carried.sections,
            "** comments stay\n*RELEASES\n*SPRINGS\n*SUPPORT DISPLACEMENTS\n*MEMBER LOADS\n"
            "*TEMPERATURE\n*GRAVITY\n7 1 7.85 0 -9.81\n*COMBINATIONS\n1 2 7 1.35 8 1.5\n");
  EXPECT_TRUE(m.Carried.cases[0].loads.empty());
}

}  // namespace
}  // namespace kova::input
