// The drawing of hinges, springs and member loads from the carried sections.
#include "input/screen/section_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kova::input {
namespace {

struct Pixel {
  int x = 0, y = 0;
};

// A direction on the screen, in pixels, for a unit direction in the world.
struct ScreenDirection {
  double x = 0, y = 0;
};

Pixel toScreen(const InputState& state, double x, double y) {
  std::int32_t sx = 0, sy = 0;
  state.ui.view.WorldToScreen(x, y, sx, sy);
  return {sx, sy};
}

Pixel offset(Pixel from, ScreenDirection d, double length) {
  return {from.x + static_cast<int>(std::lround(d.x * length)),
          from.y + static_cast<int>(std::lround(d.y * length))};
}

// The screen direction of a world direction, one pixel long; nothing for a zero direction.
ScreenDirection onScreen(const InputState& state, double dx, double dy) {
  const double sx = dx, sy = -dy * state.ui.view.pixelAspect;
  const double length = std::hypot(sx, sy);
  if (!(length > 0)) return {};
  return {sx / length, sy / length};
}

void polyline(Platform& p, const std::vector<Pixel>& points) {
  for (std::size_t k = 1; k < points.size(); ++k) {
    p.line(points[k - 1].x, points[k - 1].y, points[k].x, points[k].y);
  }
}

// Points on a circle of `radius` pixels around the centre from angle `from` to `to` (radians,
// counter-clockwise on the screen).
std::vector<Pixel> arcPoints(const InputState& state, Pixel centre, double radius, double from,
                             double to, int segments) {
  std::vector<Pixel> points;
  const double aspect = state.ui.view.pixelAspect;
  for (int k = 0; k <= segments; ++k) {
    const double t = from + (to - from) * k / segments;
    points.push_back({centre.x + static_cast<int>(std::lround(radius * std::cos(t))),
                      centre.y - static_cast<int>(std::lround(radius * std::sin(t) * aspect))});
  }
  return points;
}

// An arrow of `length` pixels whose tip is at `tip`, pointing along `d`.
void arrow(Platform& p, Pixel tip, ScreenDirection d, double length) {
  const Pixel tail = offset(tip, d, -length);
  p.line(tail.x, tail.y, tip.x, tip.y);
  const ScreenDirection left{-d.x * 0.8 - d.y * 0.5, -d.y * 0.8 + d.x * 0.5};
  const ScreenDirection right{-d.x * 0.8 + d.y * 0.5, -d.y * 0.8 - d.x * 0.5};
  for (ScreenDirection side : {left, right}) {
    const Pixel end = offset(tip, side, 5);
    p.line(tip.x, tip.y, end.x, end.y);
  }
}

// A member of the model's one group that a record may name, with its end nodes.
struct Member {
  bool valid = false;
  Triple i, j;
  double length = 0;
};

Member member(const ModelStore& m, std::int32_t group, std::int32_t element) {
  if (group != 1 || element < 1 || element > m.ElementCount) return {};
  const Element& e = m.Elements[element];
  if (e.NodeI < 1 || e.NodeI > kMaxNodes || e.NodeJ < 1 || e.NodeJ > kMaxNodes) return {};
  Member result{true, m.NodeXY[e.NodeI], m.NodeXY[e.NodeJ], 0};
  result.length = std::hypot(result.j.x - result.i.x, result.j.y - result.i.y);
  return result;
}

// The world point at distance `a` from node I along the member.
Triple along(const Member& mb, double a) {
  const double t = mb.length > 0 ? std::clamp(a / mb.length, 0.0, 1.0) : 0.0;
  return {mb.i.x + t * (mb.j.x - mb.i.x), mb.i.y + t * (mb.j.y - mb.i.y), 0};
}

constexpr double kLoadArrow = 20;   // pixels of the largest spread load
constexpr double kPointArrow = 30;  // pixels of a point force
constexpr int kMostArrows = 20;
constexpr double kArrowSpacing = 15;

// The world direction of a member load and of its member.
ScreenDirection loadDirection(const InputState& state, const Member& mb,
                              MemberLoadDirection direction) {
  const double ux = mb.length > 0 ? (mb.j.x - mb.i.x) / mb.length : 1;
  const double uy = mb.length > 0 ? (mb.j.y - mb.i.y) / mb.length : 0;
  switch (direction) {
    case MemberLoadDirection::kGlobalX:
      return onScreen(state, 1, 0);
    case MemberLoadDirection::kGlobalY:
      return onScreen(state, 0, 1);
    case MemberLoadDirection::kLocalX:
      return onScreen(state, ux, uy);
    case MemberLoadDirection::kLocalY:
      return onScreen(state, -uy, ux);
  }
  return {};
}

// The arrows of a load spread from a to b, w1 at a and w2 at b, with their tails joined.
void spreadLoad(InputState& state, const Member& mb, ScreenDirection d, double a, double b,
                double w1, double w2, double largest) {
  Platform& p = state.platform();
  const Pixel from = toScreen(state, along(mb, a).x, along(mb, a).y);
  const Pixel to = toScreen(state, along(mb, b).x, along(mb, b).y);
  const double pixels = std::hypot(to.x - from.x, to.y - from.y);
  const int arrows = std::clamp(static_cast<int>(pixels / kArrowSpacing) + 1, 2, kMostArrows);
  std::vector<Pixel> tails;
  for (int k = 0; k < arrows; ++k) {
    const double t = static_cast<double>(k) / (arrows - 1);
    const Triple at = along(mb, a + t * (b - a));
    const double w = w1 + t * (w2 - w1);
    const Pixel tip = toScreen(state, at.x, at.y);
    const double length = kLoadArrow * std::fabs(w) / largest;
    const ScreenDirection towards = w < 0 ? ScreenDirection{-d.x, -d.y} : d;
    if (length >= 1) arrow(p, tip, towards, length);
    tails.push_back(offset(tip, towards, -length));
  }
  polyline(p, tails);
}

}  // namespace

