// The geometry entity commands of automatic meshing: create, modify, delete and query points,
// lines and arcs. Each command prompts and picks, calls a geometry edit and draws.
#include "input/commands/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/fixed_format.h"
#include "input/commands/display_options.h"
#include "input/commands/meshing.h"
#include "input/commands/view.h"
#include "input/editing/geometry_edits.h"
#include "input/model/model_file.h"
#include "input/screen/drawing.h"
#include "input/screen/model_steps.h"
#include "input/screen/picking.h"
#include "input/screen/prompts.h"
#include "toolkit/interaction/input_line.h"
#include "toolkit/interaction/parsers.h"

namespace kova::input {
namespace {

constexpr const char* kNoPointDetected = "NO POINT DETECTED";
constexpr const char* kNoLineDetected = "NO LINE DETECTED";
constexpr const char* kNoArcDetected = "NO ARC DETECTED";
constexpr const char* kSamePointDetected = "SAME POINT DETECTED";
constexpr const char* kSameAsPt1OrPt2 = "SAME AS PT1 OR PT2";
constexpr const char* kPointsOnStraightLine = "PTS ARE ON STRAIGHT LINE";
constexpr const char* kNoPointForCentre = "MAX ALLOWED # OF POINTS USED, CANNOT CREATE ARC";

// The message of a refused arc construction.
const char* arcRefusal(ArcOutcome outcome) {
  return outcome == ArcOutcome::kStraight ? kPointsOnStraightLine : kNoPointForCentre;
}

// How the commands pick one kind of entity, and what they say when none is near.
struct EntityKind {
  Pick (*pick)(InputState&);
  const char* noneDetected;
};
const EntityKind kPoint{PickPoint, kNoPointDetected};
const EntityKind kLine{PickLine, kNoLineDetected};
const EntityKind kArc{PickArc, kNoArcDetected};

// One pick: no value when the user backs out (`backedOut` is then set) or nothing is near (its
// message shown).
std::optional<int> pickOne(InputState& state, const EntityKind& kind, const std::string& prompt,
                           bool* backedOut = nullptr) {
  const Pick p = Detect(state, prompt, kind.pick);
  if (backedOut) *backedOut = p.backedOut();
  if (p.backedOut()) return std::nullopt;
  if (p.entity == kNothingPicked) {
    ShowMessage(state.ui, kind.noneDetected);
    return std::nullopt;
  }
  return p.entity;
}

// Whether an entity of a kind was ever created (its counter `next` above 1, deleted ones
// counting); otherwise the message `noneCreated`.
bool everCreated(InputState& state, int next, const char* noneCreated) {
  if (next > 1) return true;
  ShowMessage(state.ui, noneCreated);
  return false;
}

// The start of a command on one existing entity: the check that one was ever created, the
// warning where there is one, and the pick. No value when the command ends there.
std::optional<int> pickExisting(InputState& state, int next, const char* noneCreated,
                                const char* warning, const EntityKind& kind,
                                const std::string& prompt) {
  if (!everCreated(state, next, noneCreated)) return std::nullopt;
  if (warning) ShowMessage(state.ui, warning);
  return pickOne(state, kind, prompt);
}

// The "+" of a point just created, when it lies right of and above the view window's lower
// left corner (the drawing area clips the rest).
void markNewPoint(InputState& state, int point) {
  const Point& p = state.model.Points[point];
  const WorldView& v = state.ui.view;
  if (!(p.x > v.viewXMin && p.y > v.viewYMin)) return;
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
  return FormatInteger(value, std::max(width, static_cast<int>(std::to_string(value).size())));
}

// Three decimals in at least eight characters.
std::string real(double value) {
  return FormatFixedAtLeast(value, 8, 3);
}

using ReportRows = std::vector<std::pair<int, std::string>>;

// A query: the entities picked one after the other until Enter or a failed pick, each reported
// with its rows of the 640 x 480 design, then a key.
template <class Rows>
void queryEach(InputState& state, int next, const char* noneCreated, const EntityKind& kind,
               const std::string& prompt, Rows rows) {
  if (!everCreated(state, next, noneCreated)) return;
  while (const std::optional<int> entity = pickOne(state, kind, prompt)) {
    std::vector<QueryLine> lines;
    for (const auto& [row, text] : rows(*entity)) lines.push_back({DesignY(state, row), text});
    ShowQuery(state, lines);
  }
}

// Deleting one line or arc: its Active flag cleared, its points kept. `name` is its kind as the
// undo step names it ("LINE").
void deleteOne(InputState& state, int next, const char* noneCreated, const EntityKind& kind,
               const std::string& prompt, void (*erase)(ModelStore&, int), const char* name) {
  if (const auto entity = pickExisting(state, next, noneCreated, nullptr, kind, prompt)) {
    erase(state.model, *entity);
    Redraw(state);
    RecordStep(state, std::string(name) + " " + std::to_string(*entity) + " DELETED");
  }
}

}  // namespace

// --- Points ---------------------------------------------------------------------------------

void CreatePoints(InputState& state) {
  ModelStore& m = state.model;
  while (m.NextPoint <= kMaxPoints) {
    double x = 0, y = 0;
    const std::string question = "ENTER X,Y FOR POINT #" + std::to_string(m.NextPoint) + " = ";
    if (!askCoordinates(state, question, x, y)) return;
    const int point = AddPoint(m, x, y);
    markNewPoint(state, point);
    RecordStep(state, "POINT " + std::to_string(point) + " CREATED");
  }
  ShowMessage(state.ui, "MAX ALLOWED # OF POINTS USED");
}

void ModifyPoint(InputState& state) {
  const std::optional<int> point =
      pickExisting(state, state.model.NextPoint, "NO DEFINED POINTS TO MODIFY",
                   "WARNING: AUTOMATIC MODIFY OF ALL LINES AND ARCS USING A MODIFIED POINT", kPoint,
                   "DETECT POINT TO MODIFY");
  if (!point) return;
  double x = 0, y = 0;
  const std::string question = "ENTER NEW X,Y FOR POINT #" + std::to_string(*point) + " = ";
  if (!askCoordinates(state, question, x, y)) return;
  // In arc order: each rebuilt arc marks its new centre, each one deleted says why.
  for (const ArcEdit& edit : MovePoint(state.model, *point, x, y)) {
    if (edit.outcome == ArcOutcome::kBuilt) {
      markNewPoint(state, edit.centre);
    } else if (edit.outcome == ArcOutcome::kStraight) {
      ShowMessage(state.ui, "PTS ARE ON STRAIGHT LINE, ARC IS DELETED");
    } else if (edit.outcome == ArcOutcome::kNoFreePoint) {
      ShowMessage(state.ui, kNoPointForCentre);
    }
  }
  Redraw(state);
  RecordStep(state, "POINT " + std::to_string(*point) + " MOVED");
}

void DeletePoints(InputState& state) {
  const std::optional<int> point =
      pickExisting(state, state.model.NextPoint, "NO DEFINED POINTS TO DELETE",
                   "WARNING: AUTOMATIC DELETE OF ALL LINES AND ARCS USING A DELETED POINT", kPoint,
                   "DETECT POINT TO DELETE");
  if (!point) return;
  DeletePoint(state.model, *point);
  Redraw(state);
  RecordStep(state, "POINT " + std::to_string(*point) + " DELETED");
}

void QueryPoints(InputState& state) {
  const ModelStore& m = state.model;
  queryEach(state, m.NextPoint, "NO DEFINED POINTS TO QUERY", kPoint, "DETECT POINT",
            [&](int point) -> ReportRows {
              const Point& p = m.Points[point];
              return {{280, "NUMBER " + number(point, 2)},
                      {300, "X - " + real(p.x)},
                      {320, "Y - " + real(p.y)}};
            });
}

// --- Lines ----------------------------------------------------------------------------------

void CreateLines(InputState& state) {
  ModelStore& m = state.model;
  if (m.NextPoint <= 2) {
    ShowMessage(state.ui, "NOT ENOUGH DEFINED POINTS TO CREATE A LINE");
    return;
  }
  for (;;) {
    if (m.NextLine > kMaxLines) {
      ShowMessage(state.ui, "MAX ALLOWED # OF LINES USED");
      return;
    }
    const std::optional<int> first = pickOne(state, kPoint, "DETECT POINT 1");
    if (!first) return;
    const std::optional<int> second = pickOne(state, kPoint, "DETECT POINT 2");
    if (!second) continue;
    if (*second == *first) {
      ShowMessage(state.ui, kSamePointDetected);
      continue;
    }
    const int line = AddLine(m, *first, *second);
    SetDrawingViewport(state);
    DrawLine(state, line, kLineColour);
    SetScreenViewport(state);
    RecordStep(state, "LINE " + std::to_string(line) + " CREATED");
  }
}

void ModifyLine(InputState& state) {
  const std::optional<int> line =
      pickExisting(state, state.model.NextLine, "NO DEFINED LINES TO MODIFY", nullptr, kLine,
                   "DETECT LINE TO MODIFY");
  if (!line) return;
  const std::optional<int> first = pickOne(state, kPoint, "DETECT NEW POINT 1");
  if (!first) return;
  const std::optional<int> second = pickOne(state, kPoint, "DETECT NEW POINT 2");
  if (!second || *first == *second) return;
  SetLine(state.model, *line, *first, *second);
  Redraw(state);
  RecordStep(state, "LINE " + std::to_string(*line) + " CHANGED");
}

void DeleteLines(InputState& state) {
  deleteOne(state, state.model.NextLine, "NO DEFINED LINES TO MODIFY", kLine, "DETECT LINE",
            DeleteLine, "LINE");
}

void QueryLines(InputState& state) {
  const ModelStore& m = state.model;
  queryEach(state, m.NextLine, "NO DEFINED LINES TO QUERY", kLine, "DETECT LINE",
            [&](int line) -> ReportRows {
              const Line& l = m.Lines[line];
              return {{280, "NUMBER " + number(line, 2)},
                      {300, "STRT PT " + number(l.StartPoint, 3)},
                      {320, "END PT  " + number(l.EndPoint, 3)}};
            });
}

// --- Arcs -----------------------------------------------------------------------------------

namespace {

// The start, mid and end point of an arc, picked with their checks.
struct ArcPoints {
  int start = 0, mid = 0, end = 0;
};
enum class ArcPick {
  kPicked,
  kEnd,    // the command ends: nothing near, or Enter at the start point
  kAgain,  // back to the command's loop: Enter after the start point, or two points the same
};

// The three picks of an arc. When `backToLoop` is false, every way out but kPicked ends the
// command.
ArcPick pickArcPoints(InputState& state, const char* const prompts[3], bool backToLoop,
                      ArcPoints& points) {
  const ArcPick again = backToLoop ? ArcPick::kAgain : ArcPick::kEnd;
  bool backedOut = false;
  const std::optional<int> start = pickOne(state, kPoint, prompts[0]);
  if (!start) return ArcPick::kEnd;
  const std::optional<int> mid = pickOne(state, kPoint, prompts[1], &backedOut);
  if (!mid) return backedOut ? again : ArcPick::kEnd;
  if (*mid == *start) {
    ShowMessage(state.ui, kSamePointDetected);
    return again;
  }
  const std::optional<int> end = pickOne(state, kPoint, prompts[2], &backedOut);
  if (!end) return backedOut ? again : ArcPick::kEnd;
  if (*end == *start || *end == *mid) {
    ShowMessage(state.ui, kSameAsPt1OrPt2);
    return again;
  }
  points = {*start, *mid, *end};
  return ArcPick::kPicked;
}

}  // namespace

void CreateArcs(InputState& state) {
  ModelStore& m = state.model;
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
    ArcPoints p;
    const ArcPick picked = pickArcPoints(state, prompts, true, p);
    if (picked == ArcPick::kEnd) return;
    if (picked == ArcPick::kAgain) continue;
    const ArcEdit edit = AddArc(m, p.start, p.mid, p.end);
    if (edit.outcome != ArcOutcome::kBuilt) {
      ShowMessage(state.ui, arcRefusal(edit.outcome));
      continue;
    }
    markNewPoint(state, edit.centre);
    SetDrawingViewport(state);
    DrawArc(state, edit.arc, kArcColour);
    SetScreenViewport(state);
    RecordStep(state, "ARC " + std::to_string(edit.arc) + " CREATED");
  }
}

