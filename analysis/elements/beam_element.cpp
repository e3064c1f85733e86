// The two-node plane frame member: its stiffness factors, element stiffness matrix, end forces
// and stresses, from numbers alone.
#include "analysis/elements/beam_element.h"

#include <algorithm>
#include <cmath>

namespace kova {

// Computes one beam member from plain numbers, without the pool or files. BeamFactorsOf comes
// first; its factors then feed the stiffness matrix, the end forces and the deformation measure,
// while the stresses follow from the end forces. Displacements arrive in global axes and are
// turned into the member's axes with the cosine and sine held in the factors.
bool BeamFactorsOf(double xI, double yI, double xJ, double yJ, double modulus, double area,
                   double inertia, BeamFactors& factors) {
  const double dx = xJ - xI;
  const double dy = yJ - yI;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return false;
  BeamFactors& g = factors;
  g.length = length;
  g.c = dx / g.length;
  g.s = dy / g.length;
  g.a = modulus * area / g.length;
  // The other bending factors are derived from this one. With EI = 1 and length 2: b4 = 2, b2 = 1,
  // b6 = 2 * 1.5 / 2 = 1.5 and b12 = 1.5 * 2 / 2 = 1.5.
  g.b4 = 4 * modulus * inertia / g.length;
  g.b2 = g.b4 * 0.5;
  g.b6 = g.b4 * 1.5 / g.length;
  g.b12 = g.b6 * 2 / g.length;
  return true;
}

void BeamStiffnessMatrix(const BeamFactors& g, double packed[21]) {
  const double c = g.c, s = g.s;
  const double k11 = g.a * (c * c) + g.b12 * (s * s);
  const double k12 = c * s * (g.a - g.b12);
  const double k13 = -g.b6 * s;
  const double k22 = g.a * (s * s) + g.b12 * (c * c);
  const double k23 = g.b6 * c;
  // Packed row by row from the diagonal: 6 terms for row 1, 5 for row 2, down to 1 for row 6.
  const double terms[21] = {k11,  k12,  k13,  -k11, -k12, k13, k22,  k23, -k12, -k22, k23,
                            g.b4, -k13, -k23, g.b2, k11,  k12, -k13, k22, -k23, g.b4};
  for (int i = 0; i < 21; ++i) packed[i] = terms[i];
}

BeamEndForces BeamEndForcesOf(const BeamFactors& g, const double d[6]) {
  const double c = g.c, s = g.s;
  const double ui = c * d[0] + s * d[1], vi = c * d[1] - s * d[0], ti = d[2];
  const double uj = c * d[3] + s * d[4], vj = c * d[4] - s * d[3], tj = d[5];
  BeamEndForces f;
  f.axial = g.a * (ui - uj);
  f.shear = g.b6 * (ti + tj) + g.b12 * (vi - vj);
  f.momentI = g.b6 * (vi - vj) + g.b4 * ti + g.b2 * tj;
  f.momentJ = g.b6 * (vi - vj) + g.b2 * ti + g.b4 * tj;
  return f;
}

BeamStresses BeamStressesOf(const BeamEndForces& f, double area, double inertia, double fibre) {
  // The axial force is positive in compression, hence the minus sign: force 10 on area 2 gives
  // stress -5.
  return {-f.axial / area, f.momentI * fibre / inertia, -f.momentJ * fibre / inertia,
          f.shear / area};
}

double BeamDeformation(const BeamFactors& g, const double d[6], bool axial, bool bending) {
  const double c = g.c, s = g.s;
  const double ui = c * d[0] + s * d[1], vi = c * d[1] - s * d[0];
  const double uj = c * d[3] + s * d[4], vj = c * d[4] - s * d[3];
  double deformation = 0;
  if (axial) deformation = std::fabs(uj - ui);
  if (bending) {
    // In a small rigid turn, rotation times length equals the chord's offset, so both differences
    // vanish: 0.1 * 2 - 0.2 = 0.
    const double chord = vj - vi;
    deformation = std::max({deformation, std::fabs(d[2] * g.length - chord),
                            std::fabs(d[5] * g.length - chord)});
  }
  return deformation;
}

}  // namespace kova
