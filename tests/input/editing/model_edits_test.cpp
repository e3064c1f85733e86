// The screen-free edits of the model store and the boundary edge list, from numbers alone.
#include "input/editing/model_edits.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/editing/edge_list.h"
#include "tests/input/sample_models.h"

namespace kova::input {
namespace {

using testing::AddElement;
using testing::AddNode;

using NodeList = std::vector<std::vector<int>>;

NodeList elementNodes(const ModelStore& m) {
  NodeList out;
  for (int k = 1; k <= m.ElementCount; ++k) {
    const Element& e = m.Elements[k];
    out.push_back({e.NodeI, e.NodeJ, e.NodeK, e.NodeL});
  }
  return out;
}

std::vector<std::pair<int, int>> edgesOf(const ModelStore& m) {
  std::vector<std::pair<int, int>> out;
  for (int k = 1; k <= m.EdgeCount; ++k) out.push_back({m.Edges[k].Node1, m.Edges[k].Node2});
  return out;
}

// A 3 x 2 grid of plane stress nodes 1 2 3 / 4 5 6 (unit spacing) with elements 1-2-5-4 and
// 2-3-6-5.
ModelStore twoSquares() {
  ModelStore m;
  testing::AddTwoSquares(m);
  return m;
}

TEST(ModelEdits, DefineNodeRaisesMaxNodeOnly) {
  ModelStore m;
  DefineNode(m, 3, 1, 2);
  DefineNode(m, 7, 4, 5);
  DefineNode(m, 5, 0, 0);
  EXPECT_EQ(m.MaxNode, 7);
  EXPECT_FALSE(m.NodeDefined[4]);
  EXPECT_FALSE(m.NodeDefined[6]);
  EXPECT_TRUE(m.NodeDefined[7]);
  EXPECT_EQ(m.NodeXY[7].x, 4);
  EXPECT_EQ(m.NodeXY[7].y, 5);
  EXPECT_TRUE(NodeNumberInRange(250));
  EXPECT_FALSE(NodeNumberInRange(251));
  EXPECT_FALSE(NodeNumberInRange(0));
}

TEST(ModelEdits, DeleteNodeRemovesItsElementsInOrder) {
  const struct {
    const char* name;
    ElementType type;
    int node;
    NodeList left;
  } cases[] = {
      // Node 9 is in elements 2 and 5 of 6: four are left, renumbered 1 to 4 in their old order.
      {"2-D",
       ElementType::kPlaneStress,
       9,
       {{1, 2, 3, 4}, {3, 4, 5, 6}, {4, 5, 6, 7}, {6, 7, 8, 1}}},
      // A truss element names its first two nodes only: 2-9 and 9-8 go, 1-2 (K = 9) stays.
      {"truss", ElementType::kTruss, 9, {{1, 2, 3, 4}, {3, 4, 5, 6}, {4, 5, 6, 7}, {6, 7, 8, 1}}},
      {"unused node",
       ElementType::kPlaneStress,
       10,
       {{1, 2, 3, 4}, {2, 9, 3, 3}, {3, 4, 5, 6}, {4, 5, 6, 7}, {9, 8, 1, 2}, {6, 7, 8, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelStore m;
    m.ElementType = c.type;
    for (int k = 1; k <= 10; ++k) AddNode(m, k, k, 0);
    AddElement(m, 1, 2, 3, 4);
    AddElement(m, 2, 9, 3, 3);
    AddElement(m, 3, 4, 5, 6);
    AddElement(m, 4, 5, 6, 7);
    AddElement(m, 9, 8, 1, 2);
    AddElement(m, 6, 7, 8, 1);
    m.NodeForce[c.node] = {1, 2, 0};
    m.RestraintCode[c.node] = 3;
    m.EdgesStale = false;
    const int removed = DeleteNode(m, c.node);
    EXPECT_EQ(removed, 6 - static_cast<int>(c.left.size()));
    EXPECT_EQ(elementNodes(m), c.left);
    EXPECT_FALSE(m.NodeDefined[c.node]);
    EXPECT_EQ(m.MaxNode, 10);
    EXPECT_EQ(m.NodeForce[c.node].y, 2);  // values stay for a later definition
    EXPECT_EQ(m.RestraintCode[c.node], 3);
    EXPECT_EQ(m.EdgesStale, removed > 0);
  }
}

TEST(ModelEdits, NodeRows) {
  const struct {
    const char* name;
    int first, second, increment;
    bool even;
    std::vector<std::pair<int, double>> made;  // node, X
  } cases[] = {
      // Always from the lower number: node 1 lies at X = 9, node 10 at X = 0.
      {"from the higher number", 10, 1, 3, true, {{4, 6}, {7, 3}}},
      {"from the lower number", 1, 10, 3, true, {{4, 6}, {7, 3}}},
      {"uneven interval", 1, 8, 3, false, {}},
      {"neighbours make nothing", 1, 2, 1, true, {}},
      {"increment 1", 1, 4, 1, true, {{2, 6}, {3, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelStore m;
    AddNode(m, 1, 9, 2);
    AddNode(m, c.second == 1 ? c.first : c.second, 0, 2 + 0.0);
    const NodeRowCheck check = CheckNodeRow(c.first, c.second, c.increment);
    EXPECT_EQ(check == NodeRowCheck::kOk, c.even);
    if (check != NodeRowCheck::kOk) continue;
    const int maxNode = m.MaxNode;
    GenerateNodes(m, c.first, c.second, c.increment);
    int defined = 0;
    for (int k = 1; k <= kMaxNodes; ++k) defined += m.NodeDefined[k];
    EXPECT_EQ(defined, 2 + static_cast<int>(c.made.size()));
    for (const auto& [node, x] : c.made) {
      EXPECT_TRUE(m.NodeDefined[node]) << node;
      EXPECT_NEAR(m.NodeXY[node].x, x, 1e-12) << node;
      EXPECT_EQ(m.NodeXY[node].y, 2) << node;
    }
    EXPECT_EQ(m.MaxNode, maxNode);
  }
}

TEST(ModelEdits, ElementRows) {
  const struct {
    const char* name;
    ElementType type;
    bool node8;
    int count, increment;
    NodeList made;
    bool undefined;
  } cases[] = {
      {"2-D row", ElementType::kPlaneStress, true, 2, 1, {{2, 3, 7, 6}, {3, 4, 8, 7}}, false},
      {"stops at an undefined node", ElementType::kPlaneStress, false, 2, 1, {{2, 3, 7, 6}}, true},
      // A truss row moves NodeI and NodeJ only; K and L stay those of the lead element.
      {"truss row",
       ElementType::kTruss,
       true,
       3,
       1,
       {{2, 6, 0, 0}, {3, 7, 0, 0}, {4, 8, 0, 0}},
       false},
      {"above the node range", ElementType::kTruss, true, 1, 300, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelStore m;
    m.ElementType = c.type;
    for (int k = 1; k <= 8; ++k) AddNode(m, k, k, 0);
    if (!c.node8) m.NodeDefined[8] = false;
    if (c.type == ElementType::kTruss) {
      AddElement(m, 1, 5);
    } else {
      AddElement(m, 1, 2, 6, 5);
    }
    m.CurrentMaterial = 2;
    m.EdgesStale = false;
    const ElementRow row = GenerateElements(m, 1, c.count, c.increment);
    EXPECT_EQ(row.made, static_cast<int>(c.made.size()));
    EXPECT_EQ(row.undefinedNode, c.undefined);
    NodeList made = elementNodes(m);
    made.erase(made.begin());
    EXPECT_EQ(made, c.made);
    for (int k = 2; k <= m.ElementCount; ++k) EXPECT_EQ(m.Elements[k].Material, 2);
    EXPECT_EQ(m.EdgesStale, row.made > 0);
  }
}

// Rows that reach the last node and the last element: node 250 is a node like any other, a row
// that would need node 251 stops before it, and the 250th element is the last one made.
TEST(ModelEdits, RowsAtTheEndOfTheTables) {
  ModelStore m;
  m.ElementType = ElementType::kTruss;
  AddNode(m, 246, 0, 0);
  AddNode(m, 250, 4, 0);
  ASSERT_EQ(CheckNodeRow(250, 246, 2), NodeRowCheck::kOk);
  GenerateNodes(m, 250, 246, 2);
  EXPECT_TRUE(m.NodeDefined[248]);
  EXPECT_EQ(m.NodeXY[248].x, 2);
  EXPECT_EQ(m.MaxNode, 250);
  for (int k : {247, 249}) AddNode(m, k, k - 246, 0);
  AddElement(m, 247, 248);
  ElementRow row = GenerateElements(m, 1, 3, 1);
  EXPECT_EQ(row.made, 2);
  EXPECT_TRUE(row.undefinedNode);
  EXPECT_EQ(elementNodes(m), (NodeList{{247, 248, 0, 0}, {248, 249, 0, 0}, {249, 250, 0, 0}}));
  // With 249 elements a row of one makes the 250th, and no element goes past the table.
  for (int k = m.ElementCount; k < kMaxElements - 1; ++k) AddElement(m, 246, 247);
  row = GenerateElements(m, 1, 1, 1);
  EXPECT_EQ(row.made, 1);
  EXPECT_EQ(m.ElementCount, kMaxElements);
  EXPECT_EQ(m.Elements[kMaxElements].NodeI, 248);
  EXPECT_EQ(GenerateElements(m, 1, 1, 1).made, 0);
  EXPECT_EQ(m.ElementCount, kMaxElements);
}

TEST(ModelEdits, ElementsStayDense) {
  ModelStore m;
  m.ElementType = ElementType::kTruss;
  for (int k = 1; k <= 4; ++k) AddNode(m, k, k, 0);
  m.CurrentMaterial = 3;
  EXPECT_TRUE(AddElement(m, {1, 2, 9, 9, 0}));
  EXPECT_TRUE(AddElement(m, {2, 3, 0, 0, 0}));
  EXPECT_TRUE(AddElement(m, {3, 4, 0, 0, 0}));
  EXPECT_EQ(m.Elements[1].Material, 3);
  DeleteElement(m, 1);
  EXPECT_EQ(elementNodes(m), (NodeList{{2, 3, 0, 0}, {3, 4, 0, 0}}));
  EXPECT_EQ(m.Elements[3].NodeI, 0);  // the freed slot is cleared
  // A truss keeps NodeK and NodeL when its nodes change; 2-D elements take all four.
  SetElementNodes(m, 1, {4, 1, 7, 7, 0});
  EXPECT_EQ(elementNodes(m)[0], (std::vector<int>{4, 1, 0, 0}));
  m.ElementType = ElementType::kPlaneStrain;
  SetElementNodes(m, 1, {4, 1, 2, 3, 0});
  EXPECT_EQ(elementNodes(m)[0], (std::vector<int>{4, 1, 2, 3}));
  SetElementMaterial(m, 2, 5);
  EXPECT_EQ(m.Elements[2].Material, 5);
  m.ElementCount = kMaxElements;
  EXPECT_FALSE(AddElement(m, {1, 2, 0, 0, 0}));
  EXPECT_EQ(m.ElementCount, kMaxElements);
}

TEST(ModelEdits, RestraintCodes) {
  const struct {
    int x, y, z;
    std::int32_t code;
  } choices[] = {{2, 1, 1, 1}, {1, 2, 2, 6}, {1, 1, 1, 0}, {2, 2, 1, 3}, {2, 2, 2, 7}};
  for (const auto& c : choices) EXPECT_EQ(RestraintFromChoices(c.x, c.y, c.z), c.code);
  const struct {
    double angle;
    bool allowed;
    std::int32_t code;
  } angles[] = {{-89.99, true, -1},    {0, true, -9000},    {30, true, -12000},
                {89.99, true, -17999}, {90, false, 0},      {-90, false, 0},
                {45, true, -13500},    {-89.995, false, 0}, {89.991, false, 0}};
  for (const auto& a : angles) {
    SCOPED_TRACE(a.angle);
    EXPECT_EQ(InclinedAngleAllowed(a.angle), a.allowed);
    if (a.allowed) {
      EXPECT_EQ(InclinedRestraintCode(a.angle), a.code);
    }
  }
}

TEST(ModelEdits, ForceScaleIsTheLargestComponent) {
  ModelStore m;
  AddNode(m, 1, 0, 0);
  AddNode(m, 2, 1, 0);
  EXPECT_EQ(NewForceScale(m, 0.5, -0.25), 1.0);
  ApplyForce(m, 1, {100, -50, 7000});  // a moment does not count
  EXPECT_EQ(NewForceScale(m, 0, 0), 100);
  EXPECT_EQ(NewForceScale(m, 0, -200), 200);
  m.NodeDefined[1] = false;  // undefined nodes count as well
  EXPECT_EQ(NewForceScale(m, 10, 10), 100);
  RemoveForce(m, 1);
  EXPECT_EQ(m.NodeForce[1].z, 0);
  EXPECT_EQ(NewForceScale(m, 0, 0), 1.0);
}

TEST(EdgeList, FreeSidesInElementOrder) {
  const struct {
    const char* name;
    NodeList elements;
    std::vector<std::pair<int, int>> edges;
  } cases[] = {
      {"one square", {{1, 2, 3, 4}}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}},
      {"two squares sharing 2-5",
       {{1, 2, 5, 4}, {2, 3, 6, 5}},
       {{1, 2}, {5, 4}, {4, 1}, {2, 3}, {3, 6}, {6, 5}}},
      {"a triangle", {{1, 2, 3, 3}}, {{1, 2}, {2, 3}, {3, 1}}},
      // A side shared in the same direction (a folded mesh) is shared all the same.
      {"same direction", {{1, 2, 3, 3}, {1, 2, 4, 4}}, {{2, 3}, {3, 1}, {2, 4}, {4, 1}}},
      {"no elements", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelStore m;
    m.ElementType = ElementType::kPlaneStress;
    for (const auto& e : c.elements) AddElement(m, e[0], e[1], e[2], e[3]);
    Table<Edge, kMaxEdges> edges{};
    const int found = BuildEdgeList(m, edges);
    ASSERT_EQ(found, static_cast<int>(c.edges.size()));
    for (int k = 1; k <= found; ++k) {
      EXPECT_EQ(std::make_pair(int{edges[k].Node1}, int{edges[k].Node2}),
                c.edges[static_cast<std::size_t>(k - 1)]);
    }
  }
}

TEST(EdgeList, PressureShares) {
  const struct {
    const char* name;
    ElementType type;
    double ax, ay, bx, by, p;
    double x, y;  // each node's share
  } cases[] = {
      {"along X", ElementType::kPlaneStress, 0, 0, 2, 0, 10, 0, 10},
      {"along Y", ElementType::kPlaneStrain, 2, 0, 2, 3, 4, -6, 0},
      {"reversed", ElementType::kPlaneStress, 2, 0, 0, 0, 10, 0, -10},
      // Axisymmetric: times the mean radius (1 + 3) / 2 = 2.
      {"axisymmetric", ElementType::kAxisymmetric, 1, 0, 3, 0, 10, 0, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelStore m;
    m.ElementType = c.type;
    AddNode(m, 1, c.ax, c.ay);
    AddNode(m, 2, c.bx, c.by);
    const EdgeShare share = PressureShare(m, {1, 2}, c.p);
    EXPECT_DOUBLE_EQ(share.x, c.x);
    EXPECT_DOUBLE_EQ(share.y, c.y);
  }
}

// Pressures against the forces they leave: applied, doubled, moved with a node, removed.
TEST(ModelEdits, PressuresLeaveNoForceBehind) {
  ModelStore m = twoSquares();
  EXPECT_FALSE(RebuildEdgeList(m).refused);
  ASSERT_EQ(edgesOf(m)[0], std::make_pair(1, 2));
  EXPECT_TRUE(ApplyEdgePressure(m, 1, 10));  // edge 1-2 from (0, 0) to (1, 0)
  EXPECT_EQ(m.PressureForce[1].y, 5);
  EXPECT_EQ(m.PressureForce[2].y, 5);
  EXPECT_FALSE(ApplyEdgePressure(m, 1, 20));  // the same edge cannot take a second pressure
  EXPECT_EQ(m.EdgePressure[1], 10);
  EXPECT_EQ(m.PressureForce[1].y, 5);
  // Node 2 moves to (3, 0): the pressure's shares follow the new length.
  MoveNodeTo(m, 2, 3, 0);
  EXPECT_EQ(m.PressureForce[1].y, 15);
  EXPECT_EQ(m.PressureForce[2].y, 15);
  DefineNode(m, 1, -1, 0);
  EXPECT_EQ(m.PressureForce[1].y, 20);
  RemoveEdgePressure(m, 1);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(m.PressureForce[k].x, 0) << k;
    EXPECT_EQ(m.PressureForce[k].y, 0) << k;
  }
}

TEST(ModelEdits, RebuildCarriesPressuresByTheirNodes) {
  ModelStore m = twoSquares();
  RebuildEdgeList(m);
  // Pressures on 1-2 (entry 1), 6-5 (entry 6) and 3-6 (entry 5).
  ApplyEdgePressure(m, 1, 10);
  ApplyEdgePressure(m, 6, 4);
  ApplyEdgePressure(m, 5, 2);
  // The first element goes: 1-2 is no longer a side, 5-2 becomes one; 3-6 and 6-5 move to new
  // entries.
  DeleteElement(m, 1);
  EXPECT_TRUE(m.EdgesStale);
  const EdgeRebuild rebuild = RebuildEdgeList(m);
  EXPECT_FALSE(rebuild.refused);
  EXPECT_EQ(rebuild.pressuresRemoved, 1);
  EXPECT_FALSE(m.EdgesStale);
  EXPECT_EQ(edgesOf(m), (std::vector<std::pair<int, int>>{{2, 3}, {3, 6}, {6, 5}, {5, 2}}));
  EXPECT_EQ(m.EdgePressure[1], 0);
  EXPECT_EQ(m.EdgePressure[2], 2);
  EXPECT_EQ(m.EdgePressure[3], 4);
  EXPECT_EQ(m.EdgePressure[4], 0);
  EXPECT_EQ(m.PressureForce[1].y, 0);  // the removed pressure's force went with it
  EXPECT_EQ(m.PressureForce[2].y, 0);
  // 3-6 from (2, 0) to (2, 1) with 2: X share -1; 6-5 from (2, 1) to (1, 1) with 4: Y share -2.
  EXPECT_EQ(m.PressureForce[3].x, -1);
  EXPECT_EQ(m.PressureForce[6].x, -1);
  EXPECT_EQ(m.PressureForce[6].y, -2);
  EXPECT_EQ(m.PressureForce[5].y, -2);
}

TEST(ModelEdits, TooManyFreeSidesAreRefused) {
  ModelStore m = testing::ManyFreeSides();
  ASSERT_EQ(m.ElementCount, kMaxElements);
  m.Edges[1] = {1, 2};
  m.EdgePressure[1] = 3;
  m.EdgeCount = 1;
  const EdgeRebuild rebuild = RebuildEdgeList(m);
  EXPECT_TRUE(rebuild.refused);
  EXPECT_EQ(rebuild.freeSides, 3 * kMaxElements);
  EXPECT_TRUE(m.EdgesStale);
  EXPECT_EQ(m.EdgeCount, 1);
  EXPECT_EQ(m.EdgePressure[1], 3);
  // The list itself takes the first 250 sides and no more: side 250 is the first of element 84.
  Table<Edge, kMaxEdges> edges{};
  EXPECT_EQ(BuildEdgeList(m, edges), 750);
  EXPECT_EQ(edges[kMaxEdges].Node1, m.Elements[84].NodeI);
  EXPECT_EQ(edges[kMaxEdges].Node2, m.Elements[84].NodeJ);
}

}  // namespace
}  // namespace kova::input