void DrawHinges(InputState& state, const FrameSections& sections) {
  const ModelStore& m = state.model;
  if (m.ElementType != ElementType::kBeam) return;
  Platform& p = state.platform();
  state.colour(kElementColour);
  for (const ReleaseRecord& r : sections.releases) {
    const Member mb = member(m, r.group, r.element);
    if (!mb.valid) continue;
    const ScreenDirection d = onScreen(state, mb.j.x - mb.i.x, mb.j.y - mb.i.y);
    const Pixel i = toScreen(state, mb.i.x, mb.i.y), j = toScreen(state, mb.j.x, mb.j.y);
    // The circle sits just inside the member, clear of the node's mark.
    if (r.hingeI) polyline(p, arcPoints(state, offset(i, d, 7), 3, 0, 2 * std::numbers::pi, 12));
    if (r.hingeJ) polyline(p, arcPoints(state, offset(j, d, -7), 3, 0, 2 * std::numbers::pi, 12));
  }
}

void DrawSprings(InputState& state, const FrameSections& sections) {
  const ModelStore& m = state.model;
  Platform& p = state.platform();
  state.colour(kRestraintColour);
  for (const SpringRecord& r : sections.springs) {
    if (r.node < 1 || r.node > m.MaxNode || !m.NodeDefined[r.node]) continue;
    const Pixel n = toScreen(state, m.NodeXY[r.node].x, m.NodeXY[r.node].y);
    if (r.direction == 3) {
      // A coil around the node, its radius growing from 3 to 9 pixels over two turns.
      std::vector<Pixel> coil;
      const double aspect = state.ui.view.pixelAspect;
      for (int k = 0; k <= 32; ++k) {
        const double t = 4 * std::numbers::pi * k / 32, radius = 3 + 6.0 * k / 32;
        coil.push_back({n.x + static_cast<int>(std::lround(radius * std::cos(t))),
                        n.y - static_cast<int>(std::lround(radius * std::sin(t) * aspect))});
      }
      polyline(p, coil);
      continue;
    }
    // A zigzag from the node away to the left (X) or downwards (Y), ended by a short bar.
    const ScreenDirection d = r.direction == 1 ? onScreen(state, -1, 0) : onScreen(state, 0, -1);
    const ScreenDirection across{-d.y, d.x};
    std::vector<Pixel> zigzag{n, offset(n, d, 4)};
    for (int k = 0; k < 4; ++k) {
      const Pixel at = offset(n, d, 6 + 4 * k);
      zigzag.push_back(offset(at, across, k % 2 == 0 ? 4 : -4));
    }
    const Pixel end = offset(n, d, 24);
    zigzag.push_back(offset(n, d, 22));
    zigzag.push_back(end);
    polyline(p, zigzag);
    const Pixel a = offset(end, across, 6), b = offset(end, across, -6);
    p.line(a.x, a.y, b.x, b.y);
  }
}

