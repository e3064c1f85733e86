// The model drawing of kovaip: the redraw and the symbols of every entity.
#include "input/screen/drawing.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "input/editing/carried_records.h"
#include "input/screen/prompts.h"
#include "input/screen/screen_frame.h"
#include "input/screen/section_drawing.h"

namespace kova::input {
namespace {

using ScreenPoint = std::pair<int, int>;

// World position in whole pixels for the mark, number, restraint, force and pressure drawing;
// lines, arcs and elements hand world coordinates to the view's World calls instead.
ScreenPoint toScreen(const InputState& state, double x, double y) {
  std::int32_t sx = 0, sy = 0;
  state.ui.view.WorldToScreen(x, y, sx, sy);
  return {sx, sy};
}

// A symbol length in pixels, rounded and held within the limits of the screen positions, so
// that a force far beyond ForceScale (or a damaged file's ForceScale of 0) still gives an arrow
// that runs to the edge of the drawing area in its own direction.
int pixels(double v) {
  // Zero force over a ForceScale of 0 is 0/0, a NaN. std::clamp lets a NaN through and lround has
  // no defined result for it, so it becomes 0 and no arrow is drawn.
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::lround(std::clamp(v, -32700.0, 32700.0)));
}

// A vertical pixel distance corrected for the pixel shape.
int vertical(const InputState& state, double v) {
  // The aspect factor goes in before rounding, so the clamp in pixels also holds for the corrected
  // length. Horizontal offsets stay plain pixels.
  return pixels(v * state.ui.view.pixelAspect);
}

// A polyline through the points; closed back to the first one when asked.
void polyline(Platform& p, std::initializer_list<ScreenPoint> points, bool closed) {
  // The list must hold at least one point, as the first is read without a check.
  const ScreenPoint first = *points.begin();
  p.moveto(first.first, first.second);
  for (auto it = points.begin() + 1; it != points.end(); ++it) p.lineto(it->first, it->second);
  if (closed) p.lineto(first.first, first.second);
}

// A one-character mark centred on a world position.
void centredMark(InputState& state, double x, double y, const char* mark, int entry) {
  Platform& p = state.platform();
  const ScreenPoint s = toScreen(state, x, y);
  state.colour(entry);
  p.settextjustify(kCenterText, kCenterText);
  p.outtextxy(s.first, s.second, mark);
  // Set back to left and top because the number drawing below sets no justification of its own and
  // would otherwise centre its digits on the node.
  p.settextjustify(kLeftText, kTopText);
}

// Tests against the window now on the screen, limits included. Redraw uses it for node marks and
// for both kinds of number.
bool insideView(const InputState& state, double x, double y) {
  const WorldView& v = state.ui.view;
  return v.viewXMin <= x && x <= v.viewXMax && v.viewYMin <= y && y <= v.viewYMax;
}

// Tests against the autoscale window stored in the model, which need not equal the view. Redraw
// uses it for restraints and nodal forces; what then lies outside the drawing area is left to the
// clipping viewport.
bool insideAutoscale(const ModelStore& m, double x, double y) {
  return m.WinXMin <= x && x <= m.WinXMax && m.WinYMin <= y && y <= m.WinYMax;
}

// The upper limit is included, so the node arrays are indexed up to kMaxNodes itself. Entry 0
// passes too: this is a guard for indexing, not a test that the node is defined.
bool validNode(int node) {
  return node >= 0 && node <= kMaxNodes;
}

}  // namespace

void DrawPoint(InputState& state, int point, int entry) {
  const Point& p = state.model.Points[point];
  centredMark(state, p.x, p.y, "+", entry);
}

void DrawLine(InputState& state, int line, int entry) {
  const ModelStore& m = state.model;
  const Line& l = m.Lines[line];
  // Guards the two reads of Points below. Only the range is tested, so a line is drawn to the
  // stored coordinates of an end point even if that point is not active.
  if (l.StartPoint < 0 || l.StartPoint > kMaxPoints || l.EndPoint < 0 || l.EndPoint > kMaxPoints) {
    return;
  }
  const Point& a = m.Points[l.StartPoint];
  const Point& b = m.Points[l.EndPoint];
  state.colour(entry);
  state.ui.view.WorldLine(state.platform(), a.x, a.y, b.x, b.y);
}

