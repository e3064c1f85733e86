// The two-node bar: its element stiffness matrix and its stress, from numbers alone. Node
// coordinates `xyz` are X, Y, Z of node I, then X, Y, Z of node J.
#pragma once

namespace kova {

// The packed upper triangle (21 terms) of the bar's stiffness matrix for the degrees of
// freedom X, Y, Z of node I, then of node J: (EA / l) (d(i) / l) (d(j) / l) with d = I - J and
// the signs of node J turned round. Returns false, leaving `packed` alone, for a bar of zero
// length.
bool TrussStiffnessMatrix(const double xyz[6], double modulus, double area, double packed[21]);

// The axial stress (tension positive) for the element displacements `u` (X, Y, Z of node I,
// then of node J); degrees of freedom with `used` false (fixed ones) are left out. The force is
// the area times the stress.
double TrussStress(const double xyz[6], double modulus, const double u[6], const bool used[6]);

// The change of the bar's length under the element displacements `u` (X, Y, Z of node I, then
// of node J), in magnitude: 0 for a rigid motion, whatever the bar's stiffness.
double TrussElongation(const double xyz[6], const double u[6]);

}  // namespace kova
