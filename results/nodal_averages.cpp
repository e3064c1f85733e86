// The nodal averages of the corner stresses of 2-D elements and the von Mises stress derived
// from them, shared by kovaop and kovavtk.
#include "results/nodal_averages.h"

#include <cmath>

namespace kova {

void CountCorners(const ElementNodes& nodes, std::span<int> elementsAtNode) {
  ForCountedCorners(nodes, [&](int, int node) { ++elementsAtNode[node]; });
}

void AddCornerStresses(const ElementNodes& nodes, const CornerStresses& corners,
                       std::span<const int> elementsAtNode, std::span<NodalStressRow> rows) {
  ForCountedCorners(nodes, [&](int k, int node) {
    for (int c = 0; c < 4; ++c) rows[node][c + 1] += corners[k][c] / elementsAtNode[node];
  });
}

void SetVonMises(NodalStressRow& row) {
  row[5] = VonMises(row[1], row[2], row[3], row[4]);
}

double VonMises(double sx, double sy, double sxy, double st) {
  // Squares of stresses beyond about 1E154 leave the range of a double. Such stresses are
  // scaled down by a power of two (exact) before the formula and the result scaled back up.
  const double largest =
      std::fmax(std::fmax(std::fabs(sx), std::fabs(sy)), std::fmax(std::fabs(sxy), std::fabs(st)));
  if (largest > 1.0E100 && std::isfinite(largest)) {
    const int exponent = std::ilogb(largest);
    return std::scalbn(VonMises(std::scalbn(sx, -exponent), std::scalbn(sy, -exponent),
                                std::scalbn(sxy, -exponent), std::scalbn(st, -exponent)),
                       exponent);
  }
  const double a = (sx + sy) * 0.5;
  const double r = std::sqrt(((sx - sy) / 2) * ((sx - sy) / 2) + sxy * sxy);
  const double s1 = a + r;
  const double s2 = a - r;
  const double s3 = st;
  return std::sqrt(0.5 * ((s1 - s2) * (s1 - s2) + (s2 - s3) * (s2 - s3) + (s3 - s1) * (s3 - s1)));
}

}  // namespace kova
