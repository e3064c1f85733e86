// The node commands through the headless backend: typed definitions, generated rows, moves,
// deletions and queries.
#include "input/commands/nodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/input/editing_helpers.h"
#include "tests/input/sample_models.h"
#include "tests/input/screen_points.h"

namespace kova::input {
namespace {

using namespace testing;  // sessions, sample models, picks and messages

// Messages is given this text so that it can leave the prompt out; what stays is the refusals a
// case expects, so the blanks here must match the prompt exactly.
const std::string kNodePrompt = "ENTER   NODE #, X, Y  =  ";

// Scans all the slots from 1 to kMaxNodes instead of stopping at MaxNode, so a node defined above
// a wrong MaxNode is still counted.
int definedNodes(const ModelStore& m) {
  int defined = 0;
  for (int k = 1; k <= kMaxNodes; ++k) defined += m.NodeDefined[k];
  return defined;
}

// In the scripts an empty "line" ends the command and "key space" acknowledges a message. A script
// that lacks a key for one of its messages would feed the wrong input to the next prompt.
TEST(Nodes, DefineByTypedNumbers) {
  const struct {
    const char* name;
    std::string script;
    std::vector<std::pair<int, Triple>> nodes;  // nodes defined afterwards
    std::vector<std::string> messages;
  } cases[] = {
      {"comma and blank separated",
       "line 5,1.5,2.0\nline 7 3 4\nline\n",
       {{5, {1.5, 2, 0}}, {7, {3, 4, 0}}},
       {}},
      {"missing values are 0", "line 3\nline\n", {{3, {0, 0, 0}}}, {}},
      {"a trailing blank is an error",
       "line 5,1.5,2.0 \nkey space\nline\n",
       {},
       {"INPUT ERROR IN \"5,1.5,2.0 \", TRY AGAIN"}},
      {"node 251 and node 0 are refused",
       "line 251 1 1\nkey space\nline 0\nkey space\nline 250 1 1\nline\n",
       {{250, {1, 1, 0}}},
       {"NODE # OUTSIDE ALLOWED RANGE", "NODE # OUTSIDE ALLOWED RANGE"}},
      {"a coordinate beyond what a model file holds is an error",
       "line 4,0,1.6E38\nkey space\nline 4,-2E38,0\nkey space\nline 4,0,1E38\nline\n",
       {{4, {0, 1e38, 0}}},
       {"INPUT ERROR IN \"4,0,1.6E38\", TRY AGAIN", "INPUT ERROR IN \"4,-2E38,0\", TRY AGAIN"}},
      {"overwrite refused, then accepted",
       "line 2 1 1\nline 2 5 5\nkey space\nline n\nline 2 6 6\nkey space\nline y\nline\n",
       {{2, {6, 6, 0}}},
       {"NODE ALREADY DEFINED", "NODE ALREADY DEFINED"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.script);
    ASSERT_TRUE(s.run(DefineNodes));
    // The loop below looks just at the listed nodes; this count shows that no others were defined,
    // such as node 251 or node 0 in the range case.
    EXPECT_EQ(definedNodes(s.model()), static_cast<int>(c.nodes.size()));
    // Stays 0 when a case lists no nodes, so the trailing-blank case also checks that a refused
    // line leaves MaxNode at 0.
    int maxNode = 0;
    for (const auto& [node, at] : c.nodes) {
      EXPECT_TRUE(s.model().NodeDefined[node]);
      EXPECT_EQ(s.model().NodeXY[node].x, at.x);
      EXPECT_EQ(s.model().NodeXY[node].y, at.y);
      maxNode = std::max(maxNode, node);
    }
    EXPECT_EQ(s.model().MaxNode, maxNode);
    EXPECT_EQ(Messages(s, {kNodePrompt, "OK TO CHANGE (Y or N) "}), c.messages);
  }
}

TEST(Nodes, DefinedNodeIsDrawnAndCounted) {
  Session s("line 7 3 4\nline\n");
  s.model().LabelSwitch[kNodeNumbers] = true;
  ASSERT_TRUE(s.run(DefineNodes));
  // (3, 4) lies at drawing-area pixel (133, 247): "*" centred there, "7" with its corner there.
  EXPECT_EQ(testing::ScreenPixel(s.state().ui.view, 3, 4), std::make_pair(244, 307));
  // Screen positions are drawing-area pixels shifted by (111, 60): 133 + 111 = 244 and 247 + 60 =
  // 307.
  EXPECT_TRUE(s.inkAt(244, 307, "7", 12));
  EXPECT_GT(s.count(240, 303, 247, 310, 12), 0);
  // One node is defined, yet the panel reads 7: it shows the highest node number, not how many
  // nodes exist.
  EXPECT_TRUE(s.textAt(540, 110, "# NODES   7", 11));
}

TEST(Nodes, GenerateRows) {
  // Node 1 at X = 9 and node 10 at X = 0, both at Y = 2; node 8 at X = 2.
  const std::string pick1 = ClickOn(9, 2), pick10 = ClickOn(0, 2), pick8 = ClickOn(2, 2);
  const auto none = [](ModelStore&) {};
  // Puts node 2 off the row, at Y = 9, so that its Y tells afterwards whether the row was written
  // over it.
  const auto node2 = [](ModelStore& m) { AddNode(m, 2, 9, 9); };
  // The pick radius follows the window width, here 1. The nearest node to the click at (5, 5) is
  // node 8 at (2, 2), about 4.2 away, so the pick misses.
  const auto radiusOne = [](ModelStore& m) { m.WinXMax = m.WinXMin + 1; };
  // From node 1 at X = 9 to node 8 at X = 2 there are 7 steps of -1, which gives the same row
  // whichever end is picked first.
  const std::vector<std::pair<int, double>> oneToEight = {{2, 8}, {3, 7}, {4, 6},
                                                          {5, 5}, {6, 4}, {7, 3}};
  const struct {
    const char* name;
    std::string script;
    std::function<void(ModelStore&)> fill;
    // Node and X of what is generated between the two ends. Picking 10 then 1 with increment 3
    // splits the interval of 9 into 3 steps of 3 in X: node 7 at 3 and node 4 at 6. From 1 to 8
    // the interval 7 does not divide by 3, so nothing is made.
    std::vector<std::pair<int, double>> made;
    std::vector<std::string> messages;
  } cases[] = {
      {"from the higher number",
       pick10 + pick1 + "line 3\n" + kBackOut,
       none,
       {{4, 6}, {7, 3}},
       {}},
      {"increment 0 is 1", pick1 + pick8 + "line 0\n" + kBackOut, none, oneToEight, {}},
      {"an empty increment is 1", pick8 + pick1 + "line\n" + kBackOut, none, oneToEight, {}},
      {"first node defined: refused",
       pick1 + pick8 + "line 1\nkey space\nline n\n" + kBackOut,
       node2,
       {},
       {"FIRST GEN NODE ALREADY DEFINED"}},
      {"first node defined: written over",
       pick1 + pick8 + "line 1\nkey space\nline y\n" + kBackOut,
       node2,
       oneToEight,
       {"FIRST GEN NODE ALREADY DEFINED"}},
      {"uneven interval",
       pick1 + pick8 + "line 3\nkey space\n" + kBackOut,
       none,
       {},
       {"NODE # INTERVAL NOT EVENLY DIVIDED"}},
      {"negative increment",
       pick1 + pick10 + "line -3\nkey space\n" + kBackOut,
       none,
       {},
       {"INPUT ERROR IN \"-3\", TRY AGAIN"}},
      {"the same node twice",
       pick1 + pick1 + "key space\n" + kBackOut,
       none,
       {},
       {"SAME END NODE AND START NODE"}},
      {"a miss", ClickOn(5, 5) + "key space\n" + kBackOut, radiusOne, {}, {"NO NODE DETECTED"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.script);
    ModelStore& m = s.model();
    AddNode(m, 1, 9, 2);
    AddNode(m, 10, 0, 2);
    AddNode(m, 8, 2, 2);
    c.fill(m);
    const int before = definedNodes(m);
    ASSERT_TRUE(s.run(GenerateNodeRow));
    const int defined = definedNodes(m);
    // Three nodes are added above, and the last term adds node 2 while it still stands at Y = 9.
    // Refused gives 3 + 0 + 1 = 4; written over, node 2 is already among the six made, so 3 + 6 +
    // 0 = 9.
    EXPECT_EQ(defined, 3 + static_cast<int>(c.made.size()) + (m.NodeXY[2].y == 9));
    EXPECT_GE(defined, before);
    for (const auto& [node, x] : c.made) {
      EXPECT_TRUE(m.NodeDefined[node]) << node;
      EXPECT_NEAR(m.NodeXY[node].x, x, 1e-9) << node;
      EXPECT_NEAR(m.NodeXY[node].y, 2, 1e-9) << node;
    }
    // Generated numbers lie between the two ends, so they cannot raise the maximum above node 10.
    EXPECT_EQ(m.MaxNode, 10);
    EXPECT_EQ(Messages(s, {"DETECT START NODE", "DETECT END NODE", "ENTER NODE NUMBER INCR [1] # ",
                           "OK TO CONTINUE (Y or N) "}),
              c.messages);
  }
}

TEST(Nodes, MoveDeleteAndQuery) {
  {
    SCOPED_TRACE("move");
    // The first click picks the node, the second gives its new place as a raw screen pixel.
    Session s(ClickOn(2, 2) + "click left 400 100\n");
    AddNode(s.model(), 1, 2, 2);
    ASSERT_TRUE(s.run(MoveNode));
    double x = 0, y = 0;
    // The expected place comes from the view's own conversion, after taking off the drawing area's
    // offset of (111, 60).
    s.state().ui.view.ScreenToWorld(400 - 111, 100 - 60, x, y);
    EXPECT_EQ(s.model().NodeXY[1].x, x);
    EXPECT_EQ(s.model().NodeXY[1].y, y);
  }
  {
    SCOPED_TRACE("move ended with the right button");
    Session s(ClickOn(2, 2) + "click right 400 100\n");
    AddNode(s.model(), 1, 2, 2);
    ASSERT_TRUE(s.run(MoveNode));
    EXPECT_EQ(s.model().NodeXY[1].x, 2);
  }
  {
    SCOPED_TRACE("delete");
    // The first key acknowledges the warning that is shown before the picking starts.
    Session s("key space\n" + ClickOn(3, 0) + kBackOut);
    ModelStore& m = s.model();
    m.ElementType = ElementType::kTruss;
    for (int k = 1; k <= 5; ++k) AddNode(m, k, k, 0);
    AddElement(m, 1, 2);
    AddElement(m, 2, 3);
    AddElement(m, 3, 4);
    AddElement(m, 4, 5);
    ASSERT_TRUE(s.run(DeleteNodes));
    EXPECT_EQ(s.promptLine()[0], "ELEMENTS USING A DELETED NODE WILL ALSO BE DELETED");
    EXPECT_FALSE(m.NodeDefined[3]);
    // The chain is 1-2-3-4-5. Deleting node 3 takes elements 2-3 and 3-4 with it, and element 4-5
    // moves down from number 4 to number 2.
    EXPECT_EQ(m.ElementCount, 2);
    EXPECT_EQ(m.Elements[2].NodeI, 4);
    EXPECT_TRUE(s.textAt(540, 130, "# ELEMS   2", 11));
  }
  {
    SCOPED_TRACE("delete a node that carried records name");
    Session s("key space\n" + ClickOn(3, 0) + "key space\n" + kBackOut);
    ModelStore& m = s.model();
    m.ElementType = ElementType::kBeam;
    for (int k = 1; k <= 5; ++k) AddNode(m, k, k, 0);
    for (int k = 1; k <= 4; ++k) AddElement(m, k, k + 1);
    m.Carried.sections = "*SPRINGS\n3 1 10\n*MEMBER LOADS\n1 1 2 1 2 -1\n1 1 4 1 2 -1\n";
    // Must follow the direct edits above, because this state is the one that undo has to return to
    // below.
    s.state().history.reset(m);  // as an import leaves it
    ASSERT_TRUE(s.run(DeleteNodes));
    const auto shown = s.promptLine();
    EXPECT_NE(std::find(shown.begin(), shown.end(),
                        "2 CARRIED RECORD(S) DROPPED - THEY NO LONGER FIT THE MODEL"),
              shown.end());
    // The spring record and the second member load are the two dropped; the *SPRINGS heading stays
    // although nothing is left under it.
    EXPECT_EQ(m.Carried.sections, "*SPRINGS\n*MEMBER LOADS\n1 1 2 1 2 -1\n");
    // One step takes the records with the node, and undoing it brings them back.
    EXPECT_TRUE(s.state().history.undo(m));
    EXPECT_EQ(m.Carried.sections, "*SPRINGS\n3 1 10\n*MEMBER LOADS\n1 1 2 1 2 -1\n1 1 4 1 2 -1\n");
  }
  {
    SCOPED_TRACE("query");
    Session s(ClickOn(2, 0) + "key space\n" + kBackOut);
    // Lies about 0.28 from the click at (2, 0), so the query has to report the node's own
    // coordinates and not the place clicked.
    AddNode(s.model(), 12, 2.25, -0.125);
    ASSERT_TRUE(s.run(QueryNodes));
    EXPECT_EQ(testing::QueryTexts(s),
              (std::vector<std::pair<int, std::string>>{
                  {280, "NUMBER   12"}, {300, "X -    2.250"}, {320, "Y -   -0.125"}}));
    // The rectangle spans the rows at 280, 300 and 320 where the three texts stood.
    EXPECT_EQ(s.count(540, 280, 638, 330, 15), 0);  // erased after the key
  }
}

}  // namespace
}  // namespace kova::input
