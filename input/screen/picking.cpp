// Picking an entity on the drawing: the seven pick operations and the pick marker.
#include "input/screen/picking.h"

#include <cmath>

#include "input/screen/drawing.h"
#include "input/screen/prompts.h"
#include "toolkit/interaction/cursor.h"
#include "toolkit/interaction/input_line.h"

namespace kova::input {
namespace {

// The search of one pick: the candidates are offered in table order and the first one closer
// than every earlier one wins, so a tie goes to the earlier candidate.
class Nearest {
 public:
  // The radius becomes the first best distance, so one comparison in offer tests both the pick
  // radius and nearness.
  Nearest(double x, double y, double radius) : x_(x), y_(y), best_(radius) {}
  void offer(int entity, double rx, double ry) {
    const double d = std::sqrt((ry - y_) * (ry - y_) + (rx - x_) * (rx - x_));
    // Strictly less, so a candidate exactly at the radius is refused. With radius 10 and distances
    // 10, 4 and 4 offered in turn, the first fails, the second is taken and the third leaves it in
    // place.
    if (d < best_) {
      best_ = d;
      entity_ = entity;
      rx_ = rx;
      ry_ = ry;
      found_ = true;
    }
  }
  bool found() const { return found_; }
  int entity() const { return entity_; }
  double rx() const { return rx_; }
  double ry() const { return ry_; }

