// The four-node isoparametric quadrilateral: material factor, strain-displacement matrix,
// element stiffness and stresses at the integration points.
#pragma once

#include <cstdint>

#include "common/element_types.h"

namespace kova {

// The integration point coordinate of the 2 x 2 Gauss rule (as the program has always used it).
constexpr double kGaussPoint = 0.5773502691896;

// The material matrix D (1-based, 4 x 4 symmetric) of an element type.
struct MaterialMatrix {
  double d[5][5] = {};
};
MaterialMatrix MaterialMatrixOf(ElementType elementType, double modulus, double poisson);

// The upper triangular factor C of D = C^T C, computed from the terms of D.
struct MaterialFactor {
  double c[5][5] = {};  // 1-based, c[l][m] for l <= m
  int rows = 3;         // 4 for axisymmetric elements
};
MaterialFactor MaterialFactorOf(ElementType elementType, double modulus, double poisson);

// G = C B at (r, s) of an element with corners xy = x1, y1, ..., x4, y4.
struct PointMatrix {
  double g[9][5];  // by column: g[j][l] is G(l, j), 1-based, columns 1 to 8, rows 1 to 4
  double det = 0;
  double radius = 0;  // axisymmetric elements only
};
enum class PointStatus { kGood, kBadJacobian, kRadiusNotPositive };
PointStatus StrainDisplacement(const double xy[8], double r, double s, const MaterialFactor& c,
                               PointMatrix& point);

// The packed upper triangle (36 terms) of the element stiffness matrix. Returns kGood or the
// first failing point's status.
PointStatus QuadStiffnessMatrix(const double xy[8], const MaterialFactor& c, double packed[36]);

// The nodal loads (X, Y of nodes 1 to 4) of a body force (bx, by) per unit volume over the
// element, integrated as the stiffness is: over the area for unit thickness, and per radian of
// the ring for an axisymmetric element.
void QuadBodyLoads(const double xy[8], bool axisymmetric, double bx, double by, double loads[8]);

// Stresses sigma x, y, xy, theta (1-based [1..4]) at the four stress points p1..p4 for the
// element displacements `u` (8 values); degrees of freedom with `used` false (fixed ones) are
// left out.
PointStatus QuadPointStresses(const double xy[8], const MaterialFactor& c, const double u[8],
                              const bool used[8], double stresses[4][5]);

// How far the element displacements `u` (8 values) are from a rigid motion, as a length: the
// largest strain at the integration points (the hoop strain included for axisymmetric
// elements) times the square root of the element's area. 0 for a rigid motion.
double QuadDeformation(const double xy[8], bool axisymmetric, const double u[8]);

}  // namespace kova
