// The point, line and arc commands through the headless backend, with the picks pointed at the
// points' world positions in the start view.
#include "input/commands/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "input/editing/geometry_edits.h"
#include "tests/input/editing_helpers.h"
#include "tests/input/geometry_checks.h"
#include "tests/input/headless_session.h"
#include "tests/input/screen_points.h"

namespace kova::input {
namespace {

using testing::AddPoints;
using testing::ClickOn;
using testing::Session;

const double kPi = std::acos(-1.0);
const std::string& kFinish = testing::kFinishClick;

// A pick at the far corner of the start view: more than the width of the autoscale window
// (11) from points near the origin, so nothing is found.
std::string clickFar() {
  return ClickOn(10.4, 10.4);
}

std::vector<std::string> messages(Session& s) {
  return testing::ShownMessages(s);
}

TEST(Geometry, CreatePointsMarksThemAndStopsAtOneHundred) {
  Session s("line 2,3\nline x\nkey space\nline 4 5\nline\n");
  ASSERT_TRUE(s.run(CreatePoints));
  const ModelStore& m = s.model();
  EXPECT_EQ(m.NextPoint, 3);
  EXPECT_EQ(m.Points[1].x, 2);
  EXPECT_EQ(m.Points[2].y, 5);
  EXPECT_EQ(m.Points[2].Active, 1.0);
  EXPECT_EQ(messages(s), std::vector<std::string>{"INPUT ERROR IN \"x\", TRY AGAIN"});
  EXPECT_TRUE(s.shown("ENTER X,Y FOR POINT #1 = "));
  EXPECT_TRUE(s.shown("ENTER X,Y FOR POINT #3 = "));
  const auto [px, py] = testing::ScreenPixel(s.state().ui.view, 2, 3);
  EXPECT_GT(s.count(px - 4, py - 4, px + 4, py + 4, 14), 0);  // the "+" is centred on it

  // The 100th point is taken; the 101st is not asked for.
  Session full("line 1,1\nkey space\n");
  for (int k = 1; k < kMaxPoints; ++k) AddPoint(full.model(), 5, 5);
  ASSERT_TRUE(full.run(CreatePoints));
  EXPECT_EQ(full.model().NextPoint, 101);
  EXPECT_TRUE(full.shown("ENTER X,Y FOR POINT #100 = "));
  EXPECT_FALSE(full.shown("ENTER X,Y FOR POINT #101 = "));
  EXPECT_EQ(messages(full), std::vector<std::string>{"MAX ALLOWED # OF POINTS USED"});

  // A point left of or below the view window's corner is stored but not marked.
  Session outside("line -3,5\nline\n");
  ASSERT_TRUE(outside.run(CreatePoints));
  EXPECT_EQ(outside.model().NextPoint, 2);
  EXPECT_EQ(outside.count(111, 60, 529, 478, 14), 0);
}

// A coordinate beyond what a model file can hold and read back is refused like a bad number.
TEST(Geometry, CoordinatesBeyondTheModelFileAreInputErrors) {
  Session s("line 1.5E38,0\nkey space\nline 1,-2E38\nkey space\nline 1,2\nline\n");
  ASSERT_TRUE(s.run(CreatePoints));
  EXPECT_EQ(s.model().NextPoint, 2);
  EXPECT_EQ(s.model().Points[1].y, 2);
  EXPECT_EQ(messages(s), (std::vector<std::string>{"INPUT ERROR IN \"1.5E38,0\", TRY AGAIN",
                                                   "INPUT ERROR IN \"1,-2E38\", TRY AGAIN"}));

  Session move("key space\n" + ClickOn(1, 2) + "line 1.2E38,5\nkey space\nline 1E38,5\n");
  AddPoints(move.model(), {{1, 2}});
  ASSERT_TRUE(move.run(ModifyPoint));
  EXPECT_EQ(move.model().Points[1].x, 1E38);  // the largest coordinate is taken
  EXPECT_EQ(messages(move).back(), "INPUT ERROR IN \"1.2E38,5\", TRY AGAIN");
}

TEST(Geometry, CreateLinesWithItsRefusals) {
  const std::string script = ClickOn(0, 0) + ClickOn(0, 0) + "key space\n" +  // same point
                             ClickOn(0, 0) + clickFar() + "key space\n" +     // none found
                             ClickOn(0, 0) + kFinish +                        // back to step 2
                             ClickOn(0, 0) + ClickOn(2, 0) + kFinish;
  Session s(script);
  AddPoints(s.model(), {{0, 0}, {2, 0}});
  ASSERT_TRUE(s.run(CreateLines));
  const ModelStore& m = s.model();
  EXPECT_EQ(m.NextLine, 2);
  EXPECT_EQ(m.Lines[1].StartPoint, 1);
  EXPECT_EQ(m.Lines[1].EndPoint, 2);
  EXPECT_EQ(messages(s), (std::vector<std::string>{"SAME POINT DETECTED", "NO POINT DETECTED"}));
  const auto [px, py] = testing::ScreenPixel(s.state().ui.view, 1, 0);
  EXPECT_EQ(s.pixel(px, py), 11);

  Session full("key space\n");
  AddPoints(full.model(), {{1, 1}, {5, 1}});
  full.model().NextLine = kMaxLines + 1;
  ASSERT_TRUE(full.run(CreateLines));
  EXPECT_EQ(messages(full), std::vector<std::string>{"MAX ALLOWED # OF LINES USED"});
}

TEST(Geometry, CreateArcsThroughThreePoints) {
  // Points in world units of 2 (the start view is 11 units wide): (1,5), (3,7), (5,5) is the
  // upper half of the circle about (3,5), clockwise; (1,5), (3,3), (5,5) its lower half.
  const std::string script = ClickOn(1, 5) + ClickOn(3, 7) + ClickOn(5, 5) +  // arc 1
                             ClickOn(1, 5) + ClickOn(3, 3) + ClickOn(5, 5) +  // arc 2
                             ClickOn(1, 5) + ClickOn(5, 5) + ClickOn(9, 5) + "key space\n" +
                             ClickOn(7, 7) + ClickOn(9, 9) + ClickOn(5, 5) + "key space\n" +
                             ClickOn(1, 5) + ClickOn(1, 5) + "key space\n" + ClickOn(1, 5) +
                             ClickOn(3, 7) + ClickOn(1, 5) + "key space\n" + ClickOn(1, 5) +
                             ClickOn(3, 7) + kFinish +  // back to step 2
                             kFinish;
  Session s(script);
  AddPoints(s.model(), {{1, 5}, {3, 7}, {5, 5}, {3, 3}, {9, 5}, {7, 7}, {9, 9}});
  ASSERT_TRUE(s.run(CreateArcs));
  const ModelStore& m = s.model();
  ASSERT_EQ(m.NextArc, 3);
  EXPECT_EQ(m.NextPoint, 10);
  const struct {
    int arc, mid, centre;
    double theta;
  } arcs[] = {{1, 2, 8, -kPi}, {2, 4, 9, kPi}};
  for (const auto& a : arcs) {
    SCOPED_TRACE(a.arc);
    EXPECT_EQ(m.Arcs[a.arc].StartPoint, 1);
    EXPECT_EQ(m.Arcs[a.arc].MidPoint, a.mid);
    EXPECT_EQ(m.Arcs[a.arc].EndPoint, 3);
    EXPECT_EQ(m.Arcs[a.arc].CenterPoint, a.centre);
    EXPECT_EQ(m.Arcs[a.arc].Active, 1);
    EXPECT_NEAR(m.Points[a.centre].x, 3, 1e-12);
    EXPECT_NEAR(m.Points[a.centre].y, 5, 1e-12);
    EXPECT_NEAR(m.ArcGeom[a.arc].radius, 2, 1e-12);
    EXPECT_NEAR(m.ArcGeom[a.arc].angle, a.theta, 1e-7);
  }
  EXPECT_EQ(messages(s),
            (std::vector<std::string>{"PTS ARE ON STRAIGHT LINE", "PTS ARE ON STRAIGHT LINE",
                                      "SAME POINT DETECTED", "SAME AS PT1 OR PT2"}));
  // The arcs are drawn at once: the top of the upper one, the bottom of the lower one.
  const auto top = testing::ScreenPixel(s.state().ui.view, 3, 7);
  const auto bottom = testing::ScreenPixel(s.state().ui.view, 3, 3);
  EXPECT_EQ(s.count(top.first - 1, top.second - 1, top.first + 1, top.second + 1, 13) > 0, true);
  EXPECT_EQ(
      s.count(bottom.first - 1, bottom.second - 1, bottom.first + 1, bottom.second + 1, 13) > 0,
      true);
}

// The two half circles over and under the chord (0,0)-(2,0), picked in a view zoomed onto them.
// Every way out of the three point picks: which message, and whether the command goes back to
// its first pick or ends. Creating goes back after Enter or two points the same; modifying
// only after points on a straight line.
TEST(Geometry, ArcPickBranches) {
  const std::string p1 = ClickOn(1, 5), p2 = ClickOn(3, 7), p3 = ClickOn(5, 5), p4 = ClickOn(7, 5),
                    miss = ClickOn(9, 9), key = "key space\n";
  const struct {
    const char* name;
    void (*command)(InputState&);
    std::string script;
    std::vector<std::string> messages;
    int firstPicks;  // how often the first prompt was shown
  } cases[] = {
      {"create: Enter at the start", CreateArcs, kFinish, {}, 1},
      {"create: no start", CreateArcs, miss + key, {"NO POINT DETECTED"}, 1},
      {"create: Enter at the mid", CreateArcs, p1 + kFinish + kFinish, {}, 2},
      {"create: no mid", CreateArcs, p1 + miss + key, {"NO POINT DETECTED"}, 1},
      {"create: mid = start", CreateArcs, p1 + p1 + key + kFinish, {"SAME POINT DETECTED"}, 2},
      {"create: Enter at the end", CreateArcs, p1 + p2 + kFinish + kFinish, {}, 2},
      {"create: no end", CreateArcs, p1 + p2 + miss + key, {"NO POINT DETECTED"}, 1},
      {"create: end = start", CreateArcs, p1 + p2 + p1 + key + kFinish, {"SAME AS PT1 OR PT2"}, 2},
      {"create: end = mid", CreateArcs, p1 + p2 + p2 + key + kFinish, {"SAME AS PT1 OR PT2"}, 2},
      {"create: straight",
       CreateArcs,
       p1 + p3 + p4 + key + kFinish,
       {"PTS ARE ON STRAIGHT LINE"},
       2},
      {"modify: Enter at the arc", ModifyArc, kFinish, {}, 1},
      {"modify: no arc", ModifyArc, miss + key, {"NO ARC DETECTED"}, 1},
      {"modify: Enter at the start", ModifyArc, p2 + kFinish, {}, 1},
      {"modify: no start", ModifyArc, p2 + miss + key, {"NO POINT DETECTED"}, 1},
      {"modify: Enter at the mid", ModifyArc, p2 + p1 + kFinish, {}, 1},
      {"modify: mid = start", ModifyArc, p2 + p1 + p1 + key, {"SAME POINT DETECTED"}, 1},
      {"modify: Enter at the end", ModifyArc, p2 + p1 + p2 + kFinish, {}, 1},
      {"modify: no end", ModifyArc, p2 + p1 + p2 + miss + key, {"NO POINT DETECTED"}, 1},
      {"modify: end = mid", ModifyArc, p2 + p1 + p2 + p2 + key, {"SAME AS PT1 OR PT2"}, 1},
      {"modify: straight",
       ModifyArc,
       p2 + p1 + p3 + p4 + key + kFinish,
       {"PTS ARE ON STRAIGHT LINE"},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.script);
    ModelStore& m = s.model();
    AddPoints(m, {{1, 5}, {3, 7}, {5, 5}});
    AddArc(m, 1, 2, 3);  // centre point 4 at (3, 5)
    AddPoints(m, {{7, 5}});
    m.WinXMin = 0;  // a pick radius of 1: (9, 9) is near nothing
    m.WinXMax = 1;
    const ModelStore before = m;
    ASSERT_TRUE(s.run(c.command));
    EXPECT_EQ(messages(s), c.messages);
    const std::string first =
        c.command == CreateArcs ? "DETECT START POINT 1" : "DETECT ARC TO MODIFY";
    const auto prompts = s.promptLine();
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(), first), c.firstPicks);
    EXPECT_EQ(m.NextArc, before.NextArc);  // nothing was made or changed
    EXPECT_EQ(m.NextPoint, before.NextPoint);
    EXPECT_EQ(m.Arcs[1].MidPoint, 2);
  }
}

