// Loads along one member against the closed forms of beam theory: fixed-end and span moments,
// released ends, temperature, and the internal forces along the member agreeing with its end
// forces at node J.
#include "analysis/elements/member_loads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kova {
namespace {

constexpr double kL = 6, kEA = 2e6, kEI = 3e4;

// The end forces of the member held at both ends against its loads (a released end free to
// turn): the negatives of the condensed equivalent nodal loads.
struct HeldMember {
  MemberLoading loading;
  double endForces[6];
};
HeldMember held(const MemberLoading& loading, bool hingeI = false, bool hingeJ = false) {
  HeldMember m{loading, {}};
  double loads[6];
  EquivalentNodalLoads(loading, kL, kEA, kEI, loads);
  LocalMatrix k = LocalBeamStiffness(kL, kEA, kEI);
  ReleaseEnds(k, loads, hingeI, hingeJ);
  for (int i = 0; i < 6; ++i) m.endForces[i] = -loads[i];
  return m;
}

SectionForces at(const HeldMember& m, double x) {
  return MemberForcesAt(m.loading, m.endForces, {x})[0];
}

MemberLoading uniform(double q) {
  MemberLoading l;
  l.spread.push_back({0, kL, 0, q, 0, q});
  return l;
}

TEST(MemberLoads, InternalForcesMatchTheClosedForms) {
  const double w = 10, P = 12, a = 2, b = kL - a, M0 = 9;
  struct Case {
    std::string name;
    HeldMember member;
    double x;
    double n, v, m;
  };
  MemberLoading point;
  point.forces.push_back({a, 0, -P});
  MemberLoading triangle;
  triangle.spread.push_back({0, kL, 0, 0, 0, -w});
  MemberLoading axial;
  axial.forces.push_back({kL / 2, P, 0});
  MemberLoading heat;
  heat.thermalStrain = 1.2e-5 * 30;
  heat.thermalCurvature = 1.2e-5 * 10 / 0.4;
  const double fixedEnd = w * kL * kL / 12;
  const std::vector<Case> cases = {
      {"fixed ends, uniform load: end", held(uniform(-w)), 0, 0, w * kL / 2, -fixedEnd},
      {"fixed ends, uniform load: midspan", held(uniform(-w)), kL / 2, 0, 0, w * kL * kL / 24},
      {"fixed ends, uniform load: far end", held(uniform(-w)), kL, 0, -w * kL / 2, -fixedEnd},
      {"propped cantilever: fixed end", held(uniform(-w), false, true), 0, 0, 5 * w * kL / 8,
       -w * kL * kL / 8},
      {"propped cantilever: hinge", held(uniform(-w), false, true), kL, 0, -3 * w * kL / 8, 0},
      {"propped cantilever: largest span moment", held(uniform(-w), false, true), 5 * kL / 8, 0,
       0, 9 * w * kL * kL / 128},
      {"simply supported, point load: under it", held(point, true, true), a, 0, P * b / kL,
       P * a * b / kL},
      {"simply supported, triangular load: largest moment", held(triangle, true, true),
       kL / std::sqrt(3.0), 0, 0, w * kL * kL / (9 * std::sqrt(3.0))},
      {"fixed ends, axial force at midspan: before it", held(axial), kL / 4, P / 2, 0, 0},
      {"fixed ends, axial force at midspan: after it", held(axial), 3 * kL / 4, -P / 2, 0, 0},
      {"fixed ends, heated and bent", held(heat), kL / 3, -kEA * heat.thermalStrain, 0,
       -kEI * heat.thermalCurvature},
  };
  for (const Case& c : cases) {
    const SectionForces f = at(c.member, c.x);
    const double scale = w * kL * kL + P * kL + kEA * 1e-3;
    EXPECT_NEAR(f.n, c.n, 1e-12 * scale) << c.name;
    EXPECT_NEAR(f.v, c.v, 1e-12 * scale) << c.name;
    EXPECT_NEAR(f.m, c.m, 1e-12 * scale) << c.name;
  }
  // A point load and a point moment are given twice: just before, then just after.
  MemberLoading couple;
  couple.moments.push_back({a, M0});
  const HeldMember simple = held(couple, true, true);
  const auto both = MemberForcesAt(simple.loading, simple.endForces, {a, a});
  EXPECT_NEAR(both[0].m, M0 * a / kL, 1e-12 * M0);
  EXPECT_NEAR(both[1].m, -M0 * b / kL, 1e-12 * M0);
  const HeldMember pointed = held(point, true, true);
  const auto jump = MemberForcesAt(pointed.loading, pointed.endForces, {a, a});
  EXPECT_NEAR(jump[0].v - jump[1].v, P, 1e-12 * P);
}

TEST(MemberLoads, TheForcesAlongTheMemberEndInItsEndForcesAtNodeJ) {
  // Every kind of load at once, with and without hinges: the section just inside node J
  // carries the end forces there (N = the axial force at J, V = minus the transverse force, M =
  // the end moment), less the force standing at J itself; the section just inside node I
  // carries the couple standing at I.
  MemberLoading all;
  all.spread.push_back({1, 4.5, 2, -3, -1, -7});
  all.spread.push_back({0, kL, 0.5, 0.25, 0.5, 0.25});
  all.forces.push_back({2.5, -4, 11});
  all.forces.push_back({kL, 3, -2});  // at the end: a member load like any other
  all.moments.push_back({3.7, -6});
  all.moments.push_back({0, 2});
  all.thermalStrain = 4e-4;
  all.thermalCurvature = -2e-3;
  for (const auto& [hingeI, hingeJ] : {std::pair{false, false}, {true, false}, {false, true},
                                        {true, true}}) {
    const HeldMember m = held(all, hingeI, hingeJ);
    const SectionForces i = at(m, 0), j = at(m, kL);
    const double tolerance = 1e-9;
    EXPECT_NEAR(j.n, m.endForces[3] + 3, tolerance) << hingeI << hingeJ;
    EXPECT_NEAR(j.v, -m.endForces[4] + 2, tolerance) << hingeI << hingeJ;
    EXPECT_NEAR(j.m, m.endForces[5], tolerance) << hingeI << hingeJ;
    EXPECT_NEAR(i.m, -m.endForces[2] - 2, tolerance) << hingeI << hingeJ;
    if (hingeI) {
      EXPECT_NEAR(m.endForces[2], 0, tolerance);
    }
    if (hingeJ) {
      EXPECT_NEAR(j.m, 0, tolerance);
    }
  }
}

TEST(MemberLoads, ReleasedEndsLeaveTheirMomentsAndABarWhenBothAre) {
  LocalMatrix k = LocalBeamStiffness(kL, kEA, kEI);
  double loads[6] = {};
  ReleaseEnds(k, loads, true, true);
  // A pin-ended bar: only the axial terms stay.
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      const bool axial = (i == 0 || i == 3) && (j == 0 || j == 3);
      if (!axial) {
        EXPECT_NEAR(k.k[i][j], 0, 1e-9) << i << j;
      }
    }
  }
  EXPECT_DOUBLE_EQ(k.k[0][0], kEA / kL);
  // One hinge at J: the transverse stiffness of a propped cantilever, 3EI/L^3.
  LocalMatrix propped = LocalBeamStiffness(kL, kEA, kEI);
  ReleaseEnds(propped, loads, false, true);
  EXPECT_NEAR(propped.k[4][4], 3 * kEI / (kL * kL * kL), 1e-12 * kEI);
  EXPECT_NEAR(propped.k[2][2], 3 * kEI / kL, 1e-12 * kEI);
}

