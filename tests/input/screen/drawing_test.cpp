// The model redraw through the headless backend: every symbol family at its pixel position and
// colour, the switches, mono mode and the display options menu.
#include "input/screen/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "input/commands/display_options.h"
#include "tests/input/headless_session.h"
#include "tests/input/sample_models.h"

namespace kova::input {
namespace {

using testing::AddElement;
using testing::AddNode;
using testing::Session;

struct Pixel {
  int x, y;
};

// A session whose view shows world 0 .. 418 in both directions on the 418-pixel drawing area,
// so that world (x, y) is pixel (111 + x, 478 - y); the autoscale window is the same square.
class DrawingTest : public ::testing::Test {
 protected:
  DrawingTest() : s_("") {
    s_.state().ui.view.AspectFit(0, 0, 418, 418);
    ModelStore& m = s_.model();
    m.WinXMin = m.WinYMin = 0;
    m.WinXMax = m.WinYMax = 418;
  }
  static Pixel at(double x, double y) {
    return {111 + int(std::lround(x)), 478 - int(std::lround(y))};
  }
  int pixel(Pixel p) const { return s_.pixel(p.x, p.y); }
  int pixel(Pixel p, int dx, int dy) const { return s_.pixel(p.x + dx, p.y + dy); }
  // Pixels of `colour` anywhere in the drawing area.
  int inArea(int colour) const { return s_.count(111, 60, 529, 478, colour); }
  ModelStore& model() { return s_.model(); }
  void redraw() { Redraw(s_.state()); }
  Session s_;
};

TEST_F(DrawingTest, PointsLinesAndArcs) {
  ModelStore& m = model();
  m.Points[1] = {50, 400, 0, 1.0};
  m.Points[2] = {80, 400, 0, 0.0};  // deleted
  m.Points[3] = {110, 400, 0, 0.5};
  m.Points[4] = {50, 350, 0, 0.0};
  m.Points[5] = {150, 350, 0, 0.0};
  m.Points[6] = {300, 350, 0, 0.0};
  m.Points[7] = {250, 350, 0, 0.0};
  m.Points[8] = {300, 250, 0, 0.0};
  m.Points[9] = {200, 250, 0, 0.0};
  m.NextPoint = 10;
  m.Lines[1] = {4, 5, 1};
  m.Lines[2] = {1, 6, 0};  // deleted
  m.NextLine = 3;
  m.Arcs[1] = {6, 0, 0, 7, 1};  // a quarter circle from (300, 350) about (250, 350)
  m.ArcGeom[1] = {50, std::acos(-1.0) / 2};
  m.Arcs[2] = {8, 0, 0, 9, 1};  // 0.03 radian: one chord
  m.ArcGeom[2] = {100, 0.03};
  m.NextArc = 3;
  redraw();
  const Pixel p1 = at(50, 400);
  EXPECT_TRUE(s_.textAt(p1.x - 4, p1.y - 4, "+", 14));
  EXPECT_EQ(s_.count(at(80, 400).x - 4, p1.y - 4, at(110, 400).x + 4, p1.y + 4, 14), 0);
  EXPECT_EQ(pixel(at(100, 350)), 11);
  EXPECT_EQ(pixel(at(100, 351)), 0);
  EXPECT_EQ(s_.count(at(140, 400).x, p1.y, at(200, 400).x, p1.y, 11), 0);  // the deleted line
  // The quarter circle passes 45 degrees at (285.36, 385.36), the chord of arc 2 ends at
  // (299.96, 253.00).
  const Pixel mid = at(250 + 50 * std::sqrt(0.5), 350 + 50 * std::sqrt(0.5));
  EXPECT_GT(s_.count(mid.x - 1, mid.y - 1, mid.x + 1, mid.y + 1, 13), 0);
  EXPECT_EQ(pixel(at(250, 400)), 13);
  EXPECT_EQ(pixel(at(300, 251)), 13);
  EXPECT_EQ(pixel(at(300, 253)), 13);
  EXPECT_EQ(pixel(at(300, 255)), 0);
}

TEST_F(DrawingTest, NodesAndElements) {
  ModelStore& m = model();
  m.ElementType = ElementType::kTruss;
  AddNode(m, 1, 100, 100);
  AddNode(m, 2, 300, 100);
  AddNode(m, 3, 100, 300);
  AddNode(m, 4, 500, 300);  // beyond the view window: not drawn
  AddElement(m, 1, 2);
  redraw();
  const Pixel n3 = at(100, 300);
  EXPECT_TRUE(s_.textAt(n3.x - 4, n3.y - 4, "*", 12));
  EXPECT_EQ(pixel(at(250, 100)), 9);
  EXPECT_EQ(pixel(at(250, 101)), 0);
  // The status box follows every redraw.
  EXPECT_TRUE(s_.textAt(540, 70, "TRUSS", 11));
  EXPECT_TRUE(s_.textAt(540, 110, "# NODES   4", 11));
  EXPECT_TRUE(s_.textAt(540, 130, "# ELEMS   1", 11));

  // Numbers, written from the node and from the element's midpoint.
  m.LabelSwitch[kNodeNumbers] = m.LabelSwitch[kElementNumbers] = true;
  redraw();
  EXPECT_TRUE(s_.inkAt(n3.x, n3.y, "3", 12));
  const Pixel middle = at(200, 100);
  EXPECT_TRUE(s_.inkAt(middle.x, middle.y, "1", 9));
}

TEST_F(DrawingTest, QuadrilateralsAndTriangles) {
  ModelStore& m = model();
  m.ElementType = ElementType::kPlaneStress;
  AddNode(m, 1, 100, 100);
  AddNode(m, 2, 200, 100);
  AddNode(m, 3, 200, 200);
  AddNode(m, 4, 100, 200);
  AddNode(m, 5, 300, 100);
  AddElement(m, 1, 2, 3, 4);
  AddElement(m, 2, 5, 3, 3);
  m.LabelSwitch[kElementNumbers] = true;
  redraw();
  for (Pixel p :
       {at(150, 100), at(200, 150), at(150, 200), at(100, 150), at(250, 100), at(250, 150)}) {
    EXPECT_EQ(pixel(p), 9) << p.x << "," << p.y;
  }
  // Element numbers at the mean of the four node entries: a triangle counts its third twice.
  EXPECT_TRUE(s_.inkAt(at(150, 150).x, at(150, 150).y, "1", 9));
  EXPECT_TRUE(s_.inkAt(at(225, 150).x, at(225, 150).y, "2", 9));
}

TEST_F(DrawingTest, RestraintSymbols) {
  ModelStore& m = model();
  AddNode(m, 1, 100, 300);
  AddNode(m, 2, 250, 300);
  AddNode(m, 3, 100, 150);
  AddNode(m, 4, 250, 150);
  AddNode(m, 5, 350, 300);
  m.RestraintCode[1] = 1;
  m.RestraintCode[2] = 2;
  m.RestraintCode[3] = 4;
  m.RestraintCode[4] = InclinedRestraintCode(30.0);
  m.RestraintCode[5] = 7;
  redraw();
  const Pixel a = at(100, 300), b = at(250, 300), c = at(100, 150), d = at(250, 150),
              e = at(350, 300);
  // X fixed: the base 20 pixels to the left, 7 above and below.
  for (int dy : {-7, 0, 7}) EXPECT_EQ(pixel(a, -20, dy), 14);
  EXPECT_EQ(pixel(a), 14);
  // Y fixed: the base 20 pixels below.
  for (int dx : {-7, 0, 7}) EXPECT_EQ(pixel(b, dx, 20), 14);
  // Rotation fixed: the stroke below and left.
  for (Pixel p : {Pixel{-14, 24}, {-18, 22}, {-22, 18}, {-24, 14}})
    EXPECT_EQ(pixel(c, p.x, p.y), 14);
  // Inclined at 30 degrees: the Y triangle turned, corners at (+4, +21) and (+16, +14).
  EXPECT_EQ(pixel(d, 4, 21), 14);
  EXPECT_EQ(pixel(d, 16, 14), 14);
  EXPECT_EQ(pixel(d, -7, 20), 0);
  // Code 7: all three.
  EXPECT_EQ(pixel(e, -20, 0), 14);
  EXPECT_EQ(pixel(e, 0, 20), 14);
  EXPECT_EQ(pixel(e, -24, 14), 14);
}

TEST_F(DrawingTest, ForceAndMomentSymbols) {
  ModelStore& m = model();
  m.ElementType = ElementType::kBeam;
  m.ForceScale = 100;
  AddNode(m, 1, 100, 300);
  AddNode(m, 2, 300, 300);
  AddNode(m, 3, 100, 100);
  AddNode(m, 4, 300, 100);
  AddNode(m, 5, 200, 200);
  AddNode(m, 6, 350, 30);
  m.NodeForce[1] = {100, 0, 0};   // 50 pixels right
  m.NodeForce[2] = {-100, 0, 0};  // tip at the node, lying to its right
  m.NodeForce[3] = {0, 100, 0};   // up
  m.NodeForce[4] = {0, -100, 0};  // tip at the node, lying above it
  m.NodeForce[5] = {10, 0, 5};    // a moment follows the force
  m.NodeForce[6] = {0, 0, 5};     // a moment alone shows nothing
  m.EntitySwitch[kShowNodes] = false;
  redraw();
  const Pixel a = at(100, 300), b = at(300, 300), c = at(100, 100), d = at(300, 100),
              e = at(200, 200), f = at(350, 30);
  EXPECT_EQ(pixel(a, 57, 0), 15);  // arrow tip: 50 + 7
  EXPECT_EQ(pixel(a, 0, -3), 15);
  EXPECT_EQ(pixel(a, 0, 3), 15);
  EXPECT_EQ(pixel(a, 58, 0), 0);
  EXPECT_EQ(pixel(b), 15);
  EXPECT_EQ(pixel(b, 57, -3), 15);
  EXPECT_EQ(pixel(b, -1, 0), 0);
  EXPECT_EQ(pixel(c, 0, -57), 15);
  EXPECT_EQ(pixel(c, -3, 0), 15);
  EXPECT_EQ(pixel(d), 15);
  EXPECT_EQ(pixel(d, -3, -57), 15);
  EXPECT_EQ(pixel(d, 0, 1), 0);
  EXPECT_EQ(pixel(e, 41, -23), 15);
  EXPECT_EQ(pixel(e, 46, -26), 15);
  EXPECT_EQ(s_.count(f.x - 10, f.y - 60, f.x + 60, f.y + 10, 15), 0);
}

TEST_F(DrawingTest, ForcesFarBeyondTheForceScaleReachTheEdge) {
  // A force scale that no longer fits the forces (or a damaged file's 0) gives arrows longer
  // than the drawing area: they run to its edge in their own direction.
  ModelStore& m = model();
  m.ElementType = ElementType::kTruss;
  AddNode(m, 1, 100, 300);
  AddNode(m, 2, 300, 100);
  m.NodeForce[1] = {1.0e12, 0, 0};
  m.NodeForce[2] = {0, 1.0e12, 0};
  m.EntitySwitch[kShowNodes] = false;
  redraw();
  const Pixel a = at(100, 300), b = at(300, 100);
  EXPECT_EQ(pixel(a, 300, -3), 15);
  EXPECT_EQ(pixel(a, -5, 0), 0);
  EXPECT_EQ(pixel(b, 3, -250), 15);
  EXPECT_EQ(pixel(b, 0, 5), 0);
  m.ForceScale = 0;
  redraw();
  EXPECT_EQ(pixel(a, 300, -3), 15);
  EXPECT_EQ(pixel(b, 3, -250), 15);
}

TEST_F(DrawingTest, PressureSymbols) {
  ModelStore& m = model();
  m.ElementType = ElementType::kPlaneStress;
  AddNode(m, 1, 100, 200);
  AddNode(m, 2, 300, 200);
  AddNode(m, 3, 100, 300);
  AddNode(m, 4, 300, 300);
  m.Edges[1] = {1, 2};
  m.EdgePressure[1] = 5;
  m.Edges[2] = {3, 4};  // no pressure
  m.EdgeCount = 2;
  m.EntitySwitch[kShowNodes] = false;
  redraw();
  // Two lines 6 and 9 pixels to the right of the direction from node 1 to node 2: below it.
  const Pixel mid = at(200, 200);
  EXPECT_EQ(pixel(mid, 0, 6), 15);
  EXPECT_EQ(pixel(mid, 0, 9), 15);
  EXPECT_EQ(pixel(mid, 0, 7), 0);
  EXPECT_EQ(pixel(mid), 0);
  EXPECT_EQ(s_.count(at(100, 300).x, at(100, 300).y - 10, at(300, 300).x, at(300, 300).y + 10, 15),
            0);
  // Both nodes beyond the same side of the autoscale window: not drawn.
  m.WinYMax = 150;
  redraw();
  EXPECT_EQ(inArea(15), 0);
}

TEST_F(DrawingTest, SymbolsOnlyInsideTheAutoscaleWindow) {
  ModelStore& m = model();
  AddNode(m, 1, 300, 300);
  m.RestraintCode[1] = 3;
  m.NodeForce[1] = {1, 1, 0};
  m.WinXMax = m.WinYMax = 200;  // the node lies outside it but inside the view
  m.LabelSwitch[kNodeNumbers] = true;
  redraw();
  const Pixel n = at(300, 300);
  EXPECT_TRUE(s_.inkAt(n.x - 4, n.y - 4, "*", 12));
  EXPECT_TRUE(s_.inkAt(n.x, n.y, "1", 12));
  EXPECT_EQ(inArea(14), 0);
  EXPECT_EQ(inArea(15), 0);
}

// A model with something of every family.
void fillEverything(ModelStore& m) {
  m.ElementType = ElementType::kBeam;
  m.Points[1] = {50, 400, 0, 1.0};
  m.Points[2] = {150, 400, 0, 1.0};
  m.NextPoint = 3;
  m.Lines[1] = {1, 2, 1};
  m.Arcs[1] = {2, 0, 0, 1, 1};
  m.ArcGeom[1] = {100, 1.0};
  m.NextLine = m.NextArc = 2;
  AddNode(m, 1, 100, 100);
  AddNode(m, 2, 300, 100);
  AddElement(m, 1, 2);
  m.RestraintCode[1] = 7;
  m.NodeForce[2] = {0, -1, 2};
  m.LabelSwitch[kNodeNumbers] = m.LabelSwitch[kElementNumbers] = true;
}

TEST_F(DrawingTest, MonoModeDrawsEverythingInColourFifteen) {
  fillEverything(model());
  s_.state().ui.colours.build(true);
  redraw();
  int other = 0;
  for (int colour = 1; colour < 15; ++colour) other += inArea(colour);
  EXPECT_EQ(other, 0);
  EXPECT_GT(inArea(15), 200);
  EXPECT_TRUE(s_.textAt(540, 70, "BEAM", 15));
}

TEST_F(DrawingTest, EntitySwitchesLeaveTheirFamilyOut) {
  const struct {
    int entity;
    int colour;
  } cases[] = {{kShowPoints, 14},  {kShowLines, 11},      {kShowArcs, 13},
               {kShowElements, 9}, {kShowRestraints, 14}, {kShowLoads, 15}};
  fillEverything(model());
  model().LabelSwitch[kNodeNumbers] = model().LabelSwitch[kElementNumbers] = false;
  redraw();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entity);
    const int before = inArea(c.colour);
    model().EntitySwitch[c.entity] = false;
    redraw();
    EXPECT_LT(inArea(c.colour), before);
    model().EntitySwitch[c.entity] = true;
  }
  model().EntitySwitch[kShowNodes] = false;
  redraw();
  EXPECT_EQ(inArea(12), 0);
  // Label switches 3 to 5 change nothing.
  const std::vector<std::uint8_t> picture = s_.platform().framebuffer();
  model().LabelSwitch[3] = model().LabelSwitch[4] = model().LabelSwitch[5] = true;
  redraw();
  EXPECT_EQ(s_.platform().framebuffer(), picture);
}