TEST(Geometry, HalfCirclesAboutOneZeroBothWays) {
  const struct {
    double midY;
    double theta;
  } cases[] = {{1, -kPi}, {-1, kPi}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.midY);
    WorldView view = testing::StartView();
    view.AspectFit(-1, -2, 3, 2);
    Session s(ClickOn(0, 0, view) + ClickOn(1, c.midY, view) + ClickOn(2, 0, view) +
              ClickOn(1, 1.5, view, "right"));
    s.state().ui.view = view;
    AddPoints(s.model(), {{0, 0}, {1, c.midY}, {2, 0}});
    ASSERT_TRUE(s.run(CreateArcs));
    const ModelStore& m = s.model();
    ASSERT_EQ(m.NextArc, 2);
    EXPECT_EQ(m.Arcs[1].CenterPoint, 4);
    EXPECT_NEAR(m.Points[4].x, 1, 1e-12);
    EXPECT_NEAR(m.Points[4].y, 0, 1e-12);
    EXPECT_NEAR(m.ArcGeom[1].radius, 1, 1e-12);
    EXPECT_NEAR(m.ArcGeom[1].angle, c.theta, 1e-7);
  }
}

TEST(Geometry, TheCentreOfAnArcIsThe100thPointOrNone) {
  const std::string arc = ClickOn(1, 5) + ClickOn(3, 7) + ClickOn(5, 5);
  Session s(arc + kFinish);
  AddPoints(s.model(), {{1, 5}, {3, 7}, {5, 5}});
  while (s.model().NextPoint < kMaxPoints) AddPoint(s.model(), 9, 1);
  ASSERT_TRUE(s.run(CreateArcs));
  EXPECT_EQ(s.model().NextArc, 2);
  EXPECT_EQ(s.model().Arcs[1].CenterPoint, 100);

  Session full(arc + "key space\n" + kFinish);
  AddPoints(full.model(), {{1, 5}, {3, 7}, {5, 5}});
  while (full.model().NextPoint <= kMaxPoints) AddPoint(full.model(), 9, 1);
  ASSERT_TRUE(full.run(CreateArcs));
  EXPECT_EQ(full.model().NextArc, 1);
  EXPECT_EQ(messages(full),
            std::vector<std::string>{"MAX ALLOWED # OF POINTS USED, CANNOT CREATE ARC"});
}

