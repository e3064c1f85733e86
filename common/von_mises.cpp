// The von Mises stress of a plane stress state and its third principal stress.
#include "common/von_mises.h"

#include <cmath>

namespace kova {
namespace {

double vonMisesFormula(double sx, double sy, double txy, double st) {
  const double centre = (sx + sy) / 2;
  const double radius = std::sqrt(((sx - sy) / 2) * ((sx - sy) / 2) + txy * txy);
  const double s1 = centre + radius, s2 = centre - radius;
  return std::sqrt(((s1 - s2) * (s1 - s2) + (s2 - st) * (s2 - st) + (st - s1) * (st - s1)) / 2);
}

}  // namespace

double VonMises(double sx, double sy, double txy, double st) {
  const double vonMises = vonMisesFormula(sx, sy, txy, st);
  if (std::isfinite(vonMises)) return vonMises;
  // Squares of stresses beyond about 1E154 leave the range of a double although the stress
  // itself may not: the formula again on the stresses divided by a power of two near the
  // largest, whose value is multiplied back. A stress that is not finite stays as it came out.
  const double largest =
      std::fmax(std::fmax(std::fabs(sx), std::fabs(sy)), std::fmax(std::fabs(txy), std::fabs(st)));
  if (!std::isfinite(largest) || largest == 0) return vonMises;
  const int exponent = std::ilogb(largest);
  return std::scalbn(vonMisesFormula(std::scalbn(sx, -exponent), std::scalbn(sy, -exponent),
                                     std::scalbn(txy, -exponent), std::scalbn(st, -exponent)),
                     exponent);
}

}  // namespace kova