void DrawArc(InputState& state, int arc, int entry) {
  const ModelStore& m = state.model;
  const Arc& a = m.Arcs[arc];
  if (a.StartPoint < 0 || a.StartPoint > kMaxPoints || a.CenterPoint < 0 ||
      a.CenterPoint > kMaxPoints) {
    return;
  }
  const Point& s = m.Points[a.StartPoint];
  const Point& c = m.Points[a.CenterPoint];
  // Radius and signed sweep come from ArcGeom, not from the arc's points, so ArcGeom must be up to
  // date before the arc is drawn.
  const double radius = m.ArcGeom[arc].radius;
  const double theta = m.ArcGeom[arc].angle;
  // Chords of at most 0.05 radian, at least one, and never more than a full turn needs: a
  // larger angle than that is drawn with longer chords rather than looping for ever.
  constexpr int kFullTurnChords = 126;  // 2 pi / 0.05, rounded up
  const double wanted = std::fabs(std::trunc(theta / 0.05));
  // A sweep of 0.03 gives 0 and is raised to one chord below; a sweep of 10 gives 200 and is held
  // at 126. A NaN sweep fails the comparison and takes 126 as well, so the cast only sees values
  // that fit an int.
  int chords = wanted < kFullTurnChords ? static_cast<int>(wanted) : kFullTurnChords;
  if (chords < 1) chords = 1;
  // Angle of the start point as seen from the centre. The loop adds theta / chords to it each
  // time, so a negative sweep turns the other way without a case of its own.
  double alpha = StartAngle(s.x - c.x, s.y - c.y);
  state.colour(entry);
  const WorldView& view = state.ui.view;
  view.WorldMoveTo(state.platform(), s.x, s.y);
  for (int k = 0; k < chords; ++k) {
    alpha += theta / chords;
    view.WorldLineTo(state.platform(), c.x + radius * std::cos(alpha),
                     c.y + radius * std::sin(alpha));
  }
}

void DrawNode(InputState& state, int node, int entry) {
  const Triple& n = state.model.NodeXY[node];
  centredMark(state, n.x, n.y, "*", entry);
}

void DrawElement(InputState& state, int element, int entry) {
  const ModelStore& m = state.model;
  const Element& e = m.Elements[element];
  // All four entries are tested even for two-node types, so an out-of-range NodeK or NodeL hides a
  // truss or beam element too. An entry of 0 passes.
  for (int node : {e.NodeI, e.NodeJ, e.NodeK, e.NodeL}) {
    if (!validNode(node)) return;
  }
  state.colour(entry);
  const WorldView& view = state.ui.view;
  Platform& p = state.platform();
  const Triple& i = m.NodeXY[e.NodeI];
  const Triple& j = m.NodeXY[e.NodeJ];
  if (!IsQuadrilateralType(m.ElementType)) {
    view.WorldLine(p, i.x, i.y, j.x, j.y);
    return;
  }
  const Triple& k = m.NodeXY[e.NodeK];
  const Triple& l = m.NodeXY[e.NodeL];
  // Walks I, J, K, L and back to I. A triangle that repeats its third node as the fourth comes out
  // right, since its side from K to L has no length.
  view.WorldMoveTo(p, i.x, i.y);
  view.WorldLineTo(p, j.x, j.y);
  view.WorldLineTo(p, k.x, k.y);
  view.WorldLineTo(p, l.x, l.y);
  view.WorldLineTo(p, i.x, i.y);
}

