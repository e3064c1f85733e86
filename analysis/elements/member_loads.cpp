// Loads along a plane frame member: equivalent nodal loads by the member's shape functions,
// released ends by condensation, and the internal forces by the equilibrium of the member's
// part from node I to the section.
#include "analysis/elements/member_loads.h"

#include <algorithm>
#include <cmath>

namespace kova {
namespace {

// The cubic shape functions of the transverse displacement at xi = x / L (v of I, rotation of
// I, v of J, rotation of J) and their slopes d/dx.
void cubicShapes(double xi, double length, double n[4], double slope[4]) {
  const double xi2 = xi * xi, xi3 = xi2 * xi;
  n[0] = 1 - 3 * xi2 + 2 * xi3;
  n[1] = length * (xi - 2 * xi2 + xi3);
  n[2] = 3 * xi2 - 2 * xi3;
  n[3] = length * (xi3 - xi2);
  slope[0] = (6 * xi2 - 6 * xi) / length;
  slope[1] = 1 - 4 * xi + 3 * xi2;
  slope[2] = (6 * xi - 6 * xi2) / length;
  slope[3] = 3 * xi2 - 2 * xi;
}

// Adds the loads equivalent to a force (px, py) at x.
void addForce(double x, double length, double px, double py, double loads[6]) {
  double n[4], slope[4];
  cubicShapes(x / length, length, n, slope);
  loads[0] += px * (1 - x / length);
  loads[3] += px * (x / length);
  loads[1] += py * n[0];
  loads[2] += py * n[1];
  loads[4] += py * n[2];
  loads[5] += py * n[3];
}

// The integrals over [a, e] of a load varying linearly from q1 at a with slope k: of q(s) and
// of (x - s) q(s), the latter the moment about x of the part from a to e.
struct SpreadIntegrals {
  double force = 0, momentAbout = 0;
};
SpreadIntegrals integrate(double q1, double k, double a, double e, double x) {
  const double t = e - a;
  const double force = q1 * t + k * t * t / 2;
  const double firstMoment = q1 * t * t / 2 + k * t * t * t / 3;  // of (s - a)
  return {force, (x - a) * force - firstMoment};
}

double slopeOf(double v1, double v2, const SpreadLoad& load) {
  return (v2 - v1) / (load.b - load.a);
}

// Whether the load at `a` acts on the part from node I to the section at x: before x, or at x
// when the section is taken just after it.
bool actsBefore(double a, double x, bool after) {
  return a < x || (a == x && after);
}

}  // namespace

LocalMatrix LocalBeamStiffness(double length, double ea, double ei) {
  LocalMatrix m;
  auto& k = m.k;
  const double l2 = length * length, l3 = l2 * length;
  const double axial = ea / length;
  k[0][0] = k[3][3] = axial;
  k[0][3] = -axial;
  k[1][1] = k[4][4] = 12 * ei / l3;
  k[1][4] = -12 * ei / l3;
  k[1][2] = k[1][5] = 6 * ei / l2;
  k[2][4] = k[4][5] = -6 * ei / l2;
  k[2][2] = k[5][5] = 4 * ei / length;
  k[2][5] = 2 * ei / length;
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < i; ++j) k[i][j] = k[j][i];
  }
  return m;
}

