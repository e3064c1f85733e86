// The geometry of the N, V and M diagrams without a screen: the quantity of a point, the one
// scale of the whole frame, the member's axes, the points that carry labels, the value between
// points for the hatching, the label texts, and the scale of a set's deformed frame.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "output/result_store.h"
#include "results/force_file.h"

namespace kova {

enum class Diagram { kNormal, kShear, kMoment, kDeformed };

// N, V or M of a point.
double DiagramValue(const ForcePoint& point, Diagram diagram);

// The side a positive value is drawn on: +1 for N and V (the member's +y side), -1 for M, so
// that M stands on the side of the stretched fibre.
int DiagramSide(Diagram diagram);

// The largest |value| of the quantity over every member of the set; 0 when all are 0.
double LargestMagnitude(const ForceSet& set, Diagram diagram);

// World length per unit of value: the largest value is drawn as 9 % of the model size, as the
// deformed shape draws the largest displacement. 0 when every value is 0.
double DiagramScale(double modelSize, double largest);

// A member's axis: node I, the unit vector e from I to J, the unit normal n (e turned 90 degrees
// counter-clockwise: local y) and the length.
struct MemberAxis {
  double x0 = 0, y0 = 0;
  double ex = 1, ey = 0;
  double nx = 0, ny = 1;
  double length = 0;
  // The world point at distance x along the axis and `offset` along n.
  double pointX(double x, double offset) const { return x0 + x * ex + offset * nx; }
  double pointY(double x, double offset) const { return y0 + x * ey + offset * ny; }
};
// A member of length 0 keeps e along X.
MemberAxis AxisOf(const ResultStore& store, const ForceMember& member);

// The points whose values are written on the diagram: both ends, and each interior extreme
// (a run of equal values above both neighbouring values or below both, labelled once, at its
// middle point). A diagram of one value throughout is labelled once, at its middle point.
// Values of 0 (within 1E-9 of `largest`) carry no label.
std::vector<std::size_t> LabelledPoints(const std::vector<ForcePoint>& points, Diagram diagram,
                                        double largest);

// The value at distance x by linear interpolation between the points; at a jump (two points of
// one x) the value just after it.
double ValueAt(const std::vector<ForcePoint>& points, Diagram diagram, double x);

// The decimals of the labels of a diagram whose largest value is `largest`: about four
// significant digits for it; -1 asks for the scientific form (very large or small values).
int LabelDecimals(double largest);
// The label of a value: fixed-point with `decimals` decimals, or 1.234E+05 for -1, no blanks.
std::string DiagramLabel(double value, int decimals);

// The set's largest X and Y displacement components with their signs (the largest kept on a
// tie), as the loading finds them for the deformed plot.
void LargestDisplacements(const ForceSet& set, double& maxX, double& maxY);
// The displacement factor of the set's deformed frame: the rule of the first deformed plot
// (the largest component drawn as 9 % of the model size) applied to the set, times the ratio
// of DispScale to the factor that rule gave the loaded results, so that a factor set in the
// options scales every set alike.
double SetDisplacementScale(const ResultStore& store, const ForceSet& set);

}  // namespace kova