void ElementReference(const ModelStore& m, int element, double& x, double& y) {
  const Element& e = m.Elements[element];
  // An entry out of range counts as a default Triple instead of being read outside NodeXY. The
  // divisor stays 2 or 4, so a position is still returned for such an element.
  const auto at = [&](int node) { return validNode(node) ? m.NodeXY[node] : Triple{}; };
  if (!IsQuadrilateralType(m.ElementType)) {
    x = (at(e.NodeI).x + at(e.NodeJ).x) / 2;
    y = (at(e.NodeI).y + at(e.NodeJ).y) / 2;
    return;
  }
  // For a triangle with nodes (0,0), (4,0), (0,4) and the third repeated this gives x = 4/4 = 1
  // and y = 8/4 = 2, not the centroid.
  x = (at(e.NodeI).x + at(e.NodeJ).x + at(e.NodeK).x + at(e.NodeL).x) / 4;
  y = (at(e.NodeI).y + at(e.NodeJ).y + at(e.NodeK).y + at(e.NodeL).y) / 4;
}

void DrawNodeNumber(InputState& state, int node, int entry) {
  const Triple& n = state.model.NodeXY[node];
  // With the left and top justification that centredMark leaves behind, the number starts at the
  // node and runs to the right and below it, beside the "*".
  const ScreenPoint s = toScreen(state, n.x, n.y);
  state.colour(entry);
  state.platform().outtextxy(s.first, s.second, std::to_string(node));
}

void DrawElementNumber(InputState& state, int element, int entry) {
  double x = 0, y = 0;
  ElementReference(state.model, element, x, y);
  const ScreenPoint s = toScreen(state, x, y);
  state.colour(entry);
  state.platform().outtextxy(s.first, s.second, std::to_string(element));
}

// The directions are tested independently, so a node fixed in several gets several symbols, all
// with a corner at the node. Calling this again with entry 0 erases them only while RestraintCode
// and the view are unchanged.
void DrawRestraint(InputState& state, int node, int entry) {
  const std::int32_t c = state.model.RestraintCode[node];
  const RestraintDirections fixed = DecodeRestraint(c);
  const Triple& n = state.model.NodeXY[node];
  const auto [sx, sy] = toScreen(state, n.x, n.y);
  Platform& p = state.platform();
  state.colour(entry);
  const auto a = [&](double v) { return vertical(state, v); };
  if (fixed.x) {
    polyline(p, {{sx, sy}, {sx - 20, sy + a(7)}, {sx - 20, sy - a(7)}}, true);
  }
  if (fixed.y) {
    polyline(p, {{sx, sy}, {sx - 7, sy + a(20)}, {sx + 7, sy + a(20)}}, true);
  }
  if (fixed.z) {  // rotation
    polyline(p,
             {{sx, sy},
              {sx - 14, sy + a(24)},
              {sx - 18, sy + a(22)},
              {sx - 22, sy + a(18)},
              {sx - 24, sy + a(14)}},
             false);
  }
  if (fixed.inclined) {  // inclined roller: the Y triangle turned by the support angle
    const double phi = InclinedAngleRadians(c);
    const double sn = std::sin(phi), cs = std::cos(phi);
    const double aspect = state.ui.view.pixelAspect;
    // The corners are turned in square pixels first and the aspect is applied afterwards; the
    // other order would skew the triangle. At angle 0 the offsets are (-7, 20) and (7, 20), the
    // plain Y triangle; at 90 degrees they are (20, 7) and (20, -7), so the base stands to the
    // right of the node.
    polyline(p,
             {{sx, sy},
              {sx + static_cast<int>(std::lround(20 * sn - 7 * cs)),
               sy + static_cast<int>(std::lround((20 * cs + 7 * sn) * aspect))},
              {sx + static_cast<int>(std::lround(20 * sn + 7 * cs)),
               sy + static_cast<int>(std::lround((20 * cs - 7 * sn) * aspect))}},
             true);
  }
}

