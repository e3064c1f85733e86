// The loads along one frame member in its local axes (x from node I to node J, y the x axis
// turned 90 degrees counter-clockwise): spread loads, point forces, point moments and the free
// strain and curvature of a temperature change. A run keeps them per member, load case and
// combination; the element math takes them as numbers.
#pragma once

#include <vector>

namespace kova {

// A load spread over a <= x <= b, varying linearly from (px1, py1) at a to (px2, py2) at b, per
// unit length of the member.
struct SpreadLoad {
  double a = 0, b = 0;
  double px1 = 0, py1 = 0, px2 = 0, py2 = 0;
};

struct PointForce {
  double a = 0;
  double px = 0, py = 0;
};

struct PointMoment {
  double a = 0;
  double moment = 0;  // counter-clockwise positive
};

// Every load on one member, in its local axes. The thermal strain is the free strain of the
// axis (alpha times the uniform change); the thermal curvature the free curvature, positive
// where it bends the member as a positive M does.
struct MemberLoading {
  std::vector<SpreadLoad> spread;
  std::vector<PointForce> forces;
  std::vector<PointMoment> moments;
  double thermalStrain = 0, thermalCurvature = 0;

  bool Empty() const {
    return spread.empty() && forces.empty() && moments.empty() && thermalStrain == 0 &&
           thermalCurvature == 0;
  }
};

}  // namespace kova
