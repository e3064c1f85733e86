// Geometry edits without a screen: counters, capacities, Active flags, arcs rebuilt when their
// points move, and the model replaced by a mesh.
#include "input/editing/geometry_edits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/input/sample_models.h"

namespace kova::input {
namespace {

const double kPi = std::acos(-1.0);

// Points 1 (0,0), 2 (1,1), 3 (2,0) and the arc through them (centre point 4).
ModelStore upperHalfCircle() {
  ModelStore m;
  AddPoint(m, 0, 0);
  AddPoint(m, 1, 1);
  AddPoint(m, 2, 0);
  AddArc(m, 1, 2, 3);
  return m;
}

TEST(GeometryEdits, CapacitiesAndNumbersNeverReused) {
  ModelStore m;
  for (int k = 1; k <= kMaxPoints; ++k) ASSERT_EQ(AddPoint(m, k, 0), k);
  EXPECT_EQ(AddPoint(m, 0, 0), 0);
  EXPECT_EQ(m.NextPoint, 101);
  for (int k = 1; k <= kMaxLines; ++k) ASSERT_EQ(AddLine(m, k, k + 1), k);
  EXPECT_EQ(AddLine(m, 1, 2), 0);
  EXPECT_EQ(m.NextLine, 31);

  ModelStore a;
  AddPoint(a, 0, 0);
  AddPoint(a, 1, 1);
  DeletePoint(a, 2);
  EXPECT_EQ(AddPoint(a, 5, 5), 3);  // the deleted number 2 stays taken
  EXPECT_FALSE(PointExists(a, 2));
  EXPECT_EQ(a.Points[2].x, 1);  // its record keeps the coordinates
  AddLine(a, 1, 3);
  DeleteLine(a, 1);
  EXPECT_EQ(AddLine(a, 1, 3), 2);
  EXPECT_FALSE(LineExists(a, 1));
  EXPECT_TRUE(LineExists(a, 2));
}

TEST(GeometryEdits, ArcTableAndCentreCapacity) {
  ModelStore m;
  for (int k = 1; k <= 99; ++k) AddPoint(m, std::cos(k * 0.01), std::sin(k * 0.01));
  // With 99 points the centre is the 100th.
  const ArcEdit first = AddArc(m, 1, 2, 3);
  ASSERT_EQ(first.outcome, ArcOutcome::kBuilt);
  EXPECT_EQ(first.centre, 100);
  EXPECT_NEAR(m.Points[100].x, 0, 1e-6);
  EXPECT_NEAR(m.Points[100].y, 0, 1e-6);
  // With 100 points no centre is left: nothing is made.
  const ArcEdit second = AddArc(m, 4, 5, 6);
  EXPECT_EQ(second.outcome, ArcOutcome::kNoFreePoint);
  EXPECT_EQ(m.NextArc, 2);
  EXPECT_EQ(m.NextPoint, 101);
  EXPECT_EQ(m.Arcs[2].Active, 0);

  ModelStore full;
  for (int k = 1; k <= 3; ++k) AddPoint(full, k, k * k);
  for (int k = 1; k <= kMaxArcs; ++k) ASSERT_EQ(AddArc(full, 1, 2, 3).outcome, ArcOutcome::kBuilt);
  EXPECT_EQ(AddArc(full, 1, 2, 3).outcome, ArcOutcome::kTableFull);
  EXPECT_EQ(full.NextArc, 21);
  EXPECT_EQ(full.NextPoint, 24);  // three points and twenty centres
}

TEST(GeometryEdits, StraightPointsMakeNothing) {
  ModelStore m;
  AddPoint(m, 0, 0);
  AddPoint(m, 1, 1);
  AddPoint(m, 2, 2);
  EXPECT_EQ(AddArc(m, 1, 2, 3).outcome, ArcOutcome::kStraight);
  EXPECT_EQ(m.NextArc, 1);
  EXPECT_EQ(m.NextPoint, 4);  // no centre point either
}

// Points so nearly on one line that the centre comes out beyond the coordinates a model can
// hold, or not a number at all, count as lying on a straight line.
TEST(GeometryEdits, ACentreOutOfReachCountsAsAStraightLine) {
  const struct {
    const char* name;
    double x1, x2, y2, x3, y3;
  } cases[] = {
      {"centre at -5E299, radius infinite", 0, 1, 1e-300, 2, 0},
      {"centre beyond 1E38", 0, 1e33, 1e33, 2e33, 2e33 + 2e27},
      {"no number at all", 1e10, 1e10 + 1, 1e-300, 1e10 + 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelStore m;
    AddPoint(m, c.x1, 0);
    AddPoint(m, c.x2, c.y2);
    AddPoint(m, c.x3, c.y3);
    EXPECT_EQ(AddArc(m, 1, 2, 3).outcome, ArcOutcome::kStraight);
    EXPECT_EQ(m.NextArc, 1);
    EXPECT_EQ(m.NextPoint, 4);
  }
  // An arc whose point is moved there is deleted as on a straight line.
  ModelStore moved = upperHalfCircle();
  const std::vector<ArcEdit> edits = MovePoint(moved, 2, 1, 1e-300);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].outcome, ArcOutcome::kStraight);
  EXPECT_FALSE(ArcExists(moved, 1));
  EXPECT_EQ(moved.NextPoint, 5);
}

TEST(GeometryEdits, DeletingAPointDeletesWhatUsesIt) {
  // Each of the arc's four points, its centre 4 included, deletes it; the line 1-3 goes with
  // its own two points only.
  const struct {
    int point;
    bool lineStays;
  } cases[] = {{4, true}, {2, true}, {1, false}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point);
    ModelStore m = upperHalfCircle();
    AddLine(m, 1, 3);
    DeletePoint(m, c.point);
    EXPECT_FALSE(ArcExists(m, 1));
    EXPECT_EQ(LineExists(m, 1), c.lineStays);
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(PointExists(m, p), p != c.point);
  }
  // Deleting an arc keeps all its points, the centre included.
  ModelStore m = upperHalfCircle();
  DeleteArc(m, 1);
  for (int p = 1; p <= 4; ++p) EXPECT_TRUE(PointExists(m, p));
}

