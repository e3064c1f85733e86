// The analysis file export: hand-checked texts for each element type and the export's rules.
#include "input/editing/export.h"

#include <gtest/gtest.h>

#include "input/editing/edge_list.h"
#include "input/editing/model_edits.h"
#include "tests/input/sample_models.h"

namespace kova::input {
namespace {

using namespace testing;

TEST(Export, TrussModel) {
  ModelStore m = TwoBarTruss();
  const AnalysisExport e = ExportAnalysis(m);
  ASSERT_TRUE(e.complete());
  EXPECT_EQ(e.text,
            "TITLE: \n"
            "    3    1    1    1\n"
            "    1  1  1  1   0.00000E+00   0.00000E+00   0.00000E+00    0\n"
            "    2  0  0  1   4.00000E+00   3.00000E+00   0.00000E+00    0\n"
            "    3  1  1  1   8.00000E+00   0.00000E+00   0.00000E+00    0\n"
            "    0\n"
            "    1    1\n"
            "    2    2  -1.00000E+02\n"
            "    1    2    1\n"
            "    1   2.00000E+05   1.00000E+01\n"
            "    1    1    2    1    0\n"
            "    2    2    3    1    0\n");
}

TEST(Export, BeamModelWritesRotationCodesAndMoments) {
  ModelStore m = ThreeNodeBeam();  // node 2's rotation fixed only
  m.NodeForce[2] = {10, 0, -3};
  m.NodeForce[3] = {0, -5, 0};
  const AnalysisExport e = ExportAnalysis(m);
  EXPECT_EQ(e.text,
            "TITLE: BEAM\n"
            "    3    1    1    1\n"
            "    1  1  1  1   0.00000E+00   0.00000E+00   0.00000E+00    0\n"
            "    2  0  0  1   5.00000E+00   0.00000E+00   0.00000E+00    0\n"
            "    3  0  0  0   1.00000E+01   0.00000E+00   0.00000E+00    0\n"
            "    0\n"
            "    1    3\n"
            "    2    1   1.00000E+01\n"
            "    2    3  -3.00000E+00\n"
            "    3    2  -5.00000E+00\n"
            "    2    2    1\n"
            "    1   2.00000E+05   1.00000E-02   1.00000E-04   5.00000E-02\n"
            "    1    1    2    1    0\n"
            "    2    2    3    1    0\n");
}

// A square and a triangle: node 2 on a roller inclined at 30 degrees, a pressure share in FX at
// node 3, a force plus a pressure share at node 5, material set 2 never entered.
ModelStore plate(ElementType type) {
  ModelStore m;
  m.Title = "TITLE: PLATE";
  m.ElementType = type;
  AddNode(m, 1, 0, 0);
  AddNode(m, 2, 1, 0);
  AddNode(m, 3, 1, 1);
  AddNode(m, 4, 0, 1);
  AddNode(m, 5, 2, 0.5);
  AddElement(m, 1, 2, 3, 4, 1);
  AddElement(m, 2, 5, 3, 3, 2);
  SetMaterial(m, 1, 3.0e7, 0.3);
  m.MaterialCount = 2;
  m.RestraintCode[1] = 3;
  m.RestraintCode[2] = InclinedRestraintCode(30.0);
  m.RestraintCode[4] = 1;
  m.PressureForce[3] = {2.5, 0, 0};
  m.NodeForce[5] = {0, -4, 0};
  m.PressureForce[5] = {0, 1, 0};
  return m;
}

std::string plateText(const std::string& groupHeader) {
  return "TITLE: PLATE\n"
         "    5    1    1    1\n"
         "    1  1  1  1   0.00000E+00   0.00000E+00   0.00000E+00    0\n"
         "    2  0  0  1   1.00000E+00   0.00000E+00   0.00000E+00    0\n"
         "    3  0  0  1   1.00000E+00   1.00000E+00   0.00000E+00    0\n"
         "    4  1  0  1   0.00000E+00   1.00000E+00   0.00000E+00    0\n"
         "    5  0  0  1   2.00000E+00   5.00000E-01   0.00000E+00    0\n"
         "    1\n"
         "    2   3.00000E+01\n"
         "    1    2\n"
         "    3    1   2.50000E+00\n"
         "    5    2  -3.00000E+00\n" +
         groupHeader +
         "    1   3.00000E+07   3.00000E-01\n"
         "    2   0.00000E+00   0.00000E+00\n"
         "    1    1    2    3    4    1    0\n"
         "    2    2    5    3    3    2    0\n";
}

TEST(Export, TwoDimensionalModelsOfEachType) {
  const struct {
    ElementType type;
    const char* header;
  } cases[] = {{ElementType::kPlaneStress, "    3    2    2\n"},
               {ElementType::kPlaneStrain, "    4    2    2\n"},
               {ElementType::kAxisymmetric, "    5    2    2\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(CodeOf(c.type));
    ModelStore m = plate(c.type);
    EXPECT_EQ(ExportAnalysis(m).text, plateText(c.header));
  }
}

TEST(Export, RestraintCodesMapToBoundaryCodes) {
  // code, then the X, Y, Z codes for a beam model and for a truss model. A beam's inclined
  // roller leaves the rotation free; in a truss Z is no freedom and stays fixed.
  const struct {
    int code;
    const char* beam;
    const char* other;
  } cases[] = {{0, "  0  0  0", "  0  0  1"},     {1, "  1  0  0", "  1  0  1"},
               {2, "  0  1  0", "  0  1  1"},     {3, "  1  1  0", "  1  1  1"},
               {4, "  0  0  1", "  0  0  1"},     {5, "  1  0  1", "  1  0  1"},
               {6, "  0  1  1", "  0  1  1"},     {7, "  1  1  1", "  1  1  1"},
               {-13500, "  0  0  0", "  0  0  1"}};
  for (const auto& c : cases) {
    for (ElementType type : {ElementType::kBeam, ElementType::kTruss}) {
      SCOPED_TRACE(std::to_string(c.code) + " type " + std::to_string(CodeOf(type)));
      ModelStore m;
      m.ElementType = type;
      AddNode(m, 1, 0, 0);
      AddNode(m, 2, 1, 0);
      AddElement(m, 1, 2);
      SetMaterial(m, 1, 1, 1);
      m.RestraintCode[1] = c.code;
      const std::string text = ExportAnalysis(m).text;
      const std::size_t line = text.find("\n    1 ");
      ASSERT_NE(line, std::string::npos);
      EXPECT_EQ(text.substr(line + 6, 9), type == ElementType::kBeam ? c.beam : c.other);
    }
  }
}

// A node that no element uses is written fixed and unloaded; the model itself is not changed.
TEST(Export, UnusedNodeIsWrittenFixedAndUnloadedAndTheModelKept) {
  ModelStore m;
  m.ElementType = ElementType::kTruss;
  for (int n = 1; n <= 5; ++n) AddNode(m, n, n, 0);
  AddElement(m, 1, 2);
  AddElement(m, 2, 4);
  AddElement(m, 4, 5);
  SetMaterial(m, 1, 1, 1);
  m.NodeForce[3] = {1, 2, 0};
  m.NodeForce[5] = {0, 9, 0};
  m.RestraintCode[3] = 2;
  const ModelStore before = m;
  const AnalysisExport e = ExportAnalysis(m);
  EXPECT_NE(e.text.find("    3  1  1  1   3.00000E+00"), std::string::npos);
  EXPECT_NE(e.text.find("\n    1    1\n    5    2   9.00000E+00\n"), std::string::npos);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(m.NodeDefined[n], before.NodeDefined[n]) << n;
    EXPECT_EQ(m.RestraintCode[n], before.RestraintCode[n]) << n;
  }
}

// Two squares side by side with a pressure of 10 on the bottom side of each; the right square
// is then deleted, which leaves the edge list stale.
TEST(Export, APressureWhoseSideIsGoneLeavesNoForceInTheFile) {
  ModelStore m;
  AddTwoSquares(m);
  SetMaterial(m, 1, 1000, 0.25);
  m.RestraintCode[1] = 3;
  m.RestraintCode[4] = 1;
  ASSERT_FALSE(RebuildEdgeList(m).refused);
  const auto edge = [&](int a, int b) {
    for (int k = 1; k <= m.EdgeCount; ++k) {
      if (m.Edges[k].Node1 == a && m.Edges[k].Node2 == b) return k;
    }
    return 0;
  };
  ASSERT_TRUE(ApplyEdgePressure(m, edge(1, 2), 10));
  ASSERT_TRUE(ApplyEdgePressure(m, edge(2, 3), 10));
  ASSERT_EQ(m.PressureForce[2].y, 10);

  DeleteElement(m, 2);
  const ModelStore before = m;
  const AnalysisExport e = ExportAnalysis(m);
  ASSERT_TRUE(e.complete());
  // Only the left square's side still carries its pressure: 5 at nodes 1 and 2.
  EXPECT_NE(e.text.find("    1    2\n    1    2   5.00000E+00\n    2    2   5.00000E+00\n"),
            std::string::npos)
      << e.text;
  // The editor keeps its stale list until the next pressure command rebuilds it.
  EXPECT_TRUE(m.EdgesStale);
  EXPECT_EQ(m.PressureForce[2].y, before.PressureForce[2].y);
  EXPECT_EQ(m.EdgeCount, before.EdgeCount);
}

// A 12 x 12 checkerboard of unit squares on 13 x 13 nodes: its 72 squares meet only at corners,
// so every side is free. The lower left square had a pressure of 10 on its bottom side and on
// its right side when the edge list was built; then the rest of the board and the square to its
// right came in. That square takes the right side away, and with 286 free sides the edge list
// cannot be built again: the export finds the free sides itself and writes the bottom side's
// pressure alone, 5 up at each of its nodes, and nothing of the right side's -5 in X.
TEST(Export, BeyondTheEdgeListOnlyPressuresOnFreeSidesAreWritten) {
  ModelStore m;
  m.ElementType = ElementType::kPlaneStress;
  SetMaterial(m, 1, 1000, 0.25);
  const auto n = [](int i, int j) { return j * 13 + i + 1; };
  for (int j = 0; j < 13; ++j) {
    for (int i = 0; i < 13; ++i) AddNode(m, n(i, j), i, j);
  }
  const auto square = [&](int i, int j) {
    AddElement(m, n(i, j), n(i + 1, j), n(i + 1, j + 1), n(i, j + 1));
  };
  square(0, 0);
  ASSERT_FALSE(RebuildEdgeList(m).refused);
  ASSERT_EQ(m.EdgeCount, 4);
  ASSERT_TRUE(ApplyEdgePressure(m, 1, 10));  // (1, 2): the bottom side
  ASSERT_TRUE(ApplyEdgePressure(m, 2, 10));  // (2, 15): the right side
  for (int j = 0; j < 12; ++j) {
    for (int i = 0; i < 12; ++i) {
      if ((i + j) % 2 == 0 && (i > 0 || j > 0)) square(i, j);
    }
  }
  square(1, 0);
  ASSERT_TRUE(m.EdgesStale);
  ASSERT_EQ(FreeSides(m).size(), 286u);
  ModelStore rebuilt = m;
  ASSERT_TRUE(RebuildEdgeList(rebuilt).refused);
  const AnalysisExport e = ExportAnalysis(m);
  ASSERT_TRUE(e.complete());
  EXPECT_NE(e.text.find("\n    1    2\n    1    2   5.00000E+00\n    2    2   5.00000E+00\n"),
            std::string::npos)
      << e.text.substr(0, 200);
}

TEST(Export, GapsInTheNodeNumbersAreWrittenAsFixedNodes) {
  ModelStore m;
  m.ElementType = ElementType::kTruss;
  AddNode(m, 1, 0, 0);
  AddNode(m, 4, 3, 0);
  AddElement(m, 1, 4);
  SetMaterial(m, 1, 1, 1);
  const std::string text = ExportAnalysis(m).text;
  EXPECT_NE(text.find("    2  1  1  1   0.00000E+00   0.00000E+00"), std::string::npos);
  EXPECT_EQ(m.RestraintCode[2], 0);
  EXPECT_FALSE(m.NodeDefined[2]);
}

TEST(Export, InclinedRollerAtThirtyDegrees) {
  EXPECT_EQ(InclinedRestraintCode(30.0), -12000);
  EXPECT_EQ(InclinedRestraintCode(45.0), -13500);
  EXPECT_EQ(InclinedRestraintCode(-89.99), -1);
  EXPECT_EQ(InclinedRestraintCode(89.99), -17999);
  ModelStore m = plate(ElementType::kPlaneStress);
  const std::string text = ExportAnalysis(m).text;
  EXPECT_NE(text.find("    2  0  0  1   1.00000E+00"), std::string::npos);
  EXPECT_NE(text.find("\n    1\n    2   3.00000E+01\n"), std::string::npos);
}

TEST(Export, IncompleteModelsListWhatIsMissingAndChangeNothing) {
  ModelStore empty;
  AnalysisExport e = ExportAnalysis(empty);
  EXPECT_EQ(e.missing,
            (std::vector<std::string>{kNoNodesDefined, kNoElementsDefined, kNoMaterialsDefined}));
  EXPECT_TRUE(e.text.empty());

  ModelStore noElements;
  AddNode(noElements, 1, 0, 0);
  SetMaterial(noElements, 1, 1, 1);
  e = ExportAnalysis(noElements);
  EXPECT_EQ(e.missing, std::vector<std::string>{kNoElementsDefined});
  EXPECT_TRUE(noElements.NodeDefined[1]);
  EXPECT_EQ(noElements.RestraintCode[1], 0);
  EXPECT_EQ(NotWrittenText("PLATE.ANA"), "Analysis file, PLATE.ANA, not written - Incomplete data");
}

}  // namespace
}  // namespace kova::input
