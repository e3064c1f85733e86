// The geometry entity commands of automatic meshing: create, modify, delete and query points,
// lines and arcs. Each command prompts and picks, calls a geometry edit and draws.
#include "input/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/fixed_format.h"
#include "input/display_options.h"
#include "input/drawing.h"
#include "input/geometry_edits.h"
#include "input/meshing.h"
#include "input/model_file.h"
#include "input/picking.h"
#include "input/prompts.h"
#include "input/view.h"
#include "toolkit/input_line.h"
#include "toolkit/parsers.h"

namespace kova::input {
namespace {

// Runs the interactive point, line and arc commands that the menu tables at the end bind to
// function keys. A command first checks the Next counters, which hold the number the next new
// entity gets, so 1 means none exists. It then collects picks or typed coordinates, and the model
// is changed only after all of them are in. Create commands draw just the new entity and ask
// again, modify and delete commands redraw the whole view, and query commands repeat until a pick
// fails. Failed picks return false everywhere, with backing out told apart from a miss by a
// separate flag.
constexpr const char* kNoPointDetected = "NO POINT DETECTED";
constexpr const char* kNoLineDetected = "NO LINE DETECTED";
constexpr const char* kNoArcDetected = "NO ARC DETECTED";
constexpr const char* kSamePointDetected = "SAME POINT DETECTED";
constexpr const char* kSameAsPt1OrPt2 = "SAME AS PT1 OR PT2";
constexpr const char* kPointsOnStraightLine = "PTS ARE ON STRAIGHT LINE";
constexpr const char* kNoPointForCentre = "MAX ALLOWED # OF POINTS USED, CANNOT CREATE ARC";

// The message of a refused arc construction.
const char* arcRefusal(ArcOutcome outcome) {
  // Every outcome other than kStraight gets the text about the missing centre point, so this is
  // called only after kBuilt has been ruled out.
  return outcome == ArcOutcome::kStraight ? kPointsOnStraightLine : kNoPointForCentre;
}

// A pick of the given kind; none found shows its message. True when an entity was picked.
bool pickEntity(InputState& state, const std::string& prompt, Pick (*pick)(InputState&),
                const char* noneMessage, int& entity, bool& backedOut) {
  const Pick p = Detect(state, prompt, pick);
  // Set on every call, so a caller can tell a silent back-out from a miss that has already shown
  // its message. Both return false.
  backedOut = p.backedOut();
  if (backedOut) return false;
  if (p.entity == kNothingPicked) {
    ShowMessage(state.ui, noneMessage);
    return false;
  }
  // Written only on success; after a back-out or a miss the caller's number keeps its earlier
  // value.
  entity = p.entity;
  return true;
}

// The "+" of a point just created, when it lies right of and above the view window's lower
// left corner (the drawing area clips the rest).
void markNewPoint(InputState& state, int point) {
  const Point& p = state.model.Points[point];
  const WorldView& v = state.ui.view;
  // The comparison is strict, so a point exactly on the left or lower edge of the window gets no
  // mark.
  if (!(p.x > v.viewXMin && p.y > v.viewYMin)) return;
  // The drawing viewport is set for this one draw and the screen viewport is put back straight
  // after; the line and arc commands wrap their single draws in the same pair.
  SetDrawingViewport(state);
  DrawPoint(state, point, kPointColour);
  SetScreenViewport(state);
}

// Reads "X,Y" until it parses to coordinates that a model file can hold and read back; false
// for an empty answer.
bool askCoordinates(InputState& state, const std::string& question, double& x, double& y) {
  for (;;) {
    const std::string answer = InputLine(state.ui, question);
    if (answer.empty()) return false;
    const TwoReals r = ParseTwoReals(answer);
    // Both values must pass before either is stored, so x and y are never left half updated. A
    // rejected answer shows its error and the question is asked again.
    if (r.ok() && StorableCoordinate(r.value1) && StorableCoordinate(r.value2)) {
      x = r.value1;
      y = r.value2;
      return true;
    }
    ShowMessage(state.ui, InputErrorText(answer));
  }
}

// Numbers right-aligned in at least the given width; a wider number is written in full, so a
// query never hides a value that does not fit its field.
std::string number(int value, int width) {
  // With width 2, 7 is padded to two characters, while 123 widens the field to 3.
  return FormatInteger(value, std::max(width, static_cast<int>(std::to_string(value).size())));
}

// Three decimals in at least eight characters.
std::string real(double value) {
  // With a null buffer of size 0, snprintf only returns the length needed. 12.5 needs 6 characters
  // and is padded to 8; 123456.789 needs 10 and gets 10. A value that is not finite skips the
  // measuring and uses width 8.
  const int digits = std::isfinite(value) ? std::snprintf(nullptr, 0, "%.3f", value) : 0;
  return FormatFixed(value, std::max(8, digits), 3);
}

// A query report: the lines at their rows of the 640 x 480 design, then a key.
void report(InputState& state, std::initializer_list<std::pair<int, std::string>> rows) {
  std::vector<QueryLine> lines;
  for (const auto& [row, text] : rows) lines.push_back({DesignY(state, row), text});
  ShowQuery(state, lines);
}

}  // namespace

// --- Points ---------------------------------------------------------------------------------

void CreatePoints(InputState& state) {
  ModelStore& m = state.model;
  // NextPoint is read again on each turn through the reference, so point kMaxPoints can still be
  // made and the loop stops after it. An empty answer leaves without the message about the limit.
  while (m.NextPoint <= kMaxPoints) {
    double x = 0, y = 0;
    const std::string question = "ENTER X,Y FOR POINT #" + std::to_string(m.NextPoint) + " = ";
    if (!askCoordinates(state, question, x, y)) return;
    markNewPoint(state, AddPoint(m, x, y));
  }
  ShowMessage(state.ui, "MAX ALLOWED # OF POINTS USED");
}

void ModifyPoint(InputState& state) {
  ModelStore& m = state.model;
  if (m.NextPoint == 1) {
    ShowMessage(state.ui, "NO DEFINED POINTS TO MODIFY");
    return;
  }
  // Shown before the pick, while the user can still back out with nothing changed.
  ShowMessage(state.ui, "WARNING: AUTOMATIC MODIFY OF ALL LINES AND ARCS USING A MODIFIED POINT");
  int point = 0;
  bool backedOut = false;
  if (!pickEntity(state, "DETECT POINT TO MODIFY", PickPoint, kNoPointDetected, point, backedOut)) {
    return;
  }
  double x = 0, y = 0;
  const std::string question = "ENTER NEW X,Y FOR POINT #" + std::to_string(point) + " = ";
  // The new position is complete before MovePoint is called, so an empty answer leaves the point
  // and its arcs as they were.
  if (!askCoordinates(state, question, x, y)) return;
  // In arc order: each rebuilt arc marks its new centre, each one deleted says why.
  for (const ArcEdit& edit : MovePoint(m, point, x, y)) {
    // One move can affect several arcs with different results, so each edit is reported by itself,
    // and one refused arc does not stop the reports of the rest.
    if (edit.outcome == ArcOutcome::kBuilt) {
      markNewPoint(state, edit.centre);
    } else if (edit.outcome == ArcOutcome::kStraight) {
      ShowMessage(state.ui, "PTS ARE ON STRAIGHT LINE, ARC IS DELETED");
    } else if (edit.outcome == ArcOutcome::kNoFreePoint) {
      ShowMessage(state.ui, kNoPointForCentre);
    }
  }
  // The whole view is drawn again because lines and arcs that use the point change with it.
  Redraw(state);
}

void DeletePoints(InputState& state) {
  ModelStore& m = state.model;
  if (m.NextPoint == 1) {
    ShowMessage(state.ui, "NO DEFINED POINTS TO DELETE");
    return;
  }
  ShowMessage(state.ui, "WARNING: AUTOMATIC DELETE OF ALL LINES AND ARCS USING A DELETED POINT");
  int point = 0;
  bool backedOut = false;
  if (!pickEntity(state, "DETECT POINT TO DELETE", PickPoint, kNoPointDetected, point, backedOut)) {
    return;
  }
  // The pick is the only confirmation: once a point is detected it is deleted without a further
  // question. One call deletes one point.
  DeletePoint(m, point);
  Redraw(state);
}

void QueryPoints(InputState& state) {
  const ModelStore& m = state.model;
  if (m.NextPoint == 1) {
    ShowMessage(state.ui, "NO DEFINED POINTS TO QUERY");
    return;
  }
  int point = 0;
  bool backedOut = false;
  // Each report is followed by a new pick; backing out or missing ends the query.
  while (pickEntity(state, "DETECT POINT", PickPoint, kNoPointDetected, point, backedOut)) {
    const Point& p = m.Points[point];
    report(state, {{280, "NUMBER " + number(point, 2)},
                   {300, "X - " + real(p.x)},
                   {320, "Y - " + real(p.y)}});
  }
}

// --- Lines ----------------------------------------------------------------------------------

void CreateLines(InputState& state) {
  ModelStore& m = state.model;
  // A line needs two points, and NextPoint is 3 once numbers 1 and 2 have been given out.
  if (m.NextPoint <= 2) {
    ShowMessage(state.ui, "NOT ENOUGH DEFINED POINTS TO CREATE A LINE");
    return;
  }
  for (;;) {
    // Tested inside the loop, so the limit is checked again after every line made.
    if (m.NextLine > kMaxLines) {
      ShowMessage(state.ui, "MAX ALLOWED # OF LINES USED");
      return;
    }
    int first = 0, second = 0;
    bool backedOut = false;
    // Failing at the first point ends the command, whether by backing out or by a miss.
    if (!pickEntity(state, "DETECT POINT 1", PickPoint, kNoPointDetected, first, backedOut)) {
      return;
    }
    if (!pickEntity(state, "DETECT POINT 2", PickPoint, kNoPointDetected, second, backedOut)) {
      // Failing at the second point only drops the first one, and the loop starts again at point
      // 1.
      continue;
    }
    if (second == first) {
      ShowMessage(state.ui, kSamePointDetected);
      continue;
    }
    const int line = AddLine(m, first, second);
    // Only the new line is drawn, as nothing already on the screen has changed.
    SetDrawingViewport(state);
    DrawLine(state, line, kLineColour);
    SetScreenViewport(state);
  }
}

void ModifyLine(InputState& state) {
  ModelStore& m = state.model;
  if (m.NextLine == 1) {
    ShowMessage(state.ui, "NO DEFINED LINES TO MODIFY");
    return;
  }
  int line = 0, first = 0, second = 0;
  bool backedOut = false;
  // The picks run in order and the first failure skips the rest, so the line keeps its old ends
  // unless all three succeed.
  if (!pickEntity(state, "DETECT LINE TO MODIFY", PickLine, kNoLineDetected, line, backedOut) ||
      !pickEntity(state, "DETECT NEW POINT 1", PickPoint, kNoPointDetected, first, backedOut) ||
      !pickEntity(state, "DETECT NEW POINT 2", PickPoint, kNoPointDetected, second, backedOut)) {
    return;
  }
  // Equal ends finish the command without a message and leave the line as it was, unlike
  // CreateLines, which reports them and asks again.
  if (first == second) return;
  SetLine(m, line, first, second);
  Redraw(state);
}

void DeleteLines(InputState& state) {
  if (state.model.NextLine == 1) {
    ShowMessage(state.ui, "NO DEFINED LINES TO MODIFY");
    return;
  }
  int line = 0;
  bool backedOut = false;
  // A single pick is made, so one call deletes at most one line.
  if (!pickEntity(state, "DETECT LINE", PickLine, kNoLineDetected, line, backedOut)) return;
  DeleteLine(state.model, line);
  Redraw(state);
}

void QueryLines(InputState& state) {
  const ModelStore& m = state.model;
  if (m.NextLine == 1) {
    ShowMessage(state.ui, "NO DEFINED LINES TO QUERY");
    return;
  }
  int line = 0;
  bool backedOut = false;
  while (pickEntity(state, "DETECT LINE", PickLine, kNoLineDetected, line, backedOut)) {
    const Line& l = m.Lines[line];
    report(state, {{280, "NUMBER " + number(line, 2)},
                   {300, "STRT PT " + number(l.StartPoint, 3)},
                   {320, "END PT  " + number(l.EndPoint, 3)}});
  }
}

// --- Arcs -----------------------------------------------------------------------------------

namespace {

// Picks the start, mid and end point of an arc with their checks. `again` tells the caller to
// go back to its loop (Enter, or two points the same) rather than to end the command.
bool pickArcPoints(InputState& state, const char* const prompts[3], bool backToLoop, int& start,
                   int& mid, int& end, bool& again) {
  bool backedOut = false;
  again = false;
  // A failure here leaves again false, so at the start point both Enter and a miss end the
  // command.
  if (!pickEntity(state, prompts[0], PickPoint, kNoPointDetected, start, backedOut)) return false;
  if (!pickEntity(state, prompts[1], PickPoint, kNoPointDetected, mid, backedOut)) {
    // Only backing out returns to the caller's loop; a miss at the mid point ends the command.
    // When backToLoop is false, again stays false throughout.
    again = backedOut && backToLoop;
    return false;
  }
  if (mid == start) {
    ShowMessage(state.ui, kSamePointDetected);
    again = backToLoop;
    return false;
  }
  if (!pickEntity(state, prompts[2], PickPoint, kNoPointDetected, end, backedOut)) {
    again = backedOut && backToLoop;
    return false;
  }
  // Start and mid were already compared, so these two tests complete the check that all three
  // differ. Start 4, mid 6, end 4 is refused by the first.
  if (end == start || end == mid) {
    ShowMessage(state.ui, kSameAsPt1OrPt2);
    again = backToLoop;
    return false;
  }
  return true;
}

}  // namespace

void CreateArcs(InputState& state) {
  ModelStore& m = state.model;
  // Three points are needed, and NextPoint is 4 once numbers 1 to 3 have been given out.
  if (m.NextPoint <= 3) {
    ShowMessage(state.ui, "NOT ENOUGH DEFINED POINTS TO CREATE AN ARC");
    return;
  }
  static const char* const prompts[3] = {"DETECT START POINT 1", "DETECT MID POINT 2",
                                         "DETECT END POINT 3"};
  for (;;) {
    if (m.NextArc > kMaxArcs) {
      ShowMessage(state.ui, "MAX ALLOWED # OF ARCS USED");
      return;
    }
    int start = 0, mid = 0, end = 0;
    bool again = false;
    if (!pickArcPoints(state, prompts, true, start, mid, end, again)) {
      if (again) continue;
      return;
    }
    const ArcEdit edit = AddArc(m, start, mid, end);
    // A refused arc does not end the command: the reason is shown and picking starts again at the
    // start point.
    if (edit.outcome != ArcOutcome::kBuilt) {
      ShowMessage(state.ui, arcRefusal(edit.outcome));
      continue;
    }
    // The centre is a point in its own right with its own number, so it is marked like a typed
    // point before the arc is drawn.
    markNewPoint(state, edit.centre);
    SetDrawingViewport(state);
    DrawArc(state, edit.arc, kArcColour);
    SetScreenViewport(state);
  }
}

void ModifyArc(InputState& state) {
  ModelStore& m = state.model;
  if (m.NextArc == 1) {
    ShowMessage(state.ui, "NO DEFINED ARCS TO MODIFY");
    return;
  }
  static const char* const prompts[3] = {"DETECT NEW START POINT 1", "DETECT NEW MID POINT 2",
                                         "DETECT NEW END POINT 3"};
  // Only a refused redefinition repeats the loop, and it starts again from picking the arc. A
  // failed pick or repeated points end the command.
  for (;;) {
    int arc = 0, start = 0, mid = 0, end = 0;
    bool backedOut = false, again = false;
    // Passing false for backToLoop means again can never be set, so one return covers every
    // failure.
    if (!pickEntity(state, "DETECT ARC TO MODIFY", PickArc, kNoArcDetected, arc, backedOut) ||
        !pickArcPoints(state, prompts, false, start, mid, end, again)) {
      return;
    }
    const ArcEdit edit = RedefineArc(m, arc, start, mid, end);
    if (edit.outcome != ArcOutcome::kBuilt) {
      ShowMessage(state.ui, arcRefusal(edit.outcome));
      continue;
    }
    // The full redraw also takes the arc's former shape off the screen.
    Redraw(state);
    return;
  }
}

void DeleteArcs(InputState& state) {
  if (state.model.NextArc == 1) {
    ShowMessage(state.ui, "NO DEFINED ARCS TO MODIFY");
    return;
  }
  int arc = 0;
  bool backedOut = false;
  // Nothing is deleted unless an arc was detected; a back-out or a miss returns with the view
  // untouched.
  if (!pickEntity(state, "DETECT ARC", PickArc, kNoArcDetected, arc, backedOut)) return;
  DeleteArc(state.model, arc);
  Redraw(state);
}

void QueryArcs(InputState& state) {
  const ModelStore& m = state.model;
  if (m.NextArc == 1) {
    ShowMessage(state.ui, "NO DEFINED ARCS TO QUERY");
    return;
  }
  // Used to turn the stored angle from radians into degrees: pi / 2 is reported as 90.000.
  const double pi = std::acos(-1.0);
  int arc = 0;
  bool backedOut = false;
  while (pickEntity(state, "DETECT ARC", PickArc, kNoArcDetected, arc, backedOut)) {
    const Arc& a = m.Arcs[arc];
    const ArcGeometry& g = m.ArcGeom[arc];
    report(state, {{280, "NUMBER " + number(arc, 2)},
                   {300, "STRT PT " + number(a.StartPoint, 3)},
                   {320, "MID PT  " + number(a.MidPoint, 3)},
                   {340, "END PT  " + number(a.EndPoint, 3)},
                   {360, "CTR PT  " + number(a.CenterPoint, 3)},
                   {400, "R = " + real(g.radius)},
                   {420, "_/= " + real(g.angle * 180 / pi)}});
  }
}

// --- Menus ----------------------------------------------------------------------------------

const InputMenu kPointMenu{9,
                           {{1, "F1 CREATE    ", CreatePoints},
                            {2, "F2 MODIFY    ", ModifyPoint},
                            {3, "F3 DELETE    ", DeletePoints},
                            {6, "F6 QUERY  ", QueryPoints},
                            {8, "F8 VIEW OPTS ", ViewOptionsMenu},
                            {9, "F9 DSPLY OPTS", DisplayOptionsMenu},
                            {10, "F10 PREV MENU"}}};
// Each entry holds a key number, its label and the command to run; F10 has no command. The three
// entity menus use the same keys for the same actions, so a change to one layout should be made in
// all three.
const InputMenu kLineMenu{9,
                          {{1, "F1 CREATE    ", CreateLines},
                           {2, "F2 MODIFY    ", ModifyLine},
                           {3, "F3 DELETE    ", DeleteLines},
                           {6, "F6 QUERY  ", QueryLines},
                           {8, "F8 VIEW OPTS ", ViewOptionsMenu},
                           {9, "F9 DSPLY OPTS", DisplayOptionsMenu},
                           {10, "F10 PREV MENU"}}};
const InputMenu kArcMenu{9,
                         {{1, "F1 CREATE    ", CreateArcs},
                          {2, "F2 MODIFY    ", ModifyArc},
                          {3, "F3 DELETE    ", DeleteArcs},
                          {6, "F6 QUERY  ", QueryArcs},
                          {8, "F8 VIEW OPTS ", ViewOptionsMenu},
                          {9, "F9 DSPLY OPTS", DisplayOptionsMenu},
                          {10, "F10 PREV MENU"}}};

// The lambdas adapt RunMenu, which also needs the screen and a menu, to the one-argument form of a
// command. Each submenu runs inside this menu's command, so leaving it comes back here.
const InputMenu kAutomeshMenu{
    9,
    {{1, "F1 POINT     ", [](InputState& s) { RunMenu(s.ui, kPointMenu, s); }},
     {2, "F2 LINE      ", [](InputState& s) { RunMenu(s.ui, kLineMenu, s); }},
     {3, "F3 ARC       ", [](InputState& s) { RunMenu(s.ui, kArcMenu, s); }},
     {4, "F4 GENMESH   ", GenerateMesh},
     {8, "F8 VIEW OPTS ", ViewOptionsMenu},
     {9, "F9 DSPLY OPTS", DisplayOptionsMenu},
     {10, "F10 PREV MENU"}}};

void AutomeshMenu(InputState& state) {
  RunMenu(state.ui, kAutomeshMenu, state);
}

}  // namespace kova::input