TEST(MemberLoads, DiagramPointsHoldTheEndsTheLoadPointsTwiceAndTheExtremes) {
  MemberLoading l = uniform(-10);
  l.forces.push_back({2, 0, -5});   // inside: twice
  l.forces.push_back({3, 0, -5});   // on an evenly spaced point: twice, not three times
  l.moments.push_back({kL, 1});     // at the end: once
  const HeldMember m = held(l, false, true);
  const std::vector<double> points = DiagramPoints(m.loading, kL, 6, m.endForces);
  auto count = [&](double x) { return std::count(points.begin(), points.end(), x); };
  EXPECT_EQ(count(0), 1);
  EXPECT_EQ(count(kL), 1);
  EXPECT_EQ(count(2), 2);
  EXPECT_EQ(count(3), 2);
  EXPECT_EQ(count(1), 1);
  EXPECT_TRUE(std::is_sorted(points.begin(), points.end()));
  // The extreme of M, where V passes 0, is among them.
  bool extreme = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const SectionForces f = MemberForcesAt(m.loading, m.endForces, {points[i]})[0];
    if (std::fabs(f.v) < 1e-9 && points[i] != 2 && points[i] != 3) extreme = true;
  }
  EXPECT_TRUE(extreme);
}

}  // namespace
}  // namespace kova