void DrawMemberLoads(InputState& state, const FrameSections& sections) {
  const ModelStore& m = state.model;
  if (m.ElementType != ElementType::kBeam) return;
  // The spread loads of the edited case are drawn on one scale, the largest as kLoadArrow.
  double largest = 0;
  for (const MemberLoadRecord& r : sections.memberLoads) {
    if (r.loadCase != m.Carried.editedCase) continue;
    if (r.kind == MemberLoadKind::kUniform) largest = std::max(largest, std::fabs(r.values[0]));
    if (r.kind == MemberLoadKind::kLinear) {
      largest = std::max({largest, std::fabs(r.values[0]), std::fabs(r.values[1])});
    }
  }
  if (!std::isfinite(largest)) return;
  Platform& p = state.platform();
  state.colour(kLoadColour);
  for (const MemberLoadRecord& r : sections.memberLoads) {
    const Member mb = member(m, r.group, r.element);
    if (r.loadCase != m.Carried.editedCase || !mb.valid) continue;
    const double* v = r.values;
    switch (r.kind) {
      case MemberLoadKind::kUniform:
        if (v[0] != 0) {
          spreadLoad(state, mb, loadDirection(state, mb, r.direction), 0, mb.length, v[0], v[0],
                     largest);
        }
        break;
      case MemberLoadKind::kLinear:
        if (v[0] != 0 || v[1] != 0) {
          spreadLoad(state, mb, loadDirection(state, mb, r.direction), v[2], v[3], v[0], v[1],
                     largest);
        }
        break;
      case MemberLoadKind::kPointForce: {
        if (v[0] == 0) break;
        const Triple at = along(mb, v[1]);
        const ScreenDirection d = loadDirection(state, mb, r.direction);
        arrow(p, toScreen(state, at.x, at.y), v[0] < 0 ? ScreenDirection{-d.x, -d.y} : d,
              kPointArrow);
        break;
      }
      case MemberLoadKind::kPointMoment: {
        if (v[0] == 0) break;
        // Three quarters of a circle of 10 pixels, its arrow head turning with the moment.
        const Triple at = along(mb, v[1]);
        const Pixel centre = toScreen(state, at.x, at.y);
        const double start = std::numbers::pi / 4, end = start + 1.5 * std::numbers::pi;
        const bool counterClockwise = v[0] > 0;
        std::vector<Pixel> points = arcPoints(state, centre, 10, counterClockwise ? start : end,
                                              counterClockwise ? end : start, 18);
        polyline(p, points);
        const Pixel tip = points.back(), before = points[points.size() - 2];
        const ScreenDirection d = onScreen(state, tip.x - before.x, before.y - tip.y);
        arrow(p, tip, d, 0);
        break;
      }
    }
  }
}

}  // namespace kova::input
