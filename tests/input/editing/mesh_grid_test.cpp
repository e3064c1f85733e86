// The mesher's grid from numbers alone: placement and its refusals, interior marking, fill,
// smoothing and numbering.
#include "input/editing/mesh_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/input/geometry_checks.h"

namespace kova::input {
namespace {

const double kPi = std::acos(-1.0);

struct Segment {
  double x1, y1, x2, y2;
  int n, direction;
};

// Walks straight segments from cell (1, 1); every placement must be accepted.
MeshGrid walk(const std::vector<Segment>& segments) {
  MeshGrid grid;
  for (const Segment& s : segments) {
    EXPECT_EQ(PlaceCurve(grid, LineNodes(s.x1, s.y1, s.x2, s.y2, s.n), s.direction), kGridOk);
  }
  EXPECT_TRUE(grid.closed());
  FillInterior(grid);
  return grid;
}

double signedArea(const MeshPreview& p, const Element& e) {
  return testing::SignedArea(p.nodes, e);
}

TEST(MeshGrid, UnitSquareOfFourByFour) {
  MeshGrid grid =
      walk({{0, 0, 1, 0, 4, 1}, {1, 0, 1, 1, 4, 2}, {1, 1, 0, 1, 4, 3}, {0, 1, 0, 0, 4, 4}});
  for (int i = 1; i <= 5; ++i) {
    for (int j = 1; j <= 5; ++j) {
      const bool edge = i == 1 || i == 5 || j == 1 || j == 5;
      EXPECT_EQ(grid.Kind[i][j], edge ? kBoundaryNode : kInteriorNode) << i << "," << j;
      EXPECT_EQ(grid.X[i][j], (i - 1) / 4.0);
      EXPECT_EQ(grid.Y[i][j], (j - 1) / 4.0);
    }
  }
  const MeshGrid filled = grid;
  for (int s = 0; s < 3 * kSweepsPerRound; ++s) SmoothSweep(grid);
  EXPECT_EQ(grid.X, filled.X);  // a uniform grid solves the smoothing equations already
  EXPECT_EQ(grid.Y, filled.Y);

  MeshPreview p;
  ASSERT_EQ(NumberMesh(grid, 3, p), NumberingResult::kNumbered);
  ASSERT_EQ(p.nodeCount, 25);
  for (int k = 1; k <= 25; ++k) {  // row by row upward, left to right
    EXPECT_EQ(p.nodes[k].x, ((k - 1) % 5) / 4.0);
    EXPECT_EQ(p.nodes[k].y, ((k - 1) / 5) / 4.0);
  }
  ASSERT_EQ(p.elementCount, 16);
  EXPECT_EQ(p.elements[1].NodeI, 1);
  EXPECT_EQ(p.elements[1].NodeJ, 2);
  EXPECT_EQ(p.elements[1].NodeK, 7);
  EXPECT_EQ(p.elements[1].NodeL, 6);
  EXPECT_EQ(p.elements[16].NodeI, 19);
  for (int e = 1; e <= 16; ++e) {
    EXPECT_EQ(p.elements[e].Material, 3);
    EXPECT_DOUBLE_EQ(signedArea(p, p.elements[e]), 1.0 / 16);  // counter-clockwise
  }
}

TEST(MeshGrid, LShapeLeavesTheCellsOutsideEmpty) {
  MeshGrid grid = walk({{0, 0, 6, 0, 6, 1},
                        {6, 0, 6, 3, 3, 2},
                        {6, 3, 3, 3, 3, 3},
                        {3, 3, 3, 6, 3, 2},
                        {3, 6, 0, 6, 3, 3},
                        {0, 6, 0, 0, 6, 4}});
  for (int i = 5; i <= 7; ++i) {
    for (int j = 5; j <= 7; ++j) EXPECT_EQ(grid.Kind[i][j], kNoNode) << i << "," << j;
  }
  EXPECT_EQ(grid.Kind[3][4], kInteriorNode);
  EXPECT_EQ(grid.Kind[5][4], kBoundaryNode);
  EXPECT_EQ(grid.HiI[4], 7);
  EXPECT_EQ(grid.HiI[5], 4);
  EXPECT_EQ(grid.X[3][5], 2);
  EXPECT_EQ(grid.Y[3][5], 4);
  MeshPreview p;
  ASSERT_EQ(NumberMesh(grid, 1, p), NumberingResult::kNumbered);
  EXPECT_EQ(p.nodeCount, 4 * 7 + 3 * 4);
  EXPECT_EQ(p.elementCount, 27);
  double area = 0;
  for (int e = 1; e <= p.elementCount; ++e) area += signedArea(p, p.elements[e]);
  EXPECT_DOUBLE_EQ(area, 27);
  // The top row of the lower part runs across the whole L; the rows above it are three wide.
  EXPECT_EQ(p.nodes[22].x, 0);
  EXPECT_EQ(p.nodes[22].y, 3);
  EXPECT_EQ(p.nodes[29].x, 0);
  EXPECT_EQ(p.nodes[29].y, 4);
}

TEST(MeshGrid, RefusedPlacementsChangeNothing) {
  const struct {
    int n, direction;
    GridMessage message;
  } cases[] = {{1, 3, kINotPositive}, {1, 4, kJNotPositive}, {15, 1, kBeyondMaxI},
               {25, 2, kBeyondMaxJ},  {2, 0, kBadDirection}, {2, 5, kBadDirection}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n * 10 + c.direction);
    MeshGrid grid;
    const MeshGrid before = grid;
    EXPECT_EQ(PlaceCurve(grid, LineNodes(0, 0, 1, 1, c.n), c.direction), c.message);
    EXPECT_EQ(grid.Kind, before.Kind);
    EXPECT_EQ(grid.X, before.X);
    EXPECT_EQ(grid.HiI, before.HiI);
    EXPECT_EQ(grid.currentI, 1);
    EXPECT_EQ(grid.currentJ, 1);
  }
  // The largest placements that fit.
  MeshGrid grid;
  EXPECT_EQ(PlaceCurve(grid, LineNodes(0, 0, 1, 0, 14), 1), kGridOk);
  EXPECT_EQ(PlaceCurve(grid, LineNodes(1, 0, 1, 1, 24), 2), kGridOk);
  EXPECT_EQ(grid.currentI, 15);
  EXPECT_EQ(grid.currentJ, 25);
  EXPECT_EQ(grid.MaxJ, 25);
  EXPECT_EQ(PlaceCurve(grid, LineNodes(1, 1, 0, 1, 14), 3), kGridOk);
  EXPECT_EQ(PlaceCurve(grid, LineNodes(0, 1, 0, 0, 24), 4), kGridOk);
  EXPECT_TRUE(grid.closed());
}

TEST(MeshGrid, ArcNodesRunFromTheStartPointEitherWay) {
  // The quarter circle about the origin from (1,0) to (0,1), in three elements, and reversed.
  const CurveNodes forward = ArcNodes(1, 0, 0, 1, 0, 0, 1, kPi / 2, 3);
  EXPECT_EQ(forward.dx[1], 0);
  EXPECT_NEAR(1 + forward.dx[2], std::cos(kPi / 6), 1e-15);
  EXPECT_NEAR(forward.dy[3], std::sin(kPi / 3), 1e-15);
  const CurveNodes backward = ArcNodes(0, 1, 1, 0, 0, 0, 1, -kPi / 2, 3);
  EXPECT_NEAR(backward.dx[2], std::cos(kPi / 3), 1e-15);
  EXPECT_NEAR(1 + backward.dy[2], std::sin(kPi / 3), 1e-15);
  EXPECT_NEAR(1 + backward.dy[3], std::sin(kPi / 6), 1e-15);
  // Placed, the nodes run from the start cell; the end cell takes the end point itself.
  MeshGrid grid;
  ASSERT_EQ(PlaceCurve(grid, backward, 1), kGridOk);
  EXPECT_EQ(grid.X[1][1], 0);
  EXPECT_EQ(grid.Y[1][1], 1);
  EXPECT_NEAR(grid.X[3][1], std::cos(kPi / 6), 1e-15);
  EXPECT_EQ(grid.X[4][1], 1);
  EXPECT_EQ(grid.Y[4][1], 0);
}

TEST(MeshGrid, OneSmoothingSweepOfASkewedCell) {
  MeshGrid grid =
      walk({{0, 0, 2, 0, 2, 1}, {2, 0, 2, 2, 2, 2}, {2, 2, 0, 2, 2, 3}, {0, 2, 0, 0, 2, 4}});
  // Boundary neighbours of the one interior node (2, 2), which the fill put at (1, 1).
  grid.X[2][3] = 1.5;
  grid.Y[2][3] = 3;
  grid.X[3][3] = 2.5;
  grid.Y[3][3] = 2.5;
  ASSERT_EQ(grid.X[2][2], 1);
  ASSERT_EQ(grid.Y[2][2], 1);
  SmoothSweep(grid);
  // xI = 1, yI = 0, xJ = 0.25, yJ = 1.5: a = 1, b = 0.25, c = 2.3125; the diagonal sums are
  // -0.5 in X and in Y. X* = (2.5 + 4.625 - 0.0625) / 6.625, Y* = (3 + 4.625 - 0.0625) / 6.625.
  EXPECT_NEAR(grid.X[2][2], 1 + 1.5 * (7.0625 / 6.625 - 1), 1e-15);
  EXPECT_NEAR(grid.Y[2][2], 1 + 1.5 * (7.5625 / 6.625 - 1), 1e-15);
  EXPECT_EQ(grid.X[2][3], 1.5);  // boundary nodes never move
}

TEST(MeshGrid, CoincidentNeighboursLeaveANodeWhereItIs) {
  MeshGrid grid =
      walk({{0, 0, 0, 0, 2, 1}, {0, 0, 0, 0, 2, 2}, {0, 0, 0, 0, 2, 3}, {0, 0, 0, 0, 2, 4}});
  grid.X[2][2] = 0.5;
  SmoothSweep(grid);
  EXPECT_EQ(grid.X[2][2], 0.5);
}

TEST(MeshGrid, NodeLimitOfTheModel) {
  const struct {
    int columns;
    NumberingResult result;
    int nodes;
  } cases[] = {{9, NumberingResult::kNumbered, 250}, {10, NumberingResult::kTooManyNodes, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    MeshGrid grid = walk({{0, 0, 1, 0, c.columns, 1},
                          {1, 0, 1, 1, 24, 2},
                          {1, 1, 0, 1, c.columns, 3},
                          {0, 1, 0, 0, 24, 4}});
    MeshPreview p;
    EXPECT_EQ(NumberMesh(grid, 1, p), c.result);
    EXPECT_EQ(p.nodeCount, c.nodes);
    if (c.result == NumberingResult::kNumbered) {
      EXPECT_EQ(p.elementCount, 9 * 24);
    }
  }
}

}  // namespace
}  // namespace kova::input