 private:
  double x_, y_, best_;
  int entity_ = 0;
  double rx_ = 0, ry_ = 0;
  bool found_ = false;
};

// Guards the table index and nothing more: entry 0 passes, and the point's Active is not looked
// at.
bool validPoint(int point) {
  return point >= 0 && point <= kMaxPoints;
}
bool validNode(int node) {
  return node >= 0 && node <= kMaxNodes;
}

// Lines and arcs are offered with the sign their entity result takes.
void offerLines(const ModelStore& m, Nearest& nearest, int sign) {
  // NextLine is one past the last line in use; the second bound keeps k inside the table whatever
  // NextLine holds.
  for (int k = 1; k < m.NextLine && k <= kMaxLines; ++k) {
    const Line& l = m.Lines[k];
    if (l.Active != 1 || !validPoint(l.StartPoint) || !validPoint(l.EndPoint)) continue;
    const Point& a = m.Points[l.StartPoint];
    const Point& b = m.Points[l.EndPoint];
    // A line from (0, 0) to (10, 4) is offered at (5, 2) alone, so pointing at one end of a long
    // line can pick a shorter neighbour whose midpoint is nearer.
    nearest.offer(sign * k, (a.x + b.x) / 2, (a.y + b.y) / 2);
  }
}

void offerArcs(const ModelStore& m, Nearest& nearest, int sign) {
  for (int k = 1; k < m.NextArc && k <= kMaxArcs; ++k) {
    const Arc& a = m.Arcs[k];
    if (a.Active != 1 || !validPoint(a.MidPoint)) continue;
    nearest.offer(sign * k, m.Points[a.MidPoint].x, m.Points[a.MidPoint].y);
  }
}

// The steps every pick shares: locate, search within the pick radius, mark what was found.
template <class Offer>
Pick pick(InputState& state, int none, Offer offerCandidates) {
  double x = 0, y = 0;
  // LocateCursor runs with the drawing viewport; the screen viewport is set back before the key is
  // tested, so backing out leaves it restored too.
  SetDrawingViewport(state);
  Pick result;
  result.key = LocateCursor(state.ui, x, y);
  SetScreenViewport(state);
  // Set before the key test, so a pick that was backed out of also carries the caller's own "none"
  // value and not the default of Pick.
  result.entity = none;
  if (result.key != kSelectKey) return result;
  const ModelStore& m = state.model;
  Nearest nearest(x, y, PickRadius(m, state.ui.view));
  offerCandidates(m, nearest);
  if (nearest.found()) {
    result.found = true;
    result.entity = nearest.entity();
    // The marker goes to the entity's reference position, not to the place pointed at, so the user
    // sees which candidate won.
    DrawPickMarker(state, nearest.rx(), nearest.ry());
  }
  return result;
}

}  // namespace

// The width decides whenever it is positive, even when it is much smaller than the height: a
// window 0.1 wide and 50 high gives 0.1. With WinXMin and WinXMax both 3 and a height of 8, the
// radius is 8.
double PickRadius(const ModelStore& m, const WorldView& view) {
  const double width = m.WinXMax - m.WinXMin;
  if (width > 0) return width;
  const double height = m.WinYMax - m.WinYMin;
  if (height > 0) return height;
  return view.viewXMax - view.viewXMin;
}

Pick PickPoint(InputState& state) {
  return pick(state, kNothingPicked, [](const ModelStore& m, Nearest& nearest) {
    for (int k = 1; k < m.NextPoint && k <= kMaxPoints; ++k) {
      if (m.Points[k].Active > 0) nearest.offer(k, m.Points[k].x, m.Points[k].y);
    }
  });
}

Pick PickLine(InputState& state) {
  return pick(state, kNothingPicked,
              [](const ModelStore& m, Nearest& nearest) { offerLines(m, nearest, 1); });
}

Pick PickArc(InputState& state) {
  return pick(state, kNothingPicked,
              [](const ModelStore& m, Nearest& nearest) { offerArcs(m, nearest, 1); });
}

Pick PickLineOrArc(InputState& state) {
  // "None" has to be 0 here because the sign tells lines from arcs, and kNothingPicked (-1) would
  // read as arc 1. Lines are offered first, so a line wins a tie with an arc.
  return pick(state, 0, [](const ModelStore& m, Nearest& nearest) {
    offerLines(m, nearest, 1);
    offerArcs(m, nearest, -1);
  });
}

Pick PickNode(InputState& state) {
  return pick(state, kNothingPicked, [](const ModelStore& m, Nearest& nearest) {
    for (int k = 1; k <= m.MaxNode && k <= kMaxNodes; ++k) {
      if (m.NodeDefined[k]) nearest.offer(k, m.NodeXY[k].x, m.NodeXY[k].y);
    }
  });
}

Pick PickElement(InputState& state) {
  return pick(state, kNothingPicked, [](const ModelStore& m, Nearest& nearest) {
    for (int k = 1; k <= m.ElementCount && k <= kMaxElements; ++k) {
      double rx = 0, ry = 0;
      ElementReference(m, k, rx, ry);
      nearest.offer(k, rx, ry);
    }
  });
}

Pick PickEdge(InputState& state) {
  return pick(state, kNothingPicked, [](const ModelStore& m, Nearest& nearest) {
    for (int k = 1; k <= m.EdgeCount && k <= kMaxEdges; ++k) {
      const Edge& e = m.Edges[k];
      // An edge with a node number outside the table is passed over before NodeXY is read; the
      // other edges keep their numbers, since k is the place in the list.
      if (!validNode(e.Node1) || !validNode(e.Node2)) continue;
      const Triple& a = m.NodeXY[e.Node1];
      const Triple& b = m.NodeXY[e.Node2];
      nearest.offer(k, (a.x + b.x) / 2, (a.y + b.y) / 2);
    }
  });
}

Pick Detect(InputState& state, const std::string& prompt, Pick (*pickOperation)(InputState&)) {
  WritePrompt(state, prompt);
  const Pick result = pickOperation(state);
  ErasePrompt(state, prompt);
  return result;
}

Pick DetectOrMiss(InputState& state, const std::string& prompt, Pick (*pickOperation)(InputState&),
                  const std::string& miss) {
  const Pick result = Detect(state, prompt, pickOperation);
  // missed() is false after backing out, so the message appears only when the user selected a
  // place and nothing was near.
  if (result.missed()) ShowMessage(state.ui, miss);
  return result;
}

bool DetectStep(InputState& state, const std::string& prompt, Pick (*pickOperation)(InputState&),
                const std::string& miss, int& entity) {
  const Pick result = DetectOrMiss(state, prompt, pickOperation, miss);
  // On false, entity keeps the value the caller gave it.
  if (result.backedOut()) return false;
  entity = result.found ? result.entity : kNothingPicked;
  return true;
}

bool DetectFound(InputState& state, const std::string& prompt, Pick (*pickOperation)(InputState&),
                 const std::string& miss, int& entity) {
  const Pick result = DetectOrMiss(state, prompt, pickOperation, miss);
  // A miss and backing out look the same to the caller: both return false and leave entity
  // untouched. Use DetectStep where they must be told apart.
  if (!result.found || result.backedOut()) return false;
  entity = result.entity;
  return true;
}

void DrawPickMarker(InputState& state, double x, double y) {
  Platform& p = state.platform();
  // Needed again although pick has just used this viewport, because pick returns to the whole
  // screen before it calls here.
  SetDrawingViewport(state);
  state.colour(kTextColour);
  p.settextjustify(kCenterText, kCenterText);
  state.ui.view.WorldMoveTo(p, x, y);
  p.outtext("o");
  // Left and top justification is put back because other texts, such as the prompt line at x = 0,
  // are placed by their upper left corner.
  p.settextjustify(kLeftText, kTopText);
  SetScreenViewport(state);
}

}  // namespace kova::input
