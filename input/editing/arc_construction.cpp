// The circle through three points, computed in the order the arc commands have always used.
#include "input/editing/arc_construction.h"

#include <cmath>

namespace kova::input {
namespace {

// Finds the circle through three points by crossing the perpendicular bisectors of the chords 1-2
// and 2-3, then adds up the angles of both chords into a signed sweep. Points on one line are
// reported as straight instead. StartAngle stands apart and turns an offset into a direction
// angle.
constexpr double kVerticalSlope = 1.0E6;

struct Chord {
  double length = 0;
  double midX = 0, midY = 0;
  double slope = kVerticalSlope;  // of the perpendicular bisector
  double intercept = 0;
  bool horizontal = false;
};

Chord chord(double xa, double ya, double xb, double yb) {
  Chord c;
  const double dx = xb - xa;
  const double dy = yb - ya;
  c.length = std::sqrt(dx * dx + dy * dy);
  c.midX = (xa + xb) / 2;
  c.midY = (ya + yb) / 2;
  c.horizontal = dy == 0;
  // A horizontal chord has a vertical bisector, so it keeps the placeholder slope and ConstructArc
  // uses its midX instead.
  if (!c.horizontal) {
    c.slope = -dx / dy;
    c.intercept = c.midY - c.slope * c.midX;
  }
  return c;
}

// Half the angle a chord subtends at the centre: 90 degrees for a diameter.
double halfAngle(double radius, double chordLength) {
  const double half = chordLength / 2;
  double square = radius * radius - half * half;
  if (square < 0) square = 0;  // a diameter, short by rounding
  const double h = std::sqrt(square);
  // Avoids dividing by zero. Radius 5 with chord 10 gives h = 0; chord 6 gives atan(3 / 4).
  if (h == 0) return std::acos(-1.0) / 2;
  return std::atan(half / h);
}

}  // namespace

ArcShape ConstructArc(double x1, double y1, double x2, double y2, double x3, double y3) {
  ArcShape arc;
  const Chord c1 = chord(x1, y1, x2, y2);
  const Chord c2 = chord(x2, y2, x3, y3);
  // Equal slopes mean parallel bisectors, including two horizontal chords.
  if (std::fabs(c1.slope - c2.slope) < 1.0E-6) {
    arc.straight = true;
    return arc;
  }
  if (c1.horizontal) {
    arc.cx = c1.midX;
    arc.cy = c2.slope * arc.cx + c2.intercept;
  } else if (c2.horizontal) {
    arc.cx = c2.midX;
    arc.cy = c1.slope * arc.cx + c1.intercept;
  } else {
    arc.cx = (c2.intercept - c1.intercept) / (c1.slope - c2.slope);
    arc.cy = c1.slope * arc.cx + c1.intercept;
  }
  arc.radius = std::sqrt((x1 - arc.cx) * (x1 - arc.cx) + (y1 - arc.cy) * (y1 - arc.cy));
  arc.halfAngle1 = halfAngle(arc.radius, c1.length);
  arc.halfAngle2 = halfAngle(arc.radius, c2.length);
  arc.theta = 2 * arc.halfAngle1 + 2 * arc.halfAngle2;
  // A negative cross product means clockwise travel from point 1 to 2.
  if ((x1 - arc.cx) * (y2 - arc.cy) - (y1 - arc.cy) * (x2 - arc.cx) < 0) arc.theta = -arc.theta;
  return arc;
}

double StartAngle(double dx, double dy) {
  const double pi = std::acos(-1.0);
  if (dy == 0) return dx < 0 ? pi : 0.0;
  if (dx == 0) return dy > 0 ? pi / 2 : -pi / 2;
  // The angle takes the sign of dy: (-1, 1) gives 3/4 pi and (-1, -1) gives -3/4 pi.
  const double a = std::atan(dy / std::fabs(dx));
  if (dx < 0) return dy > 0 ? pi - a : -pi - a;
  return a;
}

}  // namespace kova::input
