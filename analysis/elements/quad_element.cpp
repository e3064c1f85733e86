// The four-node isoparametric quadrilateral: material factor, strain-displacement matrix,
// element stiffness and stresses at the integration points.
#include "analysis/elements/quad_element.h"

#include <algorithm>
#include <cmath>

namespace kova {

// Turns elastic constants and corner coordinates into the stiffness, body loads and stresses of a
// four-node element. The material matrix is factored as D = C^T C, and StrainDisplacement returns
// G = C B at one point, so the stiffness is a sum of G^T G and the stresses are C^T G u. The
// factor's row count, 3 or 4, tells the later steps whether hoop terms exist. Material and G terms
// are 1-based in the order x, y, xy, hoop, while coordinates, displacements and loads are 0-based.
MaterialMatrix MaterialMatrixOf(ElementType type, double e, double nu) {
  MaterialMatrix m;
  auto& d = m.d;
  if (type == ElementType::kPlaneStress) {
    d[1][1] = e / (1 - nu * nu);
    d[1][2] = nu * e / (1 - nu * nu);
    // Reduces to e / (2 (1 + nu)), the shear modulus of the other branch: e = 200 and nu = 0.25
    // give 0.375 * 213.33 = 80.
    d[3][3] = (1 - nu) / 2 * e / (1 - nu * nu);
  } else {
    // Shared by plane strain and axisymmetric elements; nu must stay below 0.5, where 1 - 2 nu
    // reaches zero. For e = 100 and nu = 0.25, d11 = 120 and d12 = d33 = 40.
    d[1][1] = e * (1 - nu) / ((1 + nu) * (1 - 2 * nu));
    d[1][2] = d[1][1] * nu / (1 - nu);
    d[3][3] = e / (2 * (1 + nu));
  }
  d[2][2] = d[1][1];
  if (type == ElementType::kAxisymmetric) {
    d[1][4] = d[1][2];
    d[2][4] = d[1][2];
    d[3][4] = 0;
    d[4][4] = d[1][1];
  }
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j < i; ++j) d[i][j] = d[j][i];
  }
  return m;
}

// A Cholesky factorization written out term by term, each term using those already found above and
// to the left. D must be positive definite, or a square root fails. Plane strain terms 120, 40 and
// 40 give c11 = 10.95, c12 = 3.65, c22 = sqrt(120 - 13.33) = 10.33 and c33 = 6.32.
MaterialFactor MaterialFactorOf(ElementType type, double e, double nu) {
  const MaterialMatrix m = MaterialMatrixOf(type, e, nu);
  const auto& d = m.d;
  MaterialFactor f;
  auto& c = f.c;
  c[1][1] = std::sqrt(d[1][1]);
  c[1][2] = d[1][2] / c[1][1];
  c[1][3] = d[1][3] / c[1][1];
  c[2][2] = std::sqrt(d[2][2] - c[1][2] * c[1][2]);
  c[2][3] = (d[2][3] - c[1][2] * c[1][3]) / c[2][2];
  c[3][3] = std::sqrt(d[3][3] - c[1][3] * c[1][3] - c[2][3] * c[2][3]);
  if (type == ElementType::kAxisymmetric) {
    f.rows = 4;
    c[1][4] = d[1][4] / c[1][1];
    c[2][4] = (d[2][4] - c[1][2] * c[1][4]) / c[2][2];
    c[3][4] = (d[3][4] - c[1][3] * c[1][4] - c[2][3] * c[2][4]) / c[3][3];
    c[4][4] = std::sqrt(d[4][4] - c[1][4] * c[1][4] - c[2][4] * c[2][4] - c[3][4] * c[3][4]);
  }
  return f;
}