void DrawForce(InputState& state, int node, int entry) {
  const ModelStore& m = state.model;
  const Triple& f = m.NodeForce[node];
  const Triple& n = m.NodeXY[node];
  const auto [sx, sy] = toScreen(state, n.x, n.y);
  const double aspect = state.ui.view.pixelAspect;
  // A component equal to ForceScale gives a shaft of 50 pixels, half of it 25. One below a
  // hundredth of ForceScale rounds to 0 and gets no horizontal arrow.
  const int fx = pixels(f.x * 50 / m.ForceScale);
  const int fy = pixels(f.y * 50 / m.ForceScale * aspect);
  // h and H are the length and half width of the arrow head, t and T half the shaft's thickness;
  // capitals are the vertical versions.
  const int h = 7, H = vertical(state, 7), t = 3, T = vertical(state, 3);
  Platform& p = state.platform();
  state.colour(entry);
  // A positive component starts at the node and points away from it: fx = 50 puts the tip at sx +
  // 57.
  if (fx > 0) {
    polyline(p,
             {{sx, sy - T},
              {sx, sy + T},
              {sx + fx, sy + T},
              {sx + fx, sy + H},
              {sx + fx + h, sy},
              {sx + fx, sy - H},
              {sx + fx, sy - T}},
             true);
  } else if (fx < 0) {
    // A negative component has its tip on the node and the shaft on the positive side. As fx is
    // below 0, subtracting it lengthens the shaft: fx = -50 ends it at sx + 57.
    polyline(p,
             {{sx, sy},
              {sx + h, sy + H},
              {sx + h, sy + T},
              {sx + h - fx, sy + T},
              {sx + h - fx, sy - T},
              {sx + h, sy - T},
              {sx + h, sy - H}},
             true);
  }
  // Screen y grows downwards, so an upward force subtracts fy. The vertical arrows follow the same
  // rule as the horizontal ones: positive leaves the node, negative ends on it.
  if (fy > 0) {
    polyline(p,
             {{sx - t, sy},
              {sx + t, sy},
              {sx + t, sy - fy},
              {sx + h, sy - fy},
              {sx, sy - fy - H},
              {sx - h, sy - fy},
              {sx - t, sy - fy}},
             true);
  } else if (fy < 0) {
    polyline(p,
             {{sx, sy},
              {sx + h, sy - H},
              {sx + t, sy - H},
              {sx + t, sy - H + fy},
              {sx - t, sy - H + fy},
              {sx - t, sy - H},
              {sx - h, sy - H}},
             true);
  }
  // The moment symbol has a fixed size and shape: neither the amount nor the sign of f.z changes
  // it, and ForceScale plays no part.
  if (m.ElementType == ElementType::kBeam && f.z != 0) {
    const auto a = [&](double v) { return vertical(state, v); };
    polyline(p,
             {{sx, sy},
              {sx + 41, sy - a(23)},
              {sx + 36, sy - a(30)},
              {sx + 30, sy - a(36)},
              {sx + 23, sy - a(41)},
              {sx + 21, sy - a(37)},
              {sx + 19, sy - a(46)},
              {sx + 28, sy - a(49)},
              {sx + 26, sy - a(46)},
              {sx + 34, sy - a(41)},
              {sx + 41, sy - a(34)},
              {sx + 46, sy - a(26)}},
             true);
  }
}

void DrawPressure(InputState& state, int edge, int entry) {
  const ModelStore& m = state.model;
  const Edge& e = m.Edges[edge];
  if (!validNode(e.Node1) || !validNode(e.Node2)) return;
  const Triple& p1 = m.NodeXY[e.Node1];
  const Triple& p2 = m.NodeXY[e.Node2];
  // Skipped when both nodes lie beyond the same side of the autoscale window.
  if ((p1.x < m.WinXMin && p2.x < m.WinXMin) || (p1.x > m.WinXMax && p2.x > m.WinXMax) ||
      (p1.y < m.WinYMin && p2.y < m.WinYMin) || (p1.y > m.WinYMax && p2.y > m.WinYMax)) {
    return;
  }
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return;  // an edge of one point has no side to mark
  const auto s1 = toScreen(state, p1.x, p1.y);
  const auto s2 = toScreen(state, p2.x, p2.y);
  const double aspect = state.ui.view.pixelAspect;
  Platform& p = state.platform();
  state.colour(entry);
  // Two lines parallel to the edge, 6 and 9 pixels to the right when going from Node1 to Node2, so
  // the order of the nodes decides the side. For dx = 3, dy = 4 and aspect 1 the length is 5 and
  // the offsets are (5, 4) and (7, 5).
  for (double shift : {6.0, 9.0}) {
    const int ox = static_cast<int>(std::lround(shift * dy / length));
    const int oy = static_cast<int>(std::lround(shift * dx * aspect / length));
    p.line(s1.first + ox, s1.second + oy, s2.first + ox, s2.second + oy);
  }
}

