// The two-node plane frame member: its stiffness factors, element stiffness matrix, end forces
// and stresses, from numbers alone.
#pragma once

namespace kova {

// The member's length, direction cosines and stiffness factors.
struct BeamFactors {
  double length = 0;
  double c = 0, s = 0;  // cosine and sine of the direction from node I to node J
  double a = 0;         // EA / L
  double b2 = 0;        // 2EI / L
  double b4 = 0;        // 4EI / L
  double b6 = 0;        // 6EI / L^2
  double b12 = 0;       // 12EI / L^3
};

// The factors of a member from node I (xI, yI) to node J (xJ, yJ) with modulus E, area A and
// moment of inertia I. Returns false, leaving `factors` alone, for a member of zero length.
bool BeamFactorsOf(double xI, double yI, double xJ, double yJ, double modulus, double area,
                   double inertia, BeamFactors& factors);

// The packed upper triangle (21 terms) of the stiffness matrix in global axes for X, Y and the
// Z rotation of node I, then of node J.
void BeamStiffnessMatrix(const BeamFactors& factors, double packed[21]);

// The forces the member exerts in its local axes (x from I to J): the axial end force P
// (positive in compression), the end moments at nodes I and J and the transverse shear force.
struct BeamEndForces {
  double axial = 0, momentI = 0, momentJ = 0, shear = 0;
};

// End forces for the element displacements `d`: X, Y and the Z rotation of node I, then of
// node J (0 for fixed degrees of freedom).
BeamEndForces BeamEndForcesOf(const BeamFactors& factors, const double d[6]);

// The member stresses: axial stress (tension positive), flexure stress at node I and at node J,
// and average shear stress, for the area A, moment of inertia I and fibre distance c.
struct BeamStresses {
  double axial = 0, flexureI = 0, flexureJ = 0, shear = 0;
};
BeamStresses BeamStressesOf(const BeamEndForces& forces, double area, double inertia, double fibre);

// How far the element displacements `d` are from a rigid motion of the member, as a length:
// the change of its length (when `axial`) and, when `bending`, the end rotations less the
// chord's rotation, each times the length. 0 for a rigid motion.
double BeamDeformation(const BeamFactors& factors, const double d[6], bool axial, bool bending);

}  // namespace kova
