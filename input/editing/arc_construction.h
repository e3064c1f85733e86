// The circle through three points: the centre, radius and signed included angle of an arc from
// its start, mid and end points, and the start angle of a vector as the arc code measures it.
#pragma once

namespace kova::input {

struct ArcShape {
  bool straight = false;  // the three points count as lying on one straight line: no arc
  double cx = 0, cy = 0;  // centre
  double radius = 0;
  double theta = 0;  // included angle in radians: positive counter-clockwise, negative clockwise
  double halfAngle1 = 0, halfAngle2 = 0;  // the half angles of the chords start-mid and mid-end
};

// The perpendicular bisectors of the chords P1-P2 and P2-P3 meet at the centre; a horizontal
// chord has a vertical bisector, whose slope keeps the start value 1.0E6. Bisector slopes closer
// than 1.0E-6 mean a straight line (two horizontal chords included). |theta| is twice the sum
// of the two half angles, each between 0 and 90 degrees, so a sub-arc beyond a half circle is
// not represented.
ArcShape ConstructArc(double x1, double y1, double x2, double y2, double x3, double y3);

// The angle of the vector (dx, dy) from the X axis, -pi to pi, taken from the arctangent of
// dy / |dx| by quadrant; 0 for the zero vector.
double StartAngle(double dx, double dy);

}  // namespace kova::input