void Redraw(InputState& state) {
  ModelStore& m = state.model;
  const auto& show = m.EntitySwitch;
  // Must come before clearviewport, which would otherwise wipe more than the drawing area.
  SetDrawingViewport(state);
  state.platform().clearviewport();
  if (show[kShowPoints]) {
    // Numbering starts at 1 and NextPoint is the first number not yet used, hence the strict
    // comparison. The second limit keeps the index within the table; lines and arcs are walked
    // alike.
    for (int k = 1; k < m.NextPoint && k <= kMaxPoints; ++k) {
      if (m.Points[k].Active == 1.0) DrawPoint(state, k, kPointColour);
    }
  }
  if (show[kShowLines]) {
    for (int k = 1; k < m.NextLine && k <= kMaxLines; ++k) {
      if (m.Lines[k].Active == 1) DrawLine(state, k, kLineColour);
    }
  }
  if (show[kShowArcs]) {
    for (int k = 1; k < m.NextArc && k <= kMaxArcs; ++k) {
      if (m.Arcs[k].Active == 1) DrawArc(state, k, kArcColour);
    }
  }
  if (show[kShowNodes]) {
    for (int k = 1; k <= m.MaxNode; ++k) {
      if (m.NodeDefined[k] && insideView(state, m.NodeXY[k].x, m.NodeXY[k].y)) {
        DrawNode(state, k, kNodeColour);
      }
    }
  }
  if (show[kShowElements]) {
    // Elements get no window test, since a side can cross the view while all its nodes lie
    // outside; the viewport cuts off the rest.
    for (int k = 1; k <= m.ElementCount; ++k) DrawElement(state, k, kElementColour);
  }
  if (show[kShowRestraints]) {
    for (int k = 1; k <= m.MaxNode; ++k) {
      if (m.NodeDefined[k] && m.RestraintCode[k] != 0 &&
          insideAutoscale(m, m.NodeXY[k].x, m.NodeXY[k].y)) {
        DrawRestraint(state, k, kRestraintColour);
      }
    }
  }
  if (show[kShowLoads]) {
    for (int k = 1; k <= m.MaxNode; ++k) {
      if (m.NodeDefined[k] && (m.NodeForce[k].x != 0 || m.NodeForce[k].y != 0) &&
          insideAutoscale(m, m.NodeXY[k].x, m.NodeXY[k].y)) {
        DrawForce(state, k, kLoadColour);
      }
    }
    for (int k = 1; k <= m.EdgeCount; ++k) {
      if (m.EdgePressure[k] != 0) DrawPressure(state, k, kLoadColour);
    }
    if (!m.Carried.sections.empty()) {
      // Read from the carried records once and shared by the three calls below.
      const FrameSections sections = CarriedSections(m);
      DrawHinges(state, sections);
      DrawSprings(state, sections);
      DrawMemberLoads(state, sections);
    }
  }
  if (m.LabelSwitch[kNodeNumbers]) {
    for (int k = 1; k <= m.MaxNode; ++k) {
      if (m.NodeDefined[k] && insideView(state, m.NodeXY[k].x, m.NodeXY[k].y)) {
        DrawNodeNumber(state, k, kNodeColour);
      }
    }
  }
  if (m.LabelSwitch[kElementNumbers]) {
    for (int k = 1; k <= m.ElementCount; ++k) {
      double x = 0, y = 0;
      ElementReference(m, k, x, y);
      // The number is tested by its own position, so it can be left out while part of the element
      // is in view.
      if (insideView(state, x, y)) DrawElementNumber(state, k, kElementColour);
    }
  }
  // The status box is written in whole-screen coordinates, so the drawing viewport has to be given
  // up before UpdateStatus runs.
  SetScreenViewport(state);
  UpdateStatus(state);
}

}  // namespace kova::input