TEST(GeometryEdits, MovingAPointRebuildsItsArcsAndKeepsTheOldCentre) {
  ModelStore m = upperHalfCircle();
  AddPoint(m, 9, 9);  // point 5, used by no arc
  const std::vector<ArcEdit> edits = MovePoint(m, 2, 1, -1);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].outcome, ArcOutcome::kBuilt);
  EXPECT_EQ(m.Arcs[1].CenterPoint, 6);
  EXPECT_TRUE(PointExists(m, 4));  // the former centre, now an ordinary point
  EXPECT_NEAR(m.Points[6].x, 1, 1e-12);
  EXPECT_NEAR(m.Points[6].y, 0, 1e-12);
  EXPECT_NEAR(m.ArcGeom[1].angle, kPi, 1e-7);
  // Moving a point that no arc uses touches no arc.
  EXPECT_TRUE(MovePoint(m, 5, 3, 3).empty());
  // Moving the (new) centre point rebuilds the arc once more from its three points.
  EXPECT_EQ(MovePoint(m, 6, 7, 7).size(), 1u);
  EXPECT_EQ(m.Arcs[1].CenterPoint, 7);
  EXPECT_NEAR(m.Points[7].x, 1, 1e-12);
}

TEST(GeometryEdits, AnArcThatCanNoLongerBeBuiltIsDeleted) {
  ModelStore m = upperHalfCircle();
  const std::vector<ArcEdit> straight = MovePoint(m, 2, 1, 0);
  ASSERT_EQ(straight.size(), 1u);
  EXPECT_EQ(straight[0].outcome, ArcOutcome::kStraight);
  EXPECT_FALSE(ArcExists(m, 1));
  EXPECT_EQ(m.NextPoint, 5);

  ModelStore full = upperHalfCircle();
  while (AddPoint(full, 5, 5) != 0) {
  }
  const std::vector<ArcEdit> noPoint = MovePoint(full, 2, 1, -1);
  ASSERT_EQ(noPoint.size(), 1u);
  EXPECT_EQ(noPoint[0].outcome, ArcOutcome::kNoFreePoint);
  EXPECT_FALSE(ArcExists(full, 1));
}

TEST(GeometryEdits, ReversalSwapsEndsAndTheSignOfTheAngle) {
  ModelStore m = upperHalfCircle();
  AddLine(m, 1, 3);
  ReverseLine(m, 1);
  EXPECT_EQ(m.Lines[1].StartPoint, 3);
  EXPECT_EQ(m.Lines[1].EndPoint, 1);
  const double theta = m.ArcGeom[1].angle;
  ReverseArc(m, 1);
  EXPECT_EQ(m.Arcs[1].StartPoint, 3);
  EXPECT_EQ(m.Arcs[1].MidPoint, 2);
  EXPECT_EQ(m.Arcs[1].EndPoint, 1);
  EXPECT_EQ(m.Arcs[1].CenterPoint, 4);
  EXPECT_EQ(m.ArcGeom[1].angle, -theta);
}

TEST(GeometryEdits, TheMeshReplacesTheWholeFiniteElementModel) {
  ModelStore m = testing::EveryTable();
  MeshPreview mesh;
  mesh.nodeCount = 3;
  mesh.nodes[1] = {0, 0, 0};
  mesh.nodes[2] = {1, 0, 0};
  mesh.nodes[3] = {0, 1, 0};
  mesh.elementCount = 1;
  mesh.elements[1] = {1, 2, 3, 3, 2};
  ReplaceModelByMesh(m, mesh);
  EXPECT_EQ(m.MaxNode, 3);
  EXPECT_EQ(m.ElementCount, 1);
  EXPECT_EQ(m.Elements[1].NodeK, 3);
  EXPECT_EQ(m.Elements[1].Material, 2);
  EXPECT_TRUE(m.NodeDefined[3]);
  EXPECT_FALSE(m.NodeDefined[5]);
  EXPECT_EQ(m.NodeXY[5].y, 0);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(m.RestraintCode[n], 0);
    EXPECT_EQ(m.NodeForce[n].x, 0);
    EXPECT_EQ(m.NodeForce[n].y, 0);
    EXPECT_EQ(m.PressureForce[n].y, 0);
  }
  EXPECT_EQ(m.EdgeCount, 0);
  EXPECT_EQ(m.EdgePressure[1], 0);
  EXPECT_TRUE(m.EdgesStale);
  EXPECT_EQ(m.ForceScale, 1.0);
  // What the mesh does not own stays.
  EXPECT_EQ(m.ElementType, ElementType::kPlaneStress);
  EXPECT_EQ(m.MaterialCount, 2);
  EXPECT_EQ(m.Materials[2].E(), 2.1e5);
  EXPECT_EQ(m.NextPoint, 4);
  EXPECT_EQ(m.Lines[1].EndPoint, 2);
  EXPECT_EQ(m.Title, "TITLE: EVERY TABLE");
}

}  // namespace
}  // namespace kova::input