// On failure `point.g` is left unset, and on success only rows 1 to `c.rows` are filled, so row 4
// must not be read for plane elements.
PointStatus StrainDisplacement(const double xy[8], double r, double s, const MaterialFactor& c,
                               PointMatrix& point) {
  const double x1 = xy[0], y1 = xy[1];
  if (xy[4] == xy[6] && xy[5] == xy[7]) {  // a triangle: node 4 is node 3
    // Strain is constant in the collapsed shape, so the centre stands for every integration point,
    // and each of the four then yields the same matrix.
    r = 0;
    s = 0;
  }
  double xl[5] = {0, 0, 0, 0, 0}, yl[5] = {0, 0, 0, 0, 0};
  for (int j = 2; j <= 4; ++j) {
    // Shape function derivatives sum to zero over the nodes, so measuring from node 1 changes
    // nothing in the Jacobian and lets its sums start at node 2.
    xl[j] = xy[2 * (j - 1)] - x1;
    yl[j] = xy[2 * (j - 1) + 1] - y1;
  }
  const double dr[5] = {0, -(1 - s) / 4, (1 - s) / 4, (1 + s) / 4, -(1 + s) / 4};
  const double ds[5] = {0, -(1 - r) / 4, -(1 + r) / 4, (1 + r) / 4, (1 - r) / 4};
  double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
  for (int j = 2; j <= 4; ++j) {
    j11 = j11 + dr[j] * xl[j];
    j12 = j12 + dr[j] * yl[j];
    j21 = j21 + ds[j] * xl[j];
    j22 = j22 + ds[j] * yl[j];
  }
  const double det = j11 * j22 - j21 * j12;
  point.det = det;
  // Corners must run counter-clockwise for a positive determinant. The limit is absolute, in
  // squared length units (a square of side h has det = h * h / 4), and the negated test also
  // rejects NaN.
  if (!(det > 1.0E-6)) return PointStatus::kBadJacobian;

  // B has dNj/dx (row 1) and dNj/dy (row 3) in column 2j - 1, dNj/dy (row 2) and dNj/dx (row 3)
  // in column 2j, and Nj / radius (row 4) in column 2j - 1 for axisymmetric elements; every
  // other term is zero and is left out of G = C B below.
  double dx[5], dy[5], hoop[5] = {0, 0, 0, 0, 0};
  for (int j = 1; j <= 4; ++j) {
    dx[j] = (j22 * dr[j] - j12 * ds[j]) / det;
    dy[j] = (-j21 * dr[j] + j11 * ds[j]) / det;
  }
  if (c.rows == 4) {
    const double n[5] = {0, (1 - r) * (1 - s) / 4, (1 + r) * (1 - s) / 4, (1 + r) * (1 + s) / 4,
                         (1 - r) * (1 + s) / 4};
    // The shape functions sum to 1, so node 1's x plus the weighted offsets is the interpolated
    // radius. Nodes may lie on the axis, as only the radius at the point itself must be positive.
    double radius = x1;
    for (int j = 2; j <= 4; ++j) radius = radius + n[j] * xl[j];
    point.radius = radius;
    if (!(radius > 0)) return PointStatus::kRadiusNotPositive;
    for (int j = 1; j <= 4; ++j) hoop[j] = n[j] / radius;
  }
  const auto& k = c.c;
  for (int j = 1; j <= 4; ++j) {
    double* odd = point.g[2 * j - 1];  // column 2j - 1: rows 1, 3, 4 of B
    double* even = point.g[2 * j];     // column 2j: rows 2, 3 of B
    for (int l = 1; l <= c.rows; ++l) {
      double sum = 0;
      // C is upper triangular, so each bound on l drops the products whose factor term lies below
      // the diagonal.
      if (l == 1) sum = sum + k[1][1] * dx[j];
      if (l <= 3) sum = sum + k[l][3] * dy[j];
      if (c.rows == 4) sum = sum + k[l][4] * hoop[j];
      odd[l] = sum;
      sum = 0;
      if (l <= 2) sum = sum + k[l][2] * dy[j];
      if (l <= 3) sum = sum + k[l][3] * dx[j];
      even[l] = sum;
    }
  }
  return PointStatus::kGood;
}

// G^T G equals B^T D B, which makes every point's share symmetric, so the upper triangle is
// enough. If a point fails, `packed` holds only the sum of the points before it.
PointStatus QuadStiffnessMatrix(const double xy[8], const MaterialFactor& c, double packed[36]) {
  for (int p = 0; p < 36; ++p) packed[p] = 0;
  const double points[2] = {-kGaussPoint, kGaussPoint};
  for (double r : points) {
    for (double s : points) {
      PointMatrix pm;
      const PointStatus status = StrainDisplacement(xy, r, s, c, pm);
      if (status != PointStatus::kGood) return status;
      // Both Gauss weights are 1, leaving the area factor, times the radius for a ring per radian.
      const double w = c.rows == 4 ? pm.det * pm.radius : pm.det;
      int p = 0;
      for (int i = 1; i <= 8; ++i) {
        const double* gi = pm.g[i];
        for (int j = i; j <= 8; ++j) {
          const double* gj = pm.g[j];
          double sum = 0;
          sum = sum + gi[1] * gj[1];
          sum = sum + gi[2] * gj[2];
          sum = sum + gi[3] * gj[3];
          if (c.rows == 4) sum = sum + gi[4] * gj[4];
          packed[p] = packed[p] + w * sum;
          ++p;
        }
      }
    }
  }
  return PointStatus::kGood;
}

