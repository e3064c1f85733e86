// The N, V and M diagrams as numbers: values, scale, axes, labelled points and label texts.
#include "output/diagram_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kova {
namespace {

// Turns one set's member forces and node displacements into the numbers a plot needs, without
// drawing and without keeping state between calls. The largest magnitude over the whole set comes
// first; the diagram scale, the label decimals and the threshold below which a label is dropped
// all follow from it. The member's axis then places points in the world, and interpolation fills
// in values between them. Scales that would not be finite are replaced by a fixed fallback, 0 for
// diagrams and 1 for displacements.
constexpr double kDiagramFraction = 0.09;

// The factor of the first deformed plot's rule for largest components mx, my.
double ruleScale(double modelSize, double mx, double my) {
  // With modelSize 10 and a largest component of 0.03 the factor is 0.09 * 10 / 0.03 = 30, so that
  // component is drawn 0.9 long. Without displacement the factor is 1.
  const double m = std::fmax(std::fabs(mx), std::fabs(my));
  const double scale = m > 0 ? kDiagramFraction * modelSize / m : 1.0;
  return std::isfinite(scale) ? scale : 1.0;
}

// The component of largest magnitude, the largest kept on a tie.
double signedLargest(double largest, double smallest) {
  return std::fabs(smallest) > std::fabs(largest) ? smallest : largest;
}

}  // namespace

double DiagramValue(const ForcePoint& point, Diagram diagram) {
  switch (diagram) {
    case Diagram::kNormal:
      return point.n;
    case Diagram::kShear:
      return point.v;
    case Diagram::kMoment:
      return point.m;
    case Diagram::kDeformed:
      break;
  }
  return 0;
}

int DiagramSide(Diagram diagram) {
  return diagram == Diagram::kMoment ? -1 : 1;
}

double LargestMagnitude(const ForceSet& set, Diagram diagram) {
  double largest = 0;
  for (const ForceMember& member : set.members) {
    for (const ForcePoint& point : member.points) {
      // std::fmax passes over a NaN, so such a value does not spoil the scale of the frame.
      largest = std::fmax(largest, std::fabs(DiagramValue(point, diagram)));
    }
  }
  return largest;
}

double DiagramScale(double modelSize, double largest) {
  // The negated test also catches a NaN. A scale of 0 lays the diagram flat on the axis.
  if (!(largest > 0)) return 0;
  const double scale = kDiagramFraction * modelSize / largest;
  return std::isfinite(scale) ? scale : 0;
}

MemberAxis AxisOf(const ResultStore& store, const ForceMember& member) {
  MemberAxis axis;
  axis.x0 = store.nodeX[member.nodeI];
  axis.y0 = store.nodeY[member.nodeI];
  const double dx = store.nodeX[member.nodeJ] - axis.x0;
  const double dy = store.nodeY[member.nodeJ] - axis.y0;
  axis.length = std::hypot(dx, dy);
  if (axis.length > 0) {
    axis.ex = dx / axis.length;
    axis.ey = dy / axis.length;
  }
  // For e = (0.6, 0.8) the normal is (-0.8, 0.6).
  axis.nx = -axis.ey;
  axis.ny = axis.ex;
  return axis;
}