TEST(Drawing, StartAngleOfEachQuadrantAndAxis) {
  const double pi = std::acos(-1.0);
  const struct {
    double dx, dy, angle;
  } cases[] = {{1, 0, 0},      {-1, 0, pi},         {0, 2, pi / 2},        {0, -2, -pi / 2},
               {1, 1, pi / 4}, {-1, 1, 3 * pi / 4}, {-1, -1, -3 * pi / 4}, {1, -1, -pi / 4},
               {0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(StartAngle(c.dx, c.dy), c.angle, 1e-15) << c.dx << "," << c.dy;
  }
}

TEST(DisplayOptions, SwitchesAndMonoThroughTheMenus) {
  // Nodes off (an empty answer is yes), then on again refused, node numbers on, leave; mono
  // refused, then mono on.
  Session s(
      "key f1\nkey f4\nline\nkey f4\nline n\nkey f10\nkey f2\nkey f1\nline y\nkey f10\n"
      "key f4\nline no\nkey f4\nline\nkey f10\n");
  ASSERT_TRUE(s.run(DisplayOptionsMenu));
  EXPECT_FALSE(s.model().EntitySwitch[kShowNodes]);
  EXPECT_TRUE(s.model().LabelSwitch[kNodeNumbers]);
  EXPECT_TRUE(s.state().ui.colours.monoMode);
  EXPECT_EQ(s.state().ui.colours[12], 15);
  EXPECT_EQ(s.promptLine(),
            (std::vector<std::string>{"OK TO SWITCH OFF [Y]# ", "OK TO SWITCH ON [Y]# ",
                                      "OK TO SWITCH ON [Y]# ", "OK TO SWITCH COLOR TO MONO [Y]? ",
                                      "OK TO SWITCH COLOR TO MONO [Y]? "}));
  EXPECT_TRUE(s.textAt(540, 70, "UNDEFINED", 15));  // redrawn in mono

  Session back("key f4\nline\nkey f4\nline\nkey f10\n");
  ASSERT_TRUE(back.run(DisplayOptionsMenu));
  EXPECT_FALSE(back.state().ui.colours.monoMode);
  // In mono mode the prompt colour is 15.
  const auto& texts = back.platform().texts;
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const testing::DrawnText& t) {
    return t.text == "OK TO SWITCH MONO TO COLOR [Y]? " && t.colour == 15;
  }));
}

}  // namespace
}  // namespace kova::input