// Computes its own Jacobian from the corners as given, without a status check, so the geometry
// must already be valid. For a 2 by 2 square and bx = 3, w is 1 at each point and each node gets
// 3, together 12 = 3 * area.
void QuadBodyLoads(const double xy[8], bool axisymmetric, double bx, double by, double loads[8]) {
  for (int i = 0; i < 8; ++i) loads[i] = 0;
  const double points[2] = {-kGaussPoint, kGaussPoint};
  for (double r : points) {
    for (double s : points) {
      const double n[4] = {(1 - r) * (1 - s) / 4, (1 + r) * (1 - s) / 4, (1 + r) * (1 + s) / 4,
                           (1 - r) * (1 + s) / 4};
      const double dr[4] = {-(1 - s) / 4, (1 - s) / 4, (1 + s) / 4, -(1 + s) / 4};
      const double ds[4] = {-(1 - r) / 4, -(1 + r) / 4, (1 + r) / 4, (1 - r) / 4};
      double j11 = 0, j12 = 0, j21 = 0, j22 = 0, radius = 0;
      for (int j = 0; j < 4; ++j) {
        j11 += dr[j] * xy[2 * j];
        j12 += dr[j] * xy[2 * j + 1];
        j21 += ds[j] * xy[2 * j];
        j22 += ds[j] * xy[2 * j + 1];
        radius += n[j] * xy[2 * j];
      }
      const double w = (j11 * j22 - j21 * j12) * (axisymmetric ? radius : 1);
      for (int j = 0; j < 4; ++j) {
        loads[2 * j] += n[j] * bx * w;
        loads[2 * j + 1] += n[j] * by * w;
      }
    }
  }
}

PointStatus QuadPointStresses(const double xy[8], const MaterialFactor& c, const double u[8],
                              const bool used[8], double stresses[4][5]) {
  const double g = kGaussPoint;
  // Counter-clockwise from the corner at node 1, unlike the nested loops of the stiffness; this
  // order fixes which row of `stresses` belongs to which point.
  const double points[4][2] = {{-g, -g}, {g, -g}, {g, g}, {-g, g}};
  for (int p = 0; p < 4; ++p) {
    PointMatrix pm;
    const PointStatus status = StrainDisplacement(xy, points[p][0], points[p][1], c, pm);
    if (status != PointStatus::kGood) return status;
    for (int i = 1; i <= 4; ++i) stresses[p][i] = 0;
    for (int i = 1; i <= c.rows; ++i) {
      double sigma = 0;
      for (int j = 1; j <= 8; ++j) {
        if (!used[j - 1]) continue;
        double ctg = 0;
        // Forms a term of C^T G, which is D B; l stops at i because C has no terms below its
        // diagonal.
        for (int l = 1; l <= i; ++l) ctg = ctg + c.c[l][i] * pm.g[j][l];
        sigma = sigma + ctg * u[j - 1];
      }
      stresses[p][i] = sigma;
    }
  }
  return PointStatus::kGood;
}

// A uniform stretch of 0.001 on a 2 by 2 square gives 0.001 * sqrt(4) = 0.002. In an axisymmetric
// element a radial shift counts as deformation through its hoop strain.
double QuadDeformation(const double xy[8], bool axisymmetric, const double u[8]) {
  // With C the identity, G = C B is B itself: the strains.
  MaterialFactor identity;
  identity.rows = axisymmetric ? 4 : 3;
  for (int l = 1; l <= identity.rows; ++l) identity.c[l][l] = 1;
  const double points[2] = {-kGaussPoint, kGaussPoint};
  double largest = 0, area = 0;
  for (double r : points) {
    for (double s : points) {
      PointMatrix point;
      // A failing point adds neither strain nor area, so an element whose points all fail measures
      // 0.
      if (StrainDisplacement(xy, r, s, identity, point) != PointStatus::kGood) continue;
      area += point.det;
      for (int l = 1; l <= identity.rows; ++l) {
        double strain = 0;
        for (int j = 1; j <= 8; ++j) strain += point.g[j][l] * u[j - 1];
        largest = std::max(largest, std::fabs(strain));
      }
    }
  }
  return largest * std::sqrt(area);
}

}  // namespace kova