TEST(Geometry, MovingAPointRebuildsItsArcAndKeepsTheOldCentre) {
  Session s("key space\n" + ClickOn(3, 7) + "line 3,3\n");
  AddPoints(s.model(), {{1, 5}, {3, 7}, {5, 5}});
  AddArc(s.model(), 1, 2, 3);
  ASSERT_TRUE(s.run(ModifyPoint));
  const ModelStore& m = s.model();
  EXPECT_EQ(m.Points[2].y, 3);
  EXPECT_EQ(m.Arcs[1].CenterPoint, 5);
  EXPECT_TRUE(PointExists(m, 4));
  EXPECT_NEAR(m.ArcGeom[1].angle, kPi, 1e-7);
  EXPECT_EQ(messages(s),
            std::vector<std::string>{
                "WARNING: AUTOMATIC MODIFY OF ALL LINES AND ARCS USING A MODIFIED POINT"});
  // Redrawn: the old centre shows as a point, the arc now runs below the chord.
  const auto below = testing::ScreenPixel(s.state().ui.view, 3, 3);
  EXPECT_GT(s.count(below.first - 1, below.second - 6, below.first + 1, below.second + 6, 13), 0);

  // Moved onto the chord, the arc cannot be built again and is deleted.
  Session flat("key space\n" + ClickOn(3, 7) + "line 3,5\nkey space\n");
  AddPoints(flat.model(), {{1, 5}, {3, 7}, {5, 5}});
  AddArc(flat.model(), 1, 2, 3);
  ASSERT_TRUE(flat.run(ModifyPoint));
  EXPECT_FALSE(ArcExists(flat.model(), 1));
  EXPECT_EQ(messages(flat).back(), "PTS ARE ON STRAIGHT LINE, ARC IS DELETED");

  // With all 100 points used no new centre can be made: the arc is deleted, with its message.
  Session full("key space\n" + ClickOn(3, 7) + "line 3,3\nkey space\n");
  AddPoints(full.model(), {{1, 5}, {3, 7}, {5, 5}});
  AddArc(full.model(), 1, 2, 3);
  while (full.model().NextPoint <= kMaxPoints) AddPoint(full.model(), 9, 1);
  ASSERT_TRUE(full.run(ModifyPoint));
  EXPECT_FALSE(ArcExists(full.model(), 1));
  EXPECT_EQ(full.model().Points[2].y, 3);
  EXPECT_EQ(messages(full).back(), "MAX ALLOWED # OF POINTS USED, CANNOT CREATE ARC");
}