// Neighbouring equal values are folded into runs, so a plateau counts as one extreme. Values 0, 5,
// 5, 5, 0 give the runs [0,0], [1,3] and [4,4]; the middle one is labelled at index (1 + 3) / 2 =
// 2 and the zero ends get no label.
std::vector<std::size_t> LabelledPoints(const std::vector<ForcePoint>& points, Diagram diagram,
                                        double largest) {
  std::vector<std::size_t> labelled;
  if (points.empty()) return labelled;
  // Runs of equal values: [first, last] point indices.
  struct Run {
    std::size_t first, last;
    double value;
  };
  std::vector<Run> runs;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const double v = DiagramValue(points[k], diagram);
    if (!runs.empty() && runs.back().value == v) {
      runs.back().last = k;
    } else {
      runs.push_back({k, k, v});
    }
  }
  const double zero = 1e-9 * largest;
  auto add = [&](std::size_t k) {
    if (std::fabs(DiagramValue(points[k], diagram)) > zero) labelled.push_back(k);
  };
  if (runs.size() == 1) {
    add(points.size() / 2);
    return labelled;
  }
  add(0);
  for (std::size_t r = 1; r + 1 < runs.size(); ++r) {
    const double v = runs[r].value;
    const double before = runs[r - 1].value;
    const double after = runs[r + 1].value;
    if ((v > before && v > after) || (v < before && v < after)) {
      add((runs[r].first + runs[r].last) / 2);
    }
  }
  add(points.size() - 1);
  return labelled;
}

double ValueAt(const std::vector<ForcePoint>& points, Diagram diagram, double x) {
  if (points.empty()) return 0;
  // The first point beyond x; the one before it is at or before x.
  const auto after = std::upper_bound(points.begin(), points.end(), x,
                                      [](double at, const ForcePoint& p) { return at < p.x; });
  // Outside the points the nearest end value holds. The search needs the points in ascending x;
  // with points at x = 0, 2, 2, 4, asking for 2 finds the one at 4 and starts from the second one
  // at 2.
  if (after == points.begin()) return DiagramValue(points.front(), diagram);
  if (after == points.end()) return DiagramValue(points.back(), diagram);
  const ForcePoint& b = *after;
  const ForcePoint& a = *(after - 1);
  const double va = DiagramValue(a, diagram);
  const double vb = DiagramValue(b, diagram);
  return b.x > a.x ? va + (vb - va) * (x - a.x) / (b.x - a.x) : vb;
}

int LabelDecimals(double largest) {
  if (!(largest > 0)) return 1;
  if (largest >= 1e5 || largest < 1e-2) return -1;
  // 250 has digits = 2 and gets 1 decimal, 250.0; 0.05 has digits = -2, and the 5 decimals are
  // held to 4.
  const int digits = static_cast<int>(std::floor(std::log10(largest)));
  return std::clamp(3 - digits, 0, 4);
}

std::string DiagramLabel(double value, int decimals) {
  char text[40];
  if (decimals < 0) {
    std::snprintf(text, sizeof text, "%.3E", value);
  } else {
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
  }
  std::string label = text;
  // A value that rounds to zero is written without its sign.
  if (label[0] == '-' && label.find_first_of("123456789") == std::string::npos) label.erase(0, 1);
  return label;
}

void LargestDisplacements(const ForceSet& set, double& maxX, double& maxY) {
  double largestX = 0, smallestX = 0, largestY = 0, smallestY = 0;
  // Entry 0 is passed over, so the components are taken from index 1 on.
  for (std::size_t n = 1; n < set.displacement.size(); ++n) {
    largestX = std::fmax(largestX, set.displacement[n].ux);
    smallestX = std::fmin(smallestX, set.displacement[n].ux);
    largestY = std::fmax(largestY, set.displacement[n].uy);
    smallestY = std::fmin(smallestY, set.displacement[n].uy);
  }
  maxX = signedLargest(largestX, smallestX);
  maxY = signedLargest(largestY, smallestY);
}

double SetDisplacementScale(const ResultStore& store, const ForceSet& set) {
  double mx = 0, my = 0;
  LargestDisplacements(set, mx, my);
  const double loaded = ruleScale(store.modelSize, store.maxDispX, store.maxDispY);
  // If the loaded results gave a factor of 30 and dispScale is 60, the ratio is 2, and a set whose
  // own rule gives 45 is drawn with 90.
  const double scale = ruleScale(store.modelSize, mx, my) * (store.dispScale / loaded);
  return std::isfinite(scale) ? scale : 1.0;
}

}  // namespace kova
