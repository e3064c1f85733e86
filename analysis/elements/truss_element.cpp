// The two-node bar: its element stiffness matrix and its stress, from numbers alone.
#include "analysis/elements/truss_element.h"

#include <cmath>

namespace kova {
namespace {

// d = (XI - XJ, YI - YJ, ZI - ZJ) and its squared length.
double difference(const double xyz[6], double d[3]) {
  for (int i = 0; i < 3; ++i) d[i] = xyz[i] - xyz[i + 3];
  return d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
}

}  // namespace

bool TrussStiffnessMatrix(const double xyz[6], double modulus, double area, double packed[21]) {
  double d[3];
  const double l2 = difference(xyz, d);
  const double l = std::sqrt(l2);
  if (l == 0) return false;
  double st[6];
  for (int i = 0; i < 3; ++i) {
    // Dividing by l2 here and multiplying by l in `w` gives EA / l times the direction cosines.
    // For d = (-3, -4, 0), packed[0] = 0.12 * 0.12 * 5 * EA = 0.072 EA.
    st[i] = d[i] / l2;
    st[i + 3] = -st[i];
  }
  const double w = modulus * area * l;
  int p = 0;
  for (int i = 0; i < 6; ++i) {
    // Rows shrink from 6 terms to 1, so the second row starts at packed[6].
    for (int j = i; j < 6; ++j) packed[p++] = st[i] * st[j] * w;
  }
  return true;
}

double TrussStress(const double xyz[6], double modulus, const double u[6], const bool used[6]) {
  double d[3];
  const double l2 = difference(xyz, d);
  double st[6];
  for (int i = 0; i < 3; ++i) {
    // With d = (-2, 0, 0), moving node J by 0.01 along X gives 0.5 * 0.01 * modulus, a tension.
    st[i] = d[i] / l2 * modulus;
    st[i + 3] = -st[i];
  }
  double stress = 0;
  for (int i = 0; i < 6; ++i) {
    if (used[i]) stress = stress + st[i] * u[i];
  }
  return stress;
}

double TrussElongation(const double xyz[6], const double u[6]) {
  double d[3];
  const double l = std::sqrt(difference(xyz, d));
  if (l == 0) return 0;
  double change = 0;
  for (int i = 0; i < 3; ++i) change += (u[i + 3] - u[i]) * (-d[i] / l);
  return std::fabs(change);
}

}  // namespace kova
