// The load commands through the headless backend: forces with the force scale's redraw, edge
// pressures with their nodal shares, deletion and queries.
#include "input/commands/loads.h"

#include <gtest/gtest.h>

#include "input/editing/model_edits.h"
#include "tests/input/editing_helpers.h"
#include "tests/input/sample_models.h"
#include "tests/input/screen_points.h"

namespace kova::input {
namespace {

using namespace testing;  // sessions, sample models, picks and messages

// Plane stress nodes 1 2 3 / 4 5 6 two units apart, elements 1-2-5-4 and 2-3-6-5.
void twoSquares(ModelStore& m) { AddTwoSquares(m, 2); }

TEST(Loads, ForcesAndMoments) {
  const struct {
    const char* name;
    ElementType type;
    std::string answers;
    Triple force;
    std::vector<std::string> messages;
  } cases[] = {
      {"an empty X force is 0", ElementType::kTruss, "line\nline -25\n", {0, -25, 0}, {}},
      {"a moment for beams", ElementType::kBeam, "line 1\nline 2\nline 3\n", {1, 2, 3}, {}},
      {"a bad value asks again",
       ElementType::kPlaneStress,
       "line 1O\nkey space\nline 10\nline\n",
       {10, 0, 0},
       {"INPUT ERROR IN \"1O\", TRY AGAIN"}},
      {"a force too large to store asks again",
       ElementType::kPlaneStress,
       "line\nline -1E39\nkey space\nline -10\n",
       {0, -10, 0},
       {"INPUT ERROR IN \"-1E39\", TRY AGAIN"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.answers + ClickOn(2, 2) + ClickOn(6, 6) + kBackOut);
    ModelStore& m = s.model();
    m.ElementType = c.type;
    AddNode(m, 1, 2, 2);
    AddNode(m, 2, 6, 6);
    ASSERT_TRUE(s.run(ApplyNodeForce));
    for (int node : {1, 2}) {
      EXPECT_EQ(m.NodeForce[node].x, c.force.x);
      EXPECT_EQ(m.NodeForce[node].y, c.force.y);
      EXPECT_EQ(m.NodeForce[node].z, c.force.z);
    }
    EXPECT_EQ(testing::Messages(
                  s, {"ENTER X FORCE = ", "ENTER Y FORCE = ", "ENTER Z MOMENT = ", "DETECT NODE"}),
              c.messages);
  }
  // All zero returns before any pick.
  Session s("line\nline 0\n");
  AddNode(s.model(), 1, 2, 2);
  ASSERT_TRUE(s.run(ApplyNodeForce));
  EXPECT_EQ(s.promptLine(), (std::vector<std::string>{"ENTER X FORCE = ", "ENTER Y FORCE = "}));
}

// FX = 100 on node 1 is drawn 50 pixels long; FX = 200 on node 2 halves it.
TEST(Loads, ForceScaleRedrawsEveryArrow) {
  Session s("line 100\nline\n" + ClickOn(2, 2) + kBackOut + "line 200\nline\n" + ClickOn(2, 6) +
            kBackOut);
  ModelStore& m = s.model();
  AddNode(m, 1, 2, 2);
  AddNode(m, 2, 2, 6);
  const auto [x, y] = testing::ScreenPixel(s.state().ui.view, 2, 2);
  ASSERT_TRUE(s.run(ApplyNodeForce));
  EXPECT_EQ(m.ForceScale, 100);
  // The arrow head's base is the vertical line at x + fx, 7 pixels above and below the node.
  EXPECT_EQ(s.pixel(x + 50, y + 6), 15);
  EXPECT_EQ(s.pixel(x + 25, y + 6), 0);
  ASSERT_TRUE(s.run(ApplyNodeForce));
  EXPECT_EQ(m.ForceScale, 200);
  EXPECT_EQ(s.pixel(x + 50, y + 6), 0);
  EXPECT_EQ(s.pixel(x + 25, y + 6), 15);
  const auto [x2, y2] = testing::ScreenPixel(s.state().ui.view, 2, 6);
  EXPECT_EQ(s.pixel(x2 + 50, y2 + 6), 15);
}

// As in the redraw, a moment alone shows no symbol; deleting a force erases its arrow.
TEST(Loads, ArrowsAsTheRedrawShowsThem) {
  Session s("line\nline\nline 5\n" + ClickOn(2, 2) + kBackOut + "line 10\nline\nline\n" +
            ClickOn(6, 6) + kBackOut + ClickOn(6, 6) + kBackOut);
  ModelStore& m = s.model();
  m.ElementType = ElementType::kBeam;
  AddNode(m, 1, 2, 2);
  AddNode(m, 2, 6, 6);
  ASSERT_TRUE(s.run(ApplyNodeForce));
  EXPECT_EQ(m.NodeForce[1].z, 5);
  const auto [x, y] = testing::ScreenPixel(s.state().ui.view, 2, 2);
  EXPECT_EQ(s.count(x + 6, y - 60, x + 60, y - 6, 15), 0);
  ASSERT_TRUE(s.run(ApplyNodeForce));
  const auto [x2, y2] = testing::ScreenPixel(s.state().ui.view, 6, 6);
  EXPECT_GT(s.count(x2 + 10, y2 - 8, x2 + 60, y2 + 8, 15), 40);
  ASSERT_TRUE(s.run(DeleteNodeForce));
  EXPECT_EQ(s.count(x2 + 10, y2 - 8, x2 + 60, y2 + 8, 15), 0);
}

// The arrow of a force being entered or deleted is drawn and erased as a pick's answer, also
// while loads are switched off or the node lies outside the autoscale window (where the redraw
// leaves it out).
TEST(Loads, ArrowOfEveryPickedNode) {
  const struct {
    const char* name;
    void (*hide)(ModelStore&);
  } cases[] = {
      {"loads switched off", [](ModelStore& m) { m.EntitySwitch[kShowLoads] = false; }},
      {"outside the autoscale window", [](ModelStore& m) { m.WinXMax = 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s("line 10\nline\n" + ClickOn(2, 2) + kBackOut + ClickOn(2, 2) + kBackOut);
    ModelStore& m = s.model();
    m.ElementType = ElementType::kPlaneStress;
    AddNode(m, 1, 2, 2);
    c.hide(m);
    const auto [x, y] = testing::ScreenPixel(s.state().ui.view, 2, 2);
    ASSERT_TRUE(s.run(ApplyNodeForce));
    EXPECT_EQ(m.NodeForce[1].x, 10);
    EXPECT_GT(s.count(x + 5, y - 8, x + 60, y + 8, 15), 40);
    ASSERT_TRUE(s.run(DeleteNodeForce));
    EXPECT_EQ(s.count(x + 5, y - 8, x + 60, y + 8, 15), 0);
  }
}

TEST(Loads, DeleteAndQueryForces) {
  Session s(ClickOn(2, 2) + "key space\n" + kBackOut + ClickOn(2, 2) + kBackOut);
  ModelStore& m = s.model();
  m.ElementType = ElementType::kBeam;
  AddNode(m, 1, 2, 2);
  m.NodeForce[1] = {100, -2.5, 7};
  m.ForceScale = 100;
  ASSERT_TRUE(s.run(QueryNodeForce));
  EXPECT_EQ(testing::QueryTexts(s),
            (std::vector<std::pair<int, std::string>>{{280, "N0DE #    1"},
                                                      {300, "Fx=  100.000"},
                                                      {320, "Fy=   -2.500"},
                                                      {340, "Mz=    7.000"}}));
  ASSERT_TRUE(s.run(DeleteNodeForce));
  EXPECT_EQ(m.NodeForce[1].x, 0);
  EXPECT_EQ(m.NodeForce[1].z, 0);
  EXPECT_EQ(m.ForceScale, 100);  // not recomputed
}

TEST(Loads, AForceWiderThanItsFieldIsWrittenInFull) {
  Session s(ClickOn(2, 2) + "key space\n" + kBackOut);
  AddNode(s.model(), 1, 2, 2);
  s.model().NodeForce[1] = {-123456.5, 0.25, 0};
  ASSERT_TRUE(s.run(QueryNodeForce));
  EXPECT_EQ(testing::QueryTexts(s), (std::vector<std::pair<int, std::string>>{
                                        {280, "N0DE #    1"},
                                        {300, "Fx= -123456.500"},
                                        {320, "Fy=    0.250"}}));
}

TEST(Loads, PressuresAndTheirShares) {
  // Edge 1 is 1-2 from (0, 0) to (2, 0), midpoint (1, 0); edge 5 is 3-6, midpoint (4, 1).
  Session s("line 10\n" + ClickOn(1, 0) + ClickOn(1, 0) + "key space\n" + ClickOn(4, 1) + kBackOut);
  ModelStore& m = s.model();
  twoSquares(m);
  ASSERT_TRUE(s.run(ApplyPressure));
  EXPECT_EQ(s.promptLine()[0], "COMPUTING LIST OF ELEMENT EDGES - Please wait");
  EXPECT_FALSE(m.EdgesStale);
  EXPECT_EQ(m.EdgeCount, 6);
  EXPECT_EQ(m.EdgePressure[1], 10);
  EXPECT_EQ(m.EdgePressure[5], 10);
  EXPECT_TRUE(s.shown("DETECTED EDGE ALREADY HAS A PRESSURE LOAD - PICK AGAIN"));
  EXPECT_EQ(m.PressureForce[1].y, 10);
  EXPECT_EQ(m.PressureForce[2].y, 10);
  EXPECT_EQ(m.PressureForce[3].x, -10);
  EXPECT_EQ(m.PressureForce[6].x, -10);
  // The symbol: two lines 6 and 9 pixels below the edge 1-2 (to the right of 1 to 2).
  const auto [x, y] = testing::ScreenPixel(s.state().ui.view, 1, 0);
  EXPECT_EQ(s.pixel(x, y + 6), 15);
  EXPECT_EQ(s.pixel(x, y + 9), 15);
}

TEST(Loads, DeleteAndQueryPressures) {
  Session s(ClickOn(1, 0) + "key space\n" + kBackOut + ClickOn(1, 0) + kBackOut);
  ModelStore& m = s.model();
  twoSquares(m);
  RebuildEdgeList(m);
  ApplyEdgePressure(m, 1, 10);
  ASSERT_TRUE(s.run(QueryPressure));
  EXPECT_EQ(testing::QueryTexts(s),
            (std::vector<std::pair<int, std::string>>{
                {280, "EDGE N0DES "}, {300, "    1 to   2"}, {320, "Pres=    10.0"}}));
  ASSERT_TRUE(s.run(DeletePressure));
  EXPECT_EQ(m.EdgePressure[1], 0);
  EXPECT_EQ(m.PressureForce[1].y, 0);
  EXPECT_EQ(m.PressureForce[2].y, 0);
}

TEST(Loads, PressuresNeedA2DModel) {
  const struct {
    void (*command)(InputState&);
    const char* message;
  } cases[] = {
      {ApplyPressure, "ELEMENT MUST BE 2-D SOLID FOR PRESSURE LOADING"},
      {DeletePressure, "ELEMENT MUST BE 2-D SOLID TO HAVE PRESSURE LOADING"},
      {QueryPressure, "ELEMENT MUST BE 2-D SOLID TO HAVE PRESSURE LOADING"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Session s("key space\n");
    s.model().ElementType = ElementType::kBeam;
    ASSERT_TRUE(s.run(c.command));
    EXPECT_EQ(s.promptLine(), std::vector<std::string>{c.message});
  }
}

// A 250-element model with 750 free sides: the list is refused with a message, nothing is
// written past its 250 entries and no pressure is asked for.
TEST(Loads, TooManyFreeSidesRefuseTheEdgeList) {
  Session s("key space\n");
  s.model() = testing::ManyFreeSides();
  ASSERT_TRUE(s.run(ApplyPressure));
  EXPECT_EQ(s.promptLine(), (std::vector<std::string>{
                                "COMPUTING LIST OF ELEMENT EDGES - Please wait",
                                "MORE THAN 250 FREE ELEMENT EDGES (750) - EDGE LIST NOT BUILT"}));
  EXPECT_TRUE(s.model().EdgesStale);
  EXPECT_EQ(s.model().EdgeCount, 0);
}

// Elements changed by hand mark the list stale; the next pressure operation rebuilds it,
// keeps the pressures whose sides are still free and removes, with their forces, the others.
TEST(Loads, ChangedElementsRebuildTheListAndCarryPressures) {
  Session s("key space\n" + kBackOut);
  ModelStore& m = s.model();
  twoSquares(m);
  RebuildEdgeList(m);
  ApplyEdgePressure(m, 1, 10);  // 1-2, a side of element 1 only
  ApplyEdgePressure(m, 5, 4);   // 3-6
  DeleteElement(m, 1);
  ASSERT_TRUE(s.run(QueryPressure));
  EXPECT_TRUE(s.shown("1 PRESSURE LOAD(S) REMOVED - EDGE NO LONGER FREE"));
  EXPECT_EQ(m.EdgeCount, 4);
  EXPECT_EQ(m.Edges[2].Node1, 3);
  EXPECT_EQ(m.EdgePressure[2], 4);
  EXPECT_EQ(m.PressureForce[1].y, 0);
  EXPECT_EQ(m.PressureForce[2].y, 0);
  EXPECT_EQ(m.PressureForce[3].x, -4);
}

}  // namespace
}  // namespace kova::input