// Every arc rebuilt marks its new centre at once, as a new arc does, before the message of a
// later arc that can no longer be built.
TEST(Geometry, MovingAPointMarksEachNewCentreInArcOrder) {
  Session s("key space\n" + ClickOn(3, 7) + "line 3,3\n");  // ends at the message of arc 2
  AddPoints(s.model(), {{1, 5}, {3, 7}, {5, 5}, {4, 2}, {5, 1}});
  AddArc(s.model(), 1, 2, 3);  // centre point 6
  AddArc(s.model(), 2, 4, 5);  // on a straight line once point 2 is at (3, 3)
  EXPECT_FALSE(s.run(ModifyPoint));
  EXPECT_EQ(messages(s).back(), "PTS ARE ON STRAIGHT LINE, ARC IS DELETED");
  EXPECT_EQ(s.model().Arcs[1].CenterPoint, 8);
  const auto [cx, cy] = testing::ScreenPixel(s.state().ui.view, 3, 5);
  EXPECT_GT(s.count(cx - 4, cy - 4, cx + 4, cy + 4, 14), 0);
}

TEST(Geometry, DeletingACentrePointDeletesItsArc) {
  Session s("key space\n" + ClickOn(3, 5));
  AddPoints(s.model(), {{1, 5}, {3, 7}, {5, 5}});
  AddArc(s.model(), 1, 2, 3);
  AddLine(s.model(), 1, 3);
  ASSERT_TRUE(s.run(DeletePoints));
  EXPECT_FALSE(PointExists(s.model(), 4));
  EXPECT_FALSE(ArcExists(s.model(), 1));
  EXPECT_TRUE(LineExists(s.model(), 1));
  EXPECT_TRUE(PointExists(s.model(), 1));
  EXPECT_EQ(messages(s),
            std::vector<std::string>{
                "WARNING: AUTOMATIC DELETE OF ALL LINES AND ARCS USING A DELETED POINT"});
}

