// The seven pick operations through the headless backend: the nearest candidate, the tie to the
// earlier candidate, entities that are gone, the pick radius, the marker, backing out.
#include "input/screen/picking.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/input/editing_helpers.h"
#include "tests/input/headless_session.h"
#include "tests/input/sample_models.h"
#include "tests/input/screen_points.h"

namespace kova::input {
namespace {

using namespace testing;  // sessions, sample models, picks and messages

// Geometry: points 1 .. 4, two lines and an arc whose reference positions are known.
void geometry(ModelStore& m) {
  m.Points[1] = {3, 5, 0, 1.0};
  m.Points[2] = {7, 5, 0, 1.0};
  m.Points[3] = {5, 9, 0, 1.0};
  m.Points[4] = {5, 1, 0, 1.0};
  m.NextPoint = 5;
  m.Lines[1] = {1, 3, 1};  // midpoint (4, 7)
  m.Lines[2] = {2, 4, 1};  // midpoint (6, 3)
  m.NextLine = 3;
  m.Arcs[1] = {1, 2, 4, 3, 1};  // mid point = point 2, (7, 5)
  m.NextArc = 2;
}

// Nodes 1 (0, 0), 2 (4, 0) and 3 (4, 4): the corners of the element and edge cases.
void cornerNodes(ModelStore& m) {
  AddNode(m, 1, 0, 0);
  AddNode(m, 2, 4, 0);
  AddNode(m, 3, 4, 4);
}

// The geometry above with one change.
std::function<void(ModelStore&)> geometryAnd(void (*change)(ModelStore&)) {
  return [change](ModelStore& m) {
    geometry(m);
    change(m);
  };
}

struct PickCase {
  const char* name;
  std::function<void(ModelStore&)> fill;
  Pick (*pick)(InputState&);
  double x, y;  // where the user clicks
  int expected;
  double markX, markY;  // where the marker is drawn when something is found
};

// The marker texts drawn: "o" in colour 15, at drawing-area positions.
std::vector<testing::DrawnText> markers(Session& s) {
  std::vector<testing::DrawnText> out;
  for (const auto& t : s.platform().texts) {
    if (t.text == "o") out.push_back(t);
  }
  return out;
}

TEST(Picking, NearestTieAndGoneEntities) {
  const PickCase cases[] = {
      {"nearest node",
       [](ModelStore& m) {
         AddNode(m, 1, 1, 1);
         AddNode(m, 2, 5, 5);
         AddNode(m, 3, 9, 1);
       },
       PickNode, 4.6, 4.8, 2, 5, 5},
      // Nodes 1 and 2 are both 2 away from (5, 5): the lower number wins, wherever it lies.
      {"node tie to the lower number",
       [](ModelStore& m) {
         AddNode(m, 2, 3, 5);
         AddNode(m, 1, 7, 5);
       },
       PickNode, 5, 5, 1, 7, 5},
      {"undefined node never picked",
       [](ModelStore& m) {
         AddNode(m, 1, 5, 5);
         AddNode(m, 2, 8, 8);
         m.NodeDefined[1] = false;
       },
       PickNode, 5, 5, 2, 8, 8},
      {"point tie to the lower number", geometry, PickPoint, 5, 5, 1, 3, 5},
      {"deleted point never picked; any positive Active counts", geometryAnd([](ModelStore& m) {
         m.Points[1].Active = 0;
         m.Points[2].Active = 0.5;
       }),
       PickPoint, 4, 5, 2, 7, 5},
      {"line by its midpoint", geometry, PickLine, 6, 2.5, 2, 6, 3},
      {"deleted line never picked", geometryAnd([](ModelStore& m) { m.Lines[2].Active = 0; }),
       PickLine, 6, 2.5, 1, 4, 7},
      {"arc by its mid point", geometry, PickArc, 7.2, 5.1, 1, 7, 5},
      {"deleted arc never picked", geometryAnd([](ModelStore& m) { m.Arcs[1].Active = 0; }),
       PickArc, 7, 5, -1, 0, 0},
      // Line 2 moved so that its midpoint lies as far from the click as the arc's mid point.
      {"line before arc at the same distance", geometryAnd([](ModelStore& m) {
         m.Points[4] = {7, 1, 0, 1.0};  // line 2 from (7, 5) to (7, 1): midpoint (7, 3)
       }),
       PickLineOrArc, 7, 4, 2, 7, 3},
      {"arc as a negative number", geometry, PickLineOrArc, 7, 5.2, -1, 7, 5},
      {"truss element by the midpoint of its nodes",
       [](ModelStore& m) {
         m.ElementType = ElementType::kTruss;
         cornerNodes(m);
         AddElement(m, 1, 2);
         AddElement(m, 2, 3);
       },
       PickElement, 4.2, 1.8, 2, 4, 2},
      // The mean of the four node entries: (1, 2), not the centroid (4/3, 4/3).
      {"triangle by the mean of its four entries",
       [](ModelStore& m) {
         m.ElementType = ElementType::kPlaneStress;
         AddNode(m, 1, 0, 0);
         AddNode(m, 2, 4, 0);
         AddNode(m, 3, 0, 4);
         AddElement(m, 1, 2, 3, 3);
       },
       PickElement, 1, 2, 1, 1, 2},
      {"edge by its midpoint",
       [](ModelStore& m) {
         cornerNodes(m);
         m.Edges[1] = {1, 2};
         m.Edges[2] = {2, 3};
         m.EdgeCount = 2;
       },
       PickEdge, 3.5, 2.2, 2, 4, 2},
      // The pick radius is the autoscale window's width, 11: (9, 8) is 12.04 from node 1.
      {"farther than the pick radius", [](ModelStore& m) { AddNode(m, 1, 0, 0); }, PickNode, 9, 8,
       -1, 0, 0},
      {"just within the pick radius", [](ModelStore& m) { AddNode(m, 1, 0, 0); }, PickNode, 10, 0,
       1, 0, 0},
      // A column of nodes autoscales to a window of width 0: its height, 12, is the radius.
      {"zero-width autoscale window: its height within",
       [](ModelStore& m) {
         AddNode(m, 1, 5, 0);
         m.WinXMin = m.WinXMax = 5;
         m.WinYMin = -1;
         m.WinYMax = 11;
       },
       PickNode, 5, 10.9, 1, 5, 0},
      {"zero-width autoscale window: beyond its height",
       [](ModelStore& m) {
         AddNode(m, 1, 5, 0);
         m.WinXMin = m.WinXMax = 5;
         m.WinYMin = 0;
         m.WinYMax = 6;
       },
       PickNode, 5, 10.9, -1, 0, 0},
      // A single node, or an empty model: no positive width or height; the view window's width,
      // 11 at the start, is the radius.
      {"single-point autoscale window: the view's width",
       [](ModelStore& m) {
         AddNode(m, 1, 0, 0);
         m.WinXMin = m.WinXMax = m.WinYMin = m.WinYMax = 0;
       },
       PickNode, 10, 0, 1, 0, 0},
      {"inverted autoscale window: the view's width", geometryAnd([](ModelStore& m) {
         m.WinXMin = m.WinYMin = 1.2e10;
         m.WinXMax = m.WinYMax = -1.2e10;
       }),
       PickLineOrArc, 7, 5.2, -1, 7, 5},
      {"inverted autoscale window: beyond the view's width",
       [](ModelStore& m) {
         AddNode(m, 1, 0, 0);
         m.WinXMin = m.WinYMin = 1.2e10;
         m.WinXMax = m.WinYMax = -1.2e10;
       },
       PickNode, 9, 8, -1, 0, 0},
      {"empty list", [](ModelStore&) {}, PickEdge, 5, 5, -1, 0, 0},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(ClickOn(c.x, c.y));
    c.fill(s.model());
    Pick result;
    ASSERT_TRUE(s.run([&](InputState& st) { result = c.pick(st); }));
    EXPECT_EQ(result.key, 32);
    EXPECT_EQ(result.entity, c.expected);
    const auto marks = markers(s);
    const bool found = c.pick == PickLineOrArc ? c.expected != 0 : c.expected != -1;
    EXPECT_EQ(result.found, found);
    EXPECT_EQ(result.missed(), !found);
    if (!found) {
      EXPECT_TRUE(marks.empty());
      continue;
    }
    ASSERT_EQ(marks.size(), 1u);
    std::int32_t sx = 0, sy = 0;
    s.state().ui.view.WorldToScreen(c.markX, c.markY, sx, sy);
    EXPECT_EQ(marks[0].x, sx);
    EXPECT_EQ(marks[0].y, sy);
    EXPECT_EQ(marks[0].colour, 15);
    // The marker is on the screen, centred on the reference position, and the text setting is
    // back to left / top afterwards.
    const WorldView& v = s.state().ui.view;
    EXPECT_GT(s.count(v.left + sx - 4, v.top + sy - 4, v.left + sx + 3, v.top + sy + 3, 15), 0);
  }
}

TEST(Picking, BackingOutAndTheCrossHair) {
  const struct {
    const char* name;
    std::string script;
    bool mouse;
    int key;
    int entity;
  } cases[] = {
      {"Enter with the cross-hair", "key enter\n", false, 13, -1},
      {"right button", kBackOut, true, 13, -1},
      // The cross-hair starts at (20, 20) of the drawing area: world (0.026, 9.97).
      {"Space picks under the cross-hair", "key space\n", false, 32, 2},
      {"an arrow moves the cross-hair first", "key right right right\nkey space\n", false, 32, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::SessionOptions options;
    options.mouse = c.mouse;
    Session s(c.script, options);
    AddNode(s.model(), 1, 5, 5);
    AddNode(s.model(), 2, 0, 10);
    AddNode(s.model(), 3, 0.8, 10);
    Pick result;
    ASSERT_TRUE(s.run([&](InputState& st) { result = PickNode(st); }));
    EXPECT_EQ(result.key, c.key);
    if (c.key == 32) {
      EXPECT_EQ(result.entity, c.entity);
    }
    EXPECT_EQ(result.backedOut(), c.key == 13);
    EXPECT_EQ(markers(s).empty(), c.key == 13);
  }
}

TEST(Picking, DetectWritesAndErasesThePrompt) {
  Session s(ClickOn(5, 5));
  AddNode(s.model(), 1, 5, 5);
  Pick result;
  ASSERT_TRUE(s.run([&](InputState& st) { result = Detect(st, "DETECT NODE", PickNode); }));
  EXPECT_EQ(result.entity, 1);
  EXPECT_EQ(s.promptLine(), std::vector<std::string>{"DETECT NODE"});
  EXPECT_EQ(s.count(0, s.layout().promptY, 200, s.layout().promptY + 7, 12), 0);
}

}  // namespace
}  // namespace kova::input
