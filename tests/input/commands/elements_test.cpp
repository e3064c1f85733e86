// The element commands through the headless backend: definition by picked nodes, rows from a
// lead element, modification, deletion with renumbering, queries.
#include "input/commands/elements.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/input/editing_helpers.h"
#include "tests/input/sample_models.h"
#include "tests/input/screen_points.h"

namespace kova::input {
namespace {

using namespace testing;  // sessions, sample models, picks and messages

using NodeList = std::vector<std::vector<int>>;

// Scripts of clicks, keys and typed lines are played to the element commands, and the results are
// compared with the expected element table, messages and screen texts. A test fills a Session's
// model directly, runs a command to its end and, where the table matters, reads it back through
// elementNodes as one row of four nodes and the material per element. pickNode works out the click
// for a node from the same layout that grid uses, so the two must change together.
NodeList elementNodes(const ModelStore& m) {
  NodeList out;
  for (int k = 1; k <= m.ElementCount; ++k) {
    const Element& e = m.Elements[k];
    out.push_back({e.NodeI, e.NodeJ, e.NodeK, e.NodeL, e.Material});
  }
  return out;
}

// Nodes 1 to 8 in two rows: 1 2 3 4 at Y = 0 and 5 6 7 8 at Y = 2, X = 0, 2, 4, 6.
void grid(ModelStore& m) {
  for (int k = 0; k < 8; ++k) AddNode(m, k + 1, 2 * (k % 4), 2 * (k / 4));
}
std::string pickNode(int n) {
  // Must mirror grid: node 7 has n - 1 = 6, which is column 2 and row 1, so the click goes to (4,
  // 2).
  return ClickOn(2 * ((n - 1) % 4), 2 * ((n - 1) / 4));
}

TEST(Elements, DefineByPickingNodes) {
  const struct {
    const char* name;
    ElementType type;
    // Each message waits for a key, so a case has one key space for each message it expects, at
    // the point where the message comes up.
    std::string script;
    // Rows of nodes I, J, K, L and the material; a two-node element has 0 for K and L, and a
    // triangle repeats K as L.
    NodeList made;
    std::vector<std::string> messages;
  } cases[] = {
      {"a quadrilateral",
       ElementType::kPlaneStress,
       pickNode(1) + pickNode(2) + pickNode(6) + pickNode(5),
       {{1, 2, 6, 5, 1}},
       {}},
      {"a triangle repeats the third node",
       ElementType::kPlaneStrain,
       pickNode(1) + pickNode(2) + pickNode(6) + pickNode(6),
       {{1, 2, 6, 6, 1}},
       {}},
      {"a fourth node equal to the first",
       ElementType::kAxisymmetric,
       pickNode(1) + pickNode(2) + pickNode(6) + pickNode(1) + "key space\nkey space\n",
       {},
       {"SAME AS NODE 1 OR NODE 2 - RESTART",
        "IT MAY BE THE SAME AS NODE 3 TO FORM A TRIANGLE ELEMENT"}},
      {"a third node equal to the second",
       ElementType::kPlaneStress,
       pickNode(1) + pickNode(2) + pickNode(2) + "key space\n",
       {},
       {"SAME AS NODE 1 OR NODE 2 - RESTART"}},
      {"the same node twice",
       ElementType::kTruss,
       pickNode(3) + pickNode(3) + "key space\n" + pickNode(3) + pickNode(4),
       {{3, 4, 0, 0, 1}},
       {"SAME NODE DETECTED - RESTART"}},
      {"two truss elements",
       ElementType::kBeam,
       pickNode(1) + pickNode(6) + pickNode(6) + pickNode(7),
       {{1, 6, 0, 0, 1}, {6, 7, 0, 0, 1}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The back-out ends the command after the script's picks; without it the command would go on
    // asking for nodes.
    Session s(c.script + kBackOut);
    grid(s.model());
    s.model().ElementType = c.type;
    ASSERT_TRUE(s.run(DefineElements));
    EXPECT_EQ(elementNodes(s.model()), c.made);
    EXPECT_EQ(Messages(s, {"DETECT FIRST NODE", "DETECT SECOND NODE", "DETECT THIRD NODE",
                           "DETECT FOURTH NODE"}),
              c.messages);
  }
}

TEST(Elements, DefineAsksForATypeFirstAndStopsAt250) {
  {
    // No type is set in the model, so the f1 here answers the question for it and the node picks
    // come after.
    Session s("key f1\n" + pickNode(1) + pickNode(2) + kBackOut);
    grid(s.model());
    s.model().LabelSwitch[kElementNumbers] = true;
    ASSERT_TRUE(s.run(DefineElements));
    EXPECT_EQ(s.model().ElementType, ElementType::kTruss);
    EXPECT_EQ(elementNodes(s.model()), (NodeList{{1, 2, 0, 0, 1}}));
    // Drawn with its number at the midpoint (1, 0) in colour 9; the status counts it.
    const auto [x, y] = testing::ScreenPixel(s.state().ui.view, 1, 0);
    EXPECT_TRUE(s.inkAt(x, y, "1", 9));
    EXPECT_TRUE(s.textAt(540, 130, "# ELEMS   1", 11));
  }
  {
    Session s("key space\n");
    grid(s.model());
    s.model().ElementType = ElementType::kTruss;
    // The same element over and over will do, since only the count matters here.
    for (int k = 0; k < kMaxElements; ++k) AddElement(s.model(), 1, 2);
    ASSERT_TRUE(s.run(DefineElements));
    EXPECT_EQ(s.promptLine(), std::vector<std::string>{"MAX ELEMENTS EXCEEDED"});
  }
}

// Each new element takes the nodes of the one before it plus the increment: from 1-2-6-5 with
// increment 1 come 2-3-7-6 and then 3-4-8-7. The click at (1, 1) is the middle of the lead
// element.
TEST(Elements, GenerateRows) {
  const auto none = [](ModelStore&) {};
  const struct {
    const char* name;
    std::string script;
    std::function<void(ModelStore&)> fill;
    NodeList made;  // after the lead element 1-2-6-5
    std::vector<std::string> messages;
  } cases[] = {
      {"a row of two",
       ClickOn(1, 1) + "line 2\nline 1\n" + kBackOut,
       none,
       {{2, 3, 7, 6, 2}, {3, 4, 8, 7, 2}},
       {}},
      {"stops at an undefined node",
       ClickOn(1, 1) + "line 2\nline 1\nkey space\n",
       [](ModelStore& m) { m.NodeDefined[8] = false; },
       {{2, 3, 7, 6, 2}},
       {"UNDEFINED NODE"}},
      {"increment 0 is 1",
       ClickOn(1, 1) + "line 1\nline 0\n" + kBackOut,
       none,
       {{2, 3, 7, 6, 2}},
       {}},
      {"a count of 0 returns", ClickOn(1, 1) + "line 0\n", none, {}, {}},
      {"an empty count returns", ClickOn(1, 1) + "line\n", none, {}, {}},
      {"an empty increment returns", ClickOn(1, 1) + "line 1\nline\n", none, {}, {}},
      {"a negative count starts again",
       ClickOn(1, 1) + "line -1\nkey space\n" + kBackOut,
       none,
       {},
       {"INPUT ERROR IN \"-1\", TRY AGAIN"}},
      {"a negative increment starts again",
       ClickOn(1, 1) + "line 1\nline x\nkey space\n" + kBackOut,
       none,
       {},
       {"INPUT ERROR IN \"x\", TRY AGAIN"}},
      // A count beyond any integer is refused as too many, not wrapped round.
      {"a huge count",
       ClickOn(1, 1) + "line 99999999999999999999999\nkey space\n",
       none,
       {},
       {"MAX ALLOWED ELEMENTS WOULD BE EXCEEDED"}},
      // 249 elements: two more are refused before the increment is asked.
      {"249 + 2",
       ClickOn(1, 1) + "line 2\nkey space\n",
       [](ModelStore& m) {
         // The lead element is there already, so k = 1 to 248 brings the count to 249, and two
         // more would make 251.
         for (int k = 1; k < 249; ++k) AddElement(m, 1, 2, 6, 5);
       },
       {},
       {"MAX ALLOWED ELEMENTS WOULD BE EXCEEDED"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.script);
    ModelStore& m = s.model();
    grid(m);
    m.ElementType = ElementType::kPlaneStress;
    AddElement(m, 1, 2, 6, 5);
    c.fill(m);
    // Different from the lead element's 1, so the 2 in the expected rows shows that new elements
    // take the current material.
    m.CurrentMaterial = 2;
    const int before = m.ElementCount;
    ASSERT_TRUE(s.run(GenerateElementRow));
    NodeList made = elementNodes(m);
    // The lead element and whatever fill added are dropped, so that only generated elements are
    // compared.
    made.erase(made.begin(), made.begin() + before);
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(Messages(s, {"DETECT LEAD ELEMENT",
                           "NO. OF ELEMS TO GENERATE = ", "NODE NO. INCR TO GEN ELEMS = "}),
              c.messages);
  }
}

TEST(Elements, ModifyDeleteAndQuery) {
  // A chain of three: 1-2 and 2-3 along Y = 0, then 3-4 upwards, with middles (2, 0), (6, 0) and
  // (8, 2), where the scripts click. The materials 1, 2 and 3 differ, so that an element can be
  // followed when a deletion moves it to a lower number.
  const auto three = [](ModelStore& m) {
    m.ElementType = ElementType::kTruss;
    AddNode(m, 1, 0, 0);
    AddNode(m, 2, 4, 0);
    AddNode(m, 3, 8, 0);
    AddNode(m, 4, 8, 4);
    AddElement(m, 1, 2);
    AddElement(m, 2, 3, 0, 0, 2);
    AddElement(m, 3, 4, 0, 0, 3);
    // Set 3 has to exist for the case that changes elements to it; material 0 is refused as
    // undefined.
    testing::SetMaterial(m, 3, 1, 1);
  };
  const struct {
    const char* name;
    // In the menu cases with picks, kBackOut leaves the picking and f10 then leaves the menu; the
    // empty material needs neither, as the command returns by itself.
    std::string script;
    void (*command)(InputState&);
    NodeList after;
    std::vector<std::string> messages;
  } cases[] = {
      {"delete element 1 of 3",
       ClickOn(2, 0) + kBackOut,
       DeleteElements,
       {{2, 3, 0, 0, 2}, {3, 4, 0, 0, 3}},
       {}},
      {"material 3 for two elements",
       "key f1\nline 3\n" + ClickOn(2, 0) + ClickOn(8, 2) + kBackOut + "key f10\n",
       ElementModifyMenu,
       {{1, 2, 0, 0, 3}, {2, 3, 0, 0, 2}, {3, 4, 0, 0, 3}},
       {}},
      {"material 0 is refused",
       "key f1\nline 0\nkey space\nkey f10\n",
       ElementModifyMenu,
       {{1, 2, 0, 0, 1}, {2, 3, 0, 0, 2}, {3, 4, 0, 0, 3}},
       {"UNDEFINED MATERIAL SET"}},
      {"an empty material returns to the element menu",
       "key f1\nline\n",
       ElementModifyMenu,
       {{1, 2, 0, 0, 1}, {2, 3, 0, 0, 2}, {3, 4, 0, 0, 3}},
       {}},
      {"new nodes",
       "key f2\n" + ClickOn(6, 0) + ClickOn(0, 0) + ClickOn(8, 4) + kBackOut + "key f10\n",
       ElementModifyMenu,
       {{1, 2, 0, 0, 1}, {1, 4, 0, 0, 2}, {3, 4, 0, 0, 3}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.script);
    three(s.model());
    ASSERT_TRUE(s.run(c.command));
    EXPECT_EQ(elementNodes(s.model()), c.after);
    EXPECT_EQ(Messages(s, {"DETECT ELEMENT", "ENTER NEW MATL # = ", "DETECT FIRST NODE",
                           "DETECT SECOND NODE"}),
              c.messages);
  }
  const struct {
    const char* name;
    ElementType type;
    // A truss is averaged over its two nodes, (4 + 8) / 2 = 6, and a 2-D element over four, (4 + 8
    // + 0 + 0) / 4 = 3, as its K and L are node 0 and count as X = 0.
    double x;  // element 2's reference position: (6, 0) for a truss, (3, 0) with node 0 twice
    std::vector<std::pair<int, std::string>> texts;
  } queries[] = {
      {"truss: no NODE K and NODE L, the material still at 380",
       ElementType::kTruss,
       6,
       {{280, "NUMBER    2"}, {300, "NODE I    2"}, {320, "NODE J    3"}, {380, "MATL #   2"}}},
      {"2-D",
       ElementType::kPlaneStress,
       3,
       {{280, "NUMBER    2"},
        {300, "NODE I    2"},
        {320, "NODE J    3"},
        {340, "NODE K    0"},
        {360, "NODE L    0"},
        {380, "MATL #   2"}}},
  };
  for (const auto& q : queries) {
    SCOPED_TRACE(q.name);
    Session s(ClickOn(q.x, 0) + "key space\n" + kBackOut);
    three(s.model());
    s.model().ElementType = q.type;
    ASSERT_TRUE(s.run(QueryElements));
    EXPECT_EQ(testing::QueryTexts(s), q.texts);
  }
}

// On the 640 x 350 screen the node lines go down from round(280 sy) = 204 in steps of
// round(20 sy) = 15, while the material line stays at round(380 sy) = 277.
TEST(Elements, QueryLinesOnTheEgaScreen) {
  // Clicks are placed through a view, and this screen has its own, so a session with no script is
  // made first just to get it.
  const WorldView view = Session("", {.ega = true}).state().ui.view;
  Session s(ClickOn(1, 1, view) + "key space\n" + ClickOn(5, 5, view, "right"), {.ega = true});
  ModelStore& m = s.model();
  grid(m);
  m.ElementType = ElementType::kPlaneStress;
  AddElement(m, 1, 2, 6, 5);
  ASSERT_TRUE(s.run(QueryElements));
  // Four steps of 15 from 204 reach NODE L at 264; a fifth would be 279, but the material line is
  // scaled from 380 by itself and comes to 277.
  EXPECT_EQ(testing::QueryTexts(s),
            (std::vector<std::pair<int, std::string>>{{204, "NUMBER    1"},
                                                      {219, "NODE I    1"},
                                                      {234, "NODE J    2"},
                                                      {249, "NODE K    6"},
                                                      {264, "NODE L    5"},
                                                      {277, "MATL #   1"}}));
}

}  // namespace
}  // namespace kova::input
