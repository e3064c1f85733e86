// GENMESH through the headless backend: the walk with its questions and refusals, the mesh it
// makes, and the finite element model, which only a kept mesh replaces.
#include "input/commands/meshing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "input/editing/geometry_edits.h"
#include "input/editing/mesh_grid.h"
#include "input/program/shell.h"
#include "tests/input/geometry_checks.h"
#include "tests/input/headless_session.h"
#include "tests/input/sample_models.h"
#include "tests/input/screen_points.h"

namespace kova::input {
namespace {

using testing::ClickOn;
using testing::Session;

const double kPi = std::acos(-1.0);
const std::string& kFinish = testing::kFinishClick;
const std::string kWalkMessages = "key space\nkey space\n";  // the two messages after the start

// One curve of a walk: where to pick it, then the answers to its two questions.
struct Step {
  double x, y;
  std::string answers;  // e.g. "line 4\nline 1\n"
};

std::string answers(int n, int d) {
  return "line " + std::to_string(n) + "\nline " + std::to_string(d) + "\n";
}

// Start point, the steps, Enter to close, then the rest.
std::string walk(double x, double y, const std::vector<Step>& steps, const std::string& rest) {
  std::string script = ClickOn(x, y) + kWalkMessages;
  for (const Step& s : steps) script += ClickOn(s.x, s.y) + s.answers;
  return script + kFinish + rest;
}

// The square (1,1)..(9,9): points 1 to 4 counter-clockwise from the lower left, lines 1 to 4
// between them; plane stress with one material.
void square(ModelStore& m) {
  testing::AddPoints(m, {{1, 1}, {9, 1}, {9, 9}, {1, 9}});
  for (int k = 1; k <= 4; ++k) AddLine(m, k, k % 4 + 1);
  m.ElementType = ElementType::kPlaneStress;
  testing::SetMaterial(m, 1, 1000, 0.25);
}

// The square walked from its lower left corner with n elements a side.
std::vector<Step> squareWalk(int along, int up) {
  return {{5, 1, answers(along, 1)},
          {9, 5, answers(up, 2)},
          {5, 9, answers(along, 3)},
          {1, 5, answers(up, 4)}};
}

// A finite element model to be kept or replaced: four nodes, an element, restraints, a force
// and a pressure on its edge list.
void finiteElements(ModelStore& m) {
  testing::AddNode(m, 1, 2, 2);
  testing::AddNode(m, 2, 4, 2);
  testing::AddNode(m, 3, 4, 3);
  testing::AddNode(m, 5, 2, 3);
  testing::AddElement(m, 1, 2, 3, 5, 1);
  m.RestraintCode[1] = 3;
  m.RestraintCode[2] = 2;
  m.NodeForce[3] = {0, -5, 0};
  m.ForceScale = 5;
  m.Edges[1] = {1, 2};
  m.Edges[2] = {2, 3};
  m.Edges[3] = {3, 5};
  m.Edges[4] = {5, 1};
  m.EdgeCount = 4;
  m.EdgePressure[3] = 2;
  m.PressureForce[3] = {0, -2, 0};
  m.PressureForce[5] = {0, -2, 0};
  m.EdgesStale = false;
}

std::vector<std::string> messages(Session& s) {
  return testing::ShownMessages(s);
}

const std::vector<std::string> kStartMessages = {
    "Define the mesh boundary by connecting lines and arcs CCW around the region. ",
    " When closed press the rgt mouse button or ENTER key at the DETECT LINE prompt"};

std::vector<std::string> withStart(std::vector<std::string> more) {
  std::vector<std::string> all = kStartMessages;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

double signedArea(const ModelStore& m, int element) {
  return testing::SignedArea(m.NodeXY, m.Elements[element]);
}

TEST(Meshing, SquareOfFourByFourKept) {
  Session s(walk(1, 1, squareWalk(4, 4), "line y\nline n\nline y\n"));
  square(s.model());
  ASSERT_TRUE(s.run(GenerateMesh));
  const ModelStore& m = s.model();
  EXPECT_EQ(messages(s), kStartMessages);
  ASSERT_EQ(m.MaxNode, 25);
  for (int k = 1; k <= 25; ++k) {
    // Row by row upward, left to right; smoothing leaves the uniform grid where it is.
    SCOPED_TRACE(k);
    EXPECT_TRUE(m.NodeDefined[k]);
    EXPECT_EQ(m.NodeXY[k].x, 1 + 2 * ((k - 1) % 5));
    EXPECT_EQ(m.NodeXY[k].y, 1 + 2 * ((k - 1) / 5));
  }
  ASSERT_EQ(m.ElementCount, 16);
  EXPECT_EQ(m.Elements[1].NodeI, 1);
  EXPECT_EQ(m.Elements[1].NodeJ, 2);
  EXPECT_EQ(m.Elements[1].NodeK, 7);
  EXPECT_EQ(m.Elements[1].NodeL, 6);
  EXPECT_EQ(m.Elements[1].Material, 1);
  for (int e = 1; e <= 16; ++e) EXPECT_EQ(signedArea(m, e), 4) << e;  // counter-clockwise
  // The labels n/d at the curves, in white.
  int labels = 0;
  for (const auto& t : s.platform().texts) {
    if (t.colour == 15 &&
        (t.text == "4/1" || t.text == "4/2" || t.text == "4/3" || t.text == "4/4"))
      ++labels;
  }
  EXPECT_EQ(labels, 4);
  EXPECT_TRUE(s.textAt(540, 110, "# NODES  25", 11));
  EXPECT_TRUE(s.textAt(540, 130, "# ELEMS  16", 11));
  // Redrawn: element sides in light blue, nodes in light red.
  const WorldView& v = s.state().ui.view;
  const auto side = testing::ScreenPixel(v, 4, 5);
  EXPECT_EQ(s.pixel(side.first, side.second), 9);
  const auto node = testing::ScreenPixel(v, 5, 5);
  EXPECT_GT(s.count(node.first - 4, node.second - 4, node.first + 4, node.second + 4, 12), 0);
}

TEST(Meshing, TheLabelStandsOnTheMidpointOfItsLine) {
  // The script ends at the second pick: the label of the first line is on the screen.
  Session s(ClickOn(1, 1) + kWalkMessages + ClickOn(5, 1) + answers(4, 1));
  square(s.model());
  EXPECT_FALSE(s.run(GenerateMesh));
  // Left and bottom justified: the last pixel row of the text is the row of the midpoint.
  const auto [x, y] = testing::ScreenPixel(s.state().ui.view, 5, 1);
  EXPECT_TRUE(s.inkAt(x, y - 7, "4/1", 15));
}

TEST(Meshing, PreviewShowsTheMeshAlone) {
  // The script ends at OK TO KEEP: the screen still shows the preview.
  Session s(walk(1, 1, squareWalk(4, 2), "line n\n"));
  square(s.model());
  EXPECT_FALSE(s.run(GenerateMesh));
  const WorldView& v = s.state().ui.view;
  EXPECT_EQ(s.count(111, 60, 529, 478, 11), 0);  // the lines are cleared away
  EXPECT_EQ(s.count(111, 60, 529, 478, 14), 0);  // and the points
  for (const auto& [x, y] : {std::pair{1.0, 1.0}, {5.0, 5.0}, {9.0, 9.0}, {7.0, 5.0}}) {
    const auto p = testing::ScreenPixel(v, x, y);
    EXPECT_GT(s.count(p.first - 4, p.second - 4, p.first + 4, p.second + 4, 12), 0) << x << y;
  }
  const auto horizontal = testing::ScreenPixel(v, 4, 5);
  EXPECT_EQ(s.pixel(horizontal.first, horizontal.second), 9);
  const auto vertical = testing::ScreenPixel(v, 3, 7);
  EXPECT_EQ(s.pixel(vertical.first, vertical.second), 9);
  const auto inside = testing::ScreenPixel(v, 4, 4);  // the middle of an element stays empty
  EXPECT_EQ(s.pixel(inside.first, inside.second), 0);
  EXPECT_EQ(s.model().MaxNode, 0);  // nothing kept yet
}

TEST(Meshing, MaterialOfTheMesh) {
  const struct {
    std::string answer;
    int material;
    std::vector<std::string> before;
  } cases[] = {{"line 2\n", 2, {}}, {"line 7\nkey space\n", 1, {"UNDEFINED MATERIAL"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    Session s(c.answer + walk(1, 1, squareWalk(1, 1), "line n\nline y\n"));
    square(s.model());
    testing::SetMaterial(s.model(), 2, 2000, 0.3);
    ASSERT_TRUE(s.run(GenerateMesh));
    EXPECT_TRUE(s.shown("ENTER MATERIAL SET NUMBER #"));
    std::vector<std::string> expected = c.before;
    expected.insert(expected.end(), kStartMessages.begin(), kStartMessages.end());
    EXPECT_EQ(messages(s), expected);
    EXPECT_EQ(s.model().CurrentMaterial, c.material);
    ASSERT_EQ(s.model().ElementCount, 1);
    EXPECT_EQ(s.model().Elements[1].Material, c.material);
  }
}

TEST(Meshing, LShapeHasNoNodesOutsideTheL) {
  Session s(walk(1, 1,
                 {{4, 1, answers(6, 1)},
                  {7, 2.5, answers(3, 2)},
                  {5.5, 4, answers(3, 3)},
                  {4, 5.5, answers(3, 2)},
                  {2.5, 7, answers(3, 3)},
                  {1, 4, answers(6, 4)}},
                 "line n\nline y\n"));
  ModelStore& m = s.model();
  testing::AddPoints(m, {{1, 1}, {7, 1}, {7, 4}, {4, 4}, {4, 7}, {1, 7}});
  for (int k = 1; k <= 6; ++k) AddLine(m, k, k % 6 + 1);
  m.ElementType = ElementType::kPlaneStrain;
  ASSERT_TRUE(s.run(GenerateMesh));
  EXPECT_EQ(m.MaxNode, 40);
  EXPECT_EQ(m.ElementCount, 27);
  double area = 0;
  for (int n = 1; n <= m.MaxNode; ++n) {
    EXPECT_FALSE(m.NodeXY[n].x > 4 && m.NodeXY[n].y > 4) << n;
  }
  for (int e = 1; e <= m.ElementCount; ++e) area += signedArea(m, e);
  EXPECT_NEAR(area, 27, 1e-12);
}

TEST(Meshing, ElementCountAndDirectionQuestions) {
  // Line 1 is asked for until its answers are right; an empty count or direction puts the walk
  // back to the pick. Both are integer fields: beyond -32768 to 32767 is an input error, and
  // blanks read as 0.
  const std::string line1 =
      "line 26\nkey space\nline 0\nkey space\nline -3\nkey space\n"
      "line x\nkey space\nline 99999\nkey space\nline    \nkey space\nline\n" +  // back
      ClickOn(5, 1) +
      "line 4\nline 5\nkey space\nline\nkey space\n" + ClickOn(5, 1) +
      "line 4\nline 1.5\nkey space\nline -40000\nkey space\nline  \nkey space\nline 1\n";
  std::vector<Step> steps = squareWalk(4, 4);
  steps[0].answers = line1;
  Session s(walk(1, 1, steps, "line n\nline y\n"));
  square(s.model());
  ASSERT_TRUE(s.run(GenerateMesh));
  EXPECT_EQ(messages(s),
            withStart({"NO. OF ELEMENTS EXCEEDS ALLOWABLE RANGE",
                       "NO. OF ELEMENTS MUST BE POSITIVE", "NO. OF ELEMENTS MUST BE POSITIVE",
                       "INPUT ERROR IN \"x\", TRY AGAIN", "INPUT ERROR IN \"99999\", TRY AGAIN",
                       "NO. OF ELEMENTS MUST BE POSITIVE", "DIRECTION MUST BE 1, 2, 3, OR 4",
                       "NO DIRECTION INPUT - RESTART WITH LINE OR ARC DETECTION",
                       "INPUT ERROR IN \"1.5\", TRY AGAIN", "INPUT ERROR IN \"-40000\", TRY AGAIN",
                       "DIRECTION MUST BE 1, 2, 3, OR 4"}));
  EXPECT_EQ(s.model().MaxNode, 25);
  EXPECT_EQ(s.model().ElementCount, 16);
}

TEST(Meshing, AFirstSegmentDownOrLeftIsRefused) {
  const struct {
    int direction;
    const char* message;
  } cases[] = {{3, "I VALUE MUST BE POSITIVE                "},
               {4, "J VALUE MUST BE POSITIVE                "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    std::vector<Step> steps = squareWalk(4, 4);
    steps[0].answers = answers(3, c.direction) + "key space\n" + ClickOn(5, 1) + answers(4, 1);
    Session s(walk(1, 1, steps, "line n\nline y\n"));
    square(s.model());
    ASSERT_TRUE(s.run(GenerateMesh));
    EXPECT_EQ(messages(s), withStart({c.message}));
    EXPECT_EQ(s.model().MaxNode, 25);
    // The refused label was written and then erased.
    const std::string label = "3/" + std::to_string(c.direction);
    int white = 0, black = 0;
    for (const auto& t : s.platform().texts) {
      if (t.text == label) (t.colour == 15 ? white : black) += 1;
    }
    EXPECT_EQ(white, 1);
    EXPECT_EQ(black, 1);
  }
}

TEST(Meshing, LinesAreTurnedToTheWalkForGood) {
  // Line 1 stored from (9,1) to (1,1); line 3, picked first, does not connect to point 1.
  std::vector<Step> steps = squareWalk(2, 2);
  steps.insert(steps.begin(), Step{5, 9, "key space\n"});
  Session s(walk(1, 1, steps, "line n\nline n\n"));
  square(s.model());
  ReverseLine(s.model(), 1);
  ASSERT_TRUE(s.run(GenerateMesh));
  EXPECT_EQ(messages(s), withStart({"LINE OR ARC DOES NOT CONNECT            "}));
  EXPECT_EQ(s.model().Lines[1].StartPoint, 1);
  EXPECT_EQ(s.model().Lines[1].EndPoint, 2);
  EXPECT_EQ(s.model().Lines[3].StartPoint, 3);
  EXPECT_EQ(s.model().MaxNode, 0);  // discarded, but the reversal stays
}

TEST(Meshing, AnArcPickedAgainstItsSenseIsReversed) {
  // A half disc: the bottom (1,1)-(9,1), the sides up to y = 5 and the upper half of the
  // circle about (5,5) of radius 4, stored from (1,5) over (5,9) to (9,5): clockwise.
  Session s(walk(
      1, 1,
      {{5, 1, answers(4, 1)}, {9, 3, answers(2, 2)}, {5, 9, answers(4, 3)}, {1, 3, answers(2, 4)}},
      "line n\nline y\n"));
  ModelStore& m = s.model();
  testing::AddPoints(m, {{1, 1}, {9, 1}, {9, 5}, {1, 5}, {5, 9}});
  AddLine(m, 1, 2);
  AddLine(m, 2, 3);
  AddLine(m, 4, 1);
  ASSERT_EQ(AddArc(m, 4, 5, 3).outcome, ArcOutcome::kBuilt);
  ASSERT_NEAR(m.ArcGeom[1].angle, -kPi, 1e-7);
  m.ElementType = ElementType::kAxisymmetric;
  ASSERT_TRUE(s.run(GenerateMesh));
  EXPECT_EQ(m.Arcs[1].StartPoint, 3);
  EXPECT_EQ(m.Arcs[1].MidPoint, 5);
  EXPECT_EQ(m.Arcs[1].EndPoint, 4);
  EXPECT_EQ(m.Arcs[1].CenterPoint, 6);
  EXPECT_NEAR(m.ArcGeom[1].angle, kPi, 1e-7);
  ASSERT_EQ(m.MaxNode, 15);
  // The top row, left to right, lies on the circle, from the new end back to the new start.
  const double r = 4 / std::sqrt(2.0);
  const double top[5][2] = {{1, 5}, {5 - r, 5 + r}, {5, 9}, {5 + r, 5 + r}, {9, 5}};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(m.NodeXY[11 + k].x, top[k][0], 1e-12);
    EXPECT_NEAR(m.NodeXY[11 + k].y, top[k][1], 1e-12);
  }
  for (int e = 1; e <= m.ElementCount; ++e) EXPECT_GT(signedArea(m, e), 0) << e;
}

// The finite element model and the status box after every way out of GENMESH but keeping.
TEST(Meshing, TheModelStaysUnlessTheMeshIsKept) {
  const struct {
    const char* name;
    std::string script;
    void (*setup)(ModelStore&);
    std::vector<std::string> messages;
  } cases[] = {
      {"Enter at the start point", kFinish, [](ModelStore&) {}, {}},
      {"no start point found",
       ClickOn(5, 5) + "key space\n",
       [](ModelStore& m) { m.WinXMax = m.WinXMin + 1; },  // a pick radius of 1
       {"NO POINT DETECTED"}},
      {"truss",
       "key space\n",
       [](ModelStore& m) { m.ElementType = ElementType::kTruss; },
       {"FOUR NODE ELEMENT REQUIRED              "}},
      {"beam",
       "key space\n",
       [](ModelStore& m) { m.ElementType = ElementType::kBeam; },
       {"FOUR NODE ELEMENT REQUIRED              "}},
      {"walk not closed",
       walk(1, 1, {{5, 1, answers(4, 1)}, {9, 5, answers(4, 2)}, {5, 9, answers(4, 3)}},
            "key space\n"),
       [](ModelStore&) {}, withStart({"PART DEFINITION DID NOT CLOSE           "})},
      {"too many nodes", walk(1, 1, squareWalk(10, 24), "key space\n"), [](ModelStore&) {},
       withStart({"MAX ALLOWED # OF NODES EXCEEDED, REDO MESH"})},
      {"nothing to walk: an empty mesh declined",
       walk(1, 1, {{5, 1, "key space\n"}}, "line n\nline n\n"),
       [](ModelStore& m) {
         for (int k = 1; k <= 4; ++k) DeleteLine(m, k);
       },
       withStart({"NO LINE OR ARC DETECTED"})},
      {"declined", walk(1, 1, squareWalk(4, 4), "line n\nline n\n"), [](ModelStore&) {},
       kStartMessages},
      {"anything but yes",
       walk(1, 1, squareWalk(4, 4), "line q\nline y\nline\nline no\nline\nline maybe\n"),
       [](ModelStore&) {}, kStartMessages},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.script);
    square(s.model());
    finiteElements(s.model());
    c.setup(s.model());
    UpdateStatus(s.state());
    const ModelStore before = s.model();
    ASSERT_TRUE(s.run(GenerateMesh));
    EXPECT_EQ(messages(s), c.messages);
    const ModelStore& m = s.model();
    EXPECT_EQ(m.MaxNode, before.MaxNode);
    EXPECT_EQ(m.ElementCount, before.ElementCount);
    for (int n = 1; n <= 5; ++n) {
      EXPECT_EQ(m.NodeDefined[n], before.NodeDefined[n]) << n;
      EXPECT_EQ(m.NodeXY[n].x, before.NodeXY[n].x) << n;
      EXPECT_EQ(m.RestraintCode[n], before.RestraintCode[n]) << n;
      EXPECT_EQ(m.NodeForce[n].y, before.NodeForce[n].y) << n;
      EXPECT_EQ(m.PressureForce[n].y, before.PressureForce[n].y) << n;
    }
    EXPECT_EQ(m.Elements[1].NodeL, 5);
    EXPECT_EQ(m.EdgeCount, 4);
    EXPECT_EQ(m.EdgePressure[3], 2);
    EXPECT_FALSE(m.EdgesStale);
    EXPECT_EQ(m.ForceScale, 5);
    EXPECT_EQ(m.StatusText, StatusTexts(before));
    EXPECT_EQ(m.StatusText, before.StatusText);
  }
}

TEST(Meshing, AKeptMeshReplacesNodesElementsRestraintsAndLoads) {
  Session s(walk(1, 1, squareWalk(2, 3), "line n\nline Y\n"));
  square(s.model());
  finiteElements(s.model());
  ASSERT_TRUE(s.run(GenerateMesh));
  const ModelStore& m = s.model();
  EXPECT_EQ(m.MaxNode, 12);
  EXPECT_EQ(m.ElementCount, 6);
  EXPECT_TRUE(m.NodeDefined[12]);
  EXPECT_FALSE(m.NodeDefined[13]);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(m.RestraintCode[n], 0) << n;
    EXPECT_EQ(m.NodeForce[n].y, 0) << n;
    EXPECT_EQ(m.PressureForce[n].y, 0) << n;
  }
  EXPECT_EQ(m.EdgeCount, 0);
  EXPECT_EQ(m.EdgePressure[3], 0);
  EXPECT_TRUE(m.EdgesStale);
  EXPECT_EQ(m.ForceScale, 1);
  EXPECT_EQ(m.StatusText, StatusTexts(m));
  EXPECT_EQ(m.StatusText[2], "# NODES  12");
}

TEST(Meshing, NoElementTypeAsksForOne) {
  Session s("key f1\nkey space\n");
  square(s.model());
  s.model().ElementType = ElementType::kNone;
  finiteElements(s.model());
  ASSERT_TRUE(s.run(GenerateMesh));
  EXPECT_EQ(s.model().ElementType, ElementType::kTruss);
  EXPECT_EQ(messages(s), std::vector<std::string>{"FOUR NODE ELEMENT REQUIRED              "});
  EXPECT_EQ(s.model().MaxNode, 5);
  EXPECT_EQ(s.model().ElementCount, 1);
  EXPECT_TRUE(s.textAt(540, 70, "TRUSS", 11));
}

}  // namespace
}  // namespace kova::input