void ModifyArc(InputState& state) {
  if (!everCreated(state, state.model.NextArc, "NO DEFINED ARCS TO MODIFY")) return;
  static const char* const prompts[3] = {"DETECT NEW START POINT 1", "DETECT NEW MID POINT 2",
                                         "DETECT NEW END POINT 3"};
  for (;;) {
    const std::optional<int> arc = pickOne(state, kArc, "DETECT ARC TO MODIFY");
    ArcPoints p;
    if (!arc || pickArcPoints(state, prompts, false, p) != ArcPick::kPicked) return;
    const ArcEdit edit = RedefineArc(state.model, *arc, p.start, p.mid, p.end);
    if (edit.outcome != ArcOutcome::kBuilt) {
      ShowMessage(state.ui, arcRefusal(edit.outcome));
      continue;
    }
    Redraw(state);
    RecordStep(state, "ARC " + std::to_string(*arc) + " CHANGED");
    return;
  }
}

void DeleteArcs(InputState& state) {
  deleteOne(state, state.model.NextArc, "NO DEFINED ARCS TO MODIFY", kArc, "DETECT ARC", DeleteArc,
            "ARC");
}

void QueryArcs(InputState& state) {
  const ModelStore& m = state.model;
  const double pi = std::acos(-1.0);
  queryEach(state, m.NextArc, "NO DEFINED ARCS TO QUERY", kArc, "DETECT ARC",
            [&](int arc) -> ReportRows {
              const Arc& a = m.Arcs[arc];
              const ArcGeometry& g = m.ArcGeom[arc];
              return {{280, "NUMBER " + number(arc, 2)},
                      {300, "STRT PT " + number(a.StartPoint, 3)},
                      {320, "MID PT  " + number(a.MidPoint, 3)},
                      {340, "END PT  " + number(a.EndPoint, 3)},
                      {360, "CTR PT  " + number(a.CenterPoint, 3)},
                      {400, "R = " + real(g.radius)},
                      {420, "_/= " + real(g.angle * 180 / pi)}};
            });
}

// --- Menus ----------------------------------------------------------------------------------

namespace {

// The sub-menu of one entity kind: its four commands, then the view and display options.
InputMenu entityMenu(InputCommand create, InputCommand modify, InputCommand erase,
                     InputCommand query) {
  return {9,
          {{1, "F1 CREATE    ", create},
           {2, "F2 MODIFY    ", modify},
           {3, "F3 DELETE    ", erase},
           {6, "F6 QUERY  ", query},
           {8, "F8 VIEW OPTS ", ViewOptionsMenu},
           {9, "F9 DSPLY OPTS", DisplayOptionsMenu},
           {10, "F10 PREV MENU"}}};
}

}  // namespace

const InputMenu kPointMenu = entityMenu(CreatePoints, ModifyPoint, DeletePoints, QueryPoints);
const InputMenu kLineMenu = entityMenu(CreateLines, ModifyLine, DeleteLines, QueryLines);
const InputMenu kArcMenu = entityMenu(CreateArcs, ModifyArc, DeleteArcs, QueryArcs);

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