void EquivalentNodalLoads(const MemberLoading& loading, double length, double ea, double ei,
                          double loads[6]) {
  for (int i = 0; i < 6; ++i) loads[i] = 0;
  // Three Gauss points integrate the cubic shapes times a linear load exactly.
  const double points[3] = {-std::sqrt(0.6), 0, std::sqrt(0.6)};
  const double weights[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
  for (const SpreadLoad& load : loading.spread) {
    const double middle = (load.a + load.b) / 2, half = (load.b - load.a) / 2;
    if (!(half > 0)) continue;
    for (int g = 0; g < 3; ++g) {
      const double x = middle + half * points[g];
      const double share = (x - load.a) / (load.b - load.a);
      const double px = load.px1 + (load.px2 - load.px1) * share;
      const double py = load.py1 + (load.py2 - load.py1) * share;
      addForce(x, length, px * weights[g] * half, py * weights[g] * half, loads);
    }
  }
  for (const PointForce& force : loading.forces) {
    addForce(force.a, length, force.px, force.py, loads);
  }
  for (const PointMoment& moment : loading.moments) {
    double n[4], slope[4];
    cubicShapes(moment.a / length, length, n, slope);
    loads[1] += moment.moment * slope[0];
    loads[2] += moment.moment * slope[1];
    loads[4] += moment.moment * slope[2];
    loads[5] += moment.moment * slope[3];
  }
  // A free strain e0 and curvature k0 held back by the ends: the integrals of the strain
  // operators times EA e0 and EI k0.
  loads[0] -= ea * loading.thermalStrain;
  loads[3] += ea * loading.thermalStrain;
  loads[2] -= ei * loading.thermalCurvature;
  loads[5] += ei * loading.thermalCurvature;
}

void ReleaseEnds(LocalMatrix& stiffness, double loads[6], bool hingeI, bool hingeJ) {
  int released[2] = {-1, -1};
  int count = 0;
  if (hingeI) released[count++] = 2;
  if (hingeJ) released[count++] = 5;
  if (count == 0) return;
  auto& k = stiffness.k;
  // The inverse of the released rows' and columns' block (1 by 1, or 2 by 2).
  double inverse[2][2] = {};
  if (count == 1) {
    inverse[0][0] = 1 / k[released[0]][released[0]];
  } else {
    const double a = k[2][2], b = k[2][5], c = k[5][2], d = k[5][5];
    const double det = a * d - b * c;
    inverse[0][0] = d / det;
    inverse[0][1] = -b / det;
    inverse[1][0] = -c / det;
    inverse[1][1] = a / det;
  }
  auto isReleased = [&](int i) { return i == released[0] || (count == 2 && i == released[1]); };
  LocalMatrix condensed = stiffness;
  double condensedLoads[6];
  for (int i = 0; i < 6; ++i) condensedLoads[i] = loads[i];
  for (int i = 0; i < 6; ++i) {
    if (isReleased(i)) continue;
    for (int r = 0; r < count; ++r) {
      for (int s = 0; s < count; ++s) {
        const double factor = k[i][released[r]] * inverse[r][s];
        for (int j = 0; j < 6; ++j) {
          if (!isReleased(j)) condensed.k[i][j] -= factor * k[released[s]][j];
        }
        condensedLoads[i] -= factor * loads[released[s]];
      }
    }
  }
  for (int r = 0; r < count; ++r) {
    for (int j = 0; j < 6; ++j) condensed.k[released[r]][j] = condensed.k[j][released[r]] = 0;
    condensedLoads[released[r]] = 0;
  }
  stiffness = condensed;
  for (int i = 0; i < 6; ++i) loads[i] = condensedLoads[i];
}

void ToLocal(const double g[6], double c, double s, double l[6]) {
  for (int n = 0; n < 2; ++n) {
    l[3 * n] = c * g[3 * n] + s * g[3 * n + 1];
    l[3 * n + 1] = c * g[3 * n + 1] - s * g[3 * n];
    l[3 * n + 2] = g[3 * n + 2];
  }
}

void ToGlobal(const double l[6], double c, double s, double g[6]) {
  for (int n = 0; n < 2; ++n) {
    g[3 * n] = c * l[3 * n] - s * l[3 * n + 1];
    g[3 * n + 1] = s * l[3 * n] + c * l[3 * n + 1];
    g[3 * n + 2] = l[3 * n + 2];
  }
}

void PackedGlobalMatrix(const LocalMatrix& local, double c, double s, double packed[21]) {
  // K = T^T k T, column j of T being the local values of global unit value j.
  double t[6][6] = {};
  for (int j = 0; j < 6; ++j) {
    double unit[6] = {0, 0, 0, 0, 0, 0};
    unit[j] = 1;
    double l[6];
    ToLocal(unit, c, s, l);
    for (int i = 0; i < 6; ++i) t[i][j] = l[i];
  }
  int p = 0;
  for (int i = 0; i < 6; ++i) {
    for (int j = i; j < 6; ++j) {
      double sum = 0;
      for (int a = 0; a < 6; ++a) {
        for (int b = 0; b < 6; ++b) sum += t[a][i] * local.k[a][b] * t[b][j];
      }
      packed[p++] = sum;
    }
  }
}

std::vector<SectionForces> MemberForcesAt(const MemberLoading& loading, const double endForceI[3],
                                          const std::vector<double>& at) {
  std::vector<SectionForces> result;
  result.reserve(at.size());
  for (std::size_t p = 0; p < at.size(); ++p) {
    const double x = at[p];
    // A section given twice is taken first just before, then just after; the one at node I
    // just inside the member.
    const bool after = x == 0 || (p > 0 && at[p - 1] == x);
    double axial = endForceI[0], transverse = endForceI[1];
    double moment = -endForceI[2] + x * endForceI[1];
    for (const SpreadLoad& load : loading.spread) {
      if (!(load.b > load.a) || load.a >= x) continue;
      const double end = std::min(x, load.b);
      const SpreadIntegrals px = integrate(load.px1, slopeOf(load.px1, load.px2, load), load.a, end, x);
      const SpreadIntegrals py = integrate(load.py1, slopeOf(load.py1, load.py2, load), load.a, end, x);
      axial += px.force;
      transverse += py.force;
      moment += py.momentAbout;
    }
    for (const PointForce& force : loading.forces) {
      if (!actsBefore(force.a, x, after)) continue;
      axial += force.px;
      transverse += force.py;
      moment += (x - force.a) * force.py;
    }
    for (const PointMoment& m : loading.moments) {
      if (actsBefore(m.a, x, after)) moment -= m.moment;
    }
    result.push_back({x, -axial, transverse, moment});
  }
  return result;
}

std::vector<double> DiagramPoints(const MemberLoading& loading, double length, int divisions,
                                  const double endForceI[3], bool extremes) {
  std::vector<double> single = {0, length};
  for (int i = 1; i < divisions; ++i) single.push_back(length * i / divisions);

  std::vector<double> loadPoints;  // inside the span, each given twice
  for (const PointForce& f : loading.forces) loadPoints.push_back(f.a);
  for (const PointMoment& m : loading.moments) loadPoints.push_back(m.a);

  // Between the points where the load changes, V is a quadratic of the distance: its zeros
  // inside a stretch are the extremes of M there.
  std::vector<double> breaks = {0, length};
  for (const SpreadLoad& s : loading.spread) {
    breaks.push_back(s.a);
    breaks.push_back(s.b);
  }
  breaks.insert(breaks.end(), loadPoints.begin(), loadPoints.end());
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
  for (std::size_t b = 0; extremes && b + 1 < breaks.size(); ++b) {
    const double x0 = breaks[b], x1 = breaks[b + 1];
    if (x0 < 0 || x1 > length || !(x1 > x0)) continue;
    double q0 = 0, slope = 0;
    for (const SpreadLoad& s : loading.spread) {
      if (!(s.b > s.a) || s.a > x0 || s.b < x1) continue;
      const double k = slopeOf(s.py1, s.py2, s);
      q0 += s.py1 + k * (x0 - s.a);
      slope += k;
    }
    if (q0 == 0 && slope == 0) continue;
    const double v0 = MemberForcesAt(loading, endForceI, {x0, x0})[1].v;
    // v0 + q0 t + slope t^2 / 2 = 0 for 0 < t < x1 - x0.
    std::vector<double> roots;
    if (slope == 0) {
      roots.push_back(-v0 / q0);
    } else {
      const double disc = q0 * q0 - 2 * slope * v0;
      if (disc >= 0) {
        const double r = std::sqrt(disc);
        roots.push_back((-q0 + r) / slope);
        roots.push_back((-q0 - r) / slope);
      }
    }
    // A zero at a stretch's end is no extreme inside it (the end is a point already).
    const double margin = 1e-9 * length;
    for (double t : roots) {
      if (t > margin && t < x1 - x0 - margin) single.push_back(x0 + t);
    }
  }

  std::sort(single.begin(), single.end());
  single.erase(std::unique(single.begin(), single.end()), single.end());
  std::sort(loadPoints.begin(), loadPoints.end());
  loadPoints.erase(std::unique(loadPoints.begin(), loadPoints.end()), loadPoints.end());
  std::vector<double> points;
  for (double x : single) {
    points.push_back(x);
  }
  for (double a : loadPoints) {
    if (!(a > 0 && a < length)) continue;
    const bool there = std::find(single.begin(), single.end(), a) != single.end();
    points.push_back(a);
    if (!there) points.push_back(a);
  }
  std::sort(points.begin(), points.end());
  return points;
}

}  // namespace kova