// What each command says when nothing of its kind exists: never created, or all deleted.
TEST(Geometry, MessagesWithoutEntities) {
  const struct {
    const char* name;
    void (*command)(InputState&);
    int pointsCreated;
    bool deleted;
    std::vector<std::string> expected;
  } cases[] = {
      {"modify point", ModifyPoint, 0, false, {"NO DEFINED POINTS TO MODIFY"}},
      {"delete point", DeletePoints, 0, false, {"NO DEFINED POINTS TO DELETE"}},
      {"query point", QueryPoints, 0, false, {"NO DEFINED POINTS TO QUERY"}},
      {"modify line", ModifyLine, 0, false, {"NO DEFINED LINES TO MODIFY"}},
      {"delete line", DeleteLines, 0, false, {"NO DEFINED LINES TO MODIFY"}},
      {"query line", QueryLines, 0, false, {"NO DEFINED LINES TO QUERY"}},
      {"modify arc", ModifyArc, 0, false, {"NO DEFINED ARCS TO MODIFY"}},
      {"delete arc", DeleteArcs, 0, false, {"NO DEFINED ARCS TO MODIFY"}},
      {"query arc", QueryArcs, 0, false, {"NO DEFINED ARCS TO QUERY"}},
      {"line from one point",
       CreateLines,
       1,
       false,
       {"NOT ENOUGH DEFINED POINTS TO CREATE A LINE"}},
      {"arc from two points", CreateArcs, 2, false, {"NOT ENOUGH DEFINED POINTS TO CREATE AN ARC"}},
      // Once created, deleted points still count: the warning, then nothing to pick.
      {"modify deleted",
       ModifyPoint,
       3,
       true,
       {"WARNING: AUTOMATIC MODIFY OF ALL LINES AND ARCS USING A MODIFIED POINT",
        "NO POINT DETECTED"}},
      {"delete deleted",
       DeletePoints,
       3,
       true,
       {"WARNING: AUTOMATIC DELETE OF ALL LINES AND ARCS USING A DELETED POINT",
        "NO POINT DETECTED"}},
      {"query deleted", QueryPoints, 3, true, {"NO POINT DETECTED"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s("key space\n" + ClickOn(5, 5) + "key space\n");
    for (int k = 0; k < c.pointsCreated; ++k) AddPoint(s.model(), k, k);
    if (c.deleted) {
      for (int k = 1; k <= c.pointsCreated; ++k) DeletePoint(s.model(), k);
    }
    ASSERT_TRUE(s.run(c.command));
    EXPECT_EQ(messages(s), c.expected);
  }
}

TEST(Geometry, ModifyAndDeleteLinesAndArcs) {
  Session s(ClickOn(3, 1) + ClickOn(5, 5) + ClickOn(1, 1) +                  // line 1 becomes 3-1
            ClickOn(3, 7) + ClickOn(5, 5) + ClickOn(3, 3) + ClickOn(1, 5) +  // arc 1 turned over
            ClickOn(2, 3));  // delete line 1, now from (5,5) to (1,1)
  AddPoints(s.model(), {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {3, 7}, {3, 3}});
  AddLine(s.model(), 1, 2);
  AddArc(s.model(), 4, 5, 3);  // centre point 7 at (3, 5)
  ASSERT_TRUE(s.run(ModifyLine));
  EXPECT_EQ(s.model().Lines[1].StartPoint, 3);
  EXPECT_EQ(s.model().Lines[1].EndPoint, 1);
  ASSERT_TRUE(s.run(ModifyArc));
  const ModelStore& m = s.model();
  EXPECT_EQ(m.Arcs[1].StartPoint, 3);
  EXPECT_EQ(m.Arcs[1].MidPoint, 6);
  EXPECT_EQ(m.Arcs[1].EndPoint, 4);
  EXPECT_EQ(m.Arcs[1].CenterPoint, 8);
  EXPECT_TRUE(PointExists(m, 7));
  EXPECT_NEAR(m.ArcGeom[1].angle, -kPi, 1e-7);
  ASSERT_TRUE(s.run(DeleteLines));
  EXPECT_FALSE(LineExists(s.model(), 1));
  EXPECT_EQ(s.model().NextLine, 2);
}

// Re-connecting a line: each way out ends the command and leaves the line as it was.
TEST(Geometry, ModifyLineBranches) {
  const std::string line = ClickOn(3, 1), p3 = ClickOn(5, 5), miss = ClickOn(9, 9),
                    key = "key space\n";
  const struct {
    const char* name;
    std::string script;
    std::vector<std::string> messages;
  } cases[] = {
      {"Enter at the line", kFinish, {}},
      {"no line", miss + key, {"NO LINE DETECTED"}},
      {"Enter at point 1", line + kFinish, {}},
      {"no point 1", line + miss + key, {"NO POINT DETECTED"}},
      {"Enter at point 2", line + p3 + kFinish, {}},
      {"no point 2", line + p3 + miss + key, {"NO POINT DETECTED"}},
      {"the same point twice", line + p3 + p3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.script);
    ModelStore& m = s.model();
    AddPoints(m, {{1, 1}, {5, 1}, {5, 5}});
    AddLine(m, 1, 2);
    m.WinXMin = 0;  // a pick radius of 1
    m.WinXMax = 1;
    ASSERT_TRUE(s.run(ModifyLine));
    EXPECT_EQ(messages(s), c.messages);
    EXPECT_EQ(m.Lines[1].StartPoint, 1);
    EXPECT_EQ(m.Lines[1].EndPoint, 2);
  }
}

TEST(Geometry, QueriesReportInTheLowerRightBox) {
  Session s(ClickOn(3, 7) + "key space\n" + kFinish + ClickOn(5, 5) + "key space\n" + kFinish +
            ClickOn(3, 5) + "key space\n" + kFinish);
  AddPoints(s.model(), {{1, 5}, {3, 7}, {5, 5}});
  AddArc(s.model(), 1, 2, 3);
  AddLine(s.model(), 3, 1);
  ASSERT_TRUE(s.run(QueryArcs));
  const auto& texts = s.platform().texts;
  auto drawn = [&](int y, const std::string& text) {
    for (const auto& t : texts) {
      if (t.x == 540 && t.y == y && t.colour == 15 && t.text == text) return true;
    }
    return false;
  };
  EXPECT_TRUE(drawn(280, "NUMBER  1"));
  EXPECT_TRUE(drawn(300, "STRT PT   1"));
  EXPECT_TRUE(drawn(320, "MID PT    2"));
  EXPECT_TRUE(drawn(340, "END PT    3"));
  EXPECT_TRUE(drawn(360, "CTR PT    4"));
  EXPECT_TRUE(drawn(400, "R =    2.000"));
  EXPECT_TRUE(drawn(420, "_/= -180.000"));
  EXPECT_TRUE(s.textAt(540, 420, "            ", 0));  // erased after the key
  ASSERT_TRUE(s.run(QueryPoints));
  EXPECT_TRUE(drawn(280, "NUMBER  3"));
  EXPECT_TRUE(drawn(300, "X -    5.000"));
  EXPECT_TRUE(drawn(320, "Y -    5.000"));
  ASSERT_TRUE(s.run(QueryLines));  // line 1 from point 3 to point 1, midpoint (3, 5)
  EXPECT_TRUE(drawn(300, "STRT PT   3"));
  EXPECT_TRUE(drawn(320, "END PT    1"));
}

// The query of one arc whose radius and angle are set as given.
std::vector<std::pair<int, std::string>> arcQuery(double radius, double theta) {
  Session s(ClickOn(3, 7) + "key space\n" + kFinish);
  ModelStore& m = s.model();
  AddPoints(m, {{1, 5}, {3, 7}, {5, 5}});
  AddArc(m, 1, 2, 3);
  m.ArcGeom[1] = {radius, theta};
  EXPECT_TRUE(s.run(QueryArcs));
  const auto texts = testing::QueryTexts(s);
  return {texts.end() - 2, texts.end()};
}

// A number wider than its field is written in full: the field only sets the least width.
TEST(Geometry, QueriesWriteWideNumbersInFull) {
  EXPECT_EQ(arcQuery(12345.678, -kPi), (std::vector<std::pair<int, std::string>>{
                                           {400, "R = 12345.678"}, {420, "_/= -180.000"}}));

  // Point 100 far out to the left, in a view about it.
  WorldView view = testing::StartView();
  view.AspectFit(-1010, -9, -990, 11);
  Session far(ClickOn(-1000.5, 1, view) + "key space\n" + kFinish);
  far.state().ui.view = view;
  while (far.model().NextPoint < kMaxPoints) AddPoint(far.model(), 9, 9);
  AddPoint(far.model(), -1000.5, 1);
  ASSERT_TRUE(far.run(QueryPoints));
  EXPECT_EQ(testing::QueryTexts(far),
            (std::vector<std::pair<int, std::string>>{
                {280, "NUMBER 100"}, {300, "X - -1000.500"}, {320, "Y -    1.000"}}));
}

// The angle in degrees is theta x 180 / pi, worked in that order: 0.0225 degrees, which the
// rounding of that order leaves just below the half.
TEST(Geometry, TheArcQueryTurnsTheAngleIntoDegreesInOrder) {
  EXPECT_EQ(arcQuery(2, 3.9269908169872416e-4)[1],
            (std::pair<int, std::string>{420, "_/=    0.022"}));
}

}  // namespace
}  // namespace kova::input
