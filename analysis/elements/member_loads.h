// Loads along a plane frame member, from numbers alone: the nodal loads equivalent to them, the
// member's stiffness with released ends, and the internal forces N, V and M along the member.
//
// Local axes: x from node I to node J, y the x axis turned 90 degrees counter-clockwise; the
// end values are ordered u, v, rotation of node I, then of node J. End forces are the forces
// the nodes exert on the member in these axes (as the stiffness matrix gives them). Along the
// member N is positive in tension, M positive where it stretches the member's -y side, and
// V = dM/dx.
#pragma once

#include <vector>

#include "analysis/run/member_loading.h"

namespace kova {

// The member's stiffness in local axes for the length L, EA and EI.
struct LocalMatrix {
  double k[6][6] = {};
};
LocalMatrix LocalBeamStiffness(double length, double ea, double ei);

// The nodal loads equivalent to `loading` on a member of length L (the loads the nodes receive,
// by the member's shape functions), with EA and EI for the thermal parts. The member's fixed-end
// forces are their negatives.
void EquivalentNodalLoads(const MemberLoading& loading, double length, double ea, double ei,
                          double loads[6]);

// Releases the end rotations marked (a hinge at I, at J): the stiffness and the equivalent nodal
// loads condensed so that the released end moments are 0; their rows and columns become 0.
// Both released leave a pin-ended bar.
void ReleaseEnds(LocalMatrix& stiffness, double loads[6], bool hingeI, bool hingeJ);

// The packed upper triangle (21 terms, row by row) in global axes of a member's local matrix,
// for the member's direction cosines c, s.
void PackedGlobalMatrix(const LocalMatrix& local, double c, double s, double packed[21]);

// Local end values of the global ones (X, Y, rotation of node I, then of node J), and back.
void ToLocal(const double global[6], double c, double s, double local[6]);
void ToGlobal(const double local[6], double c, double s, double global[6]);

// The internal forces at one point of the member.
struct SectionForces {
  double x = 0;
  double n = 0, v = 0, m = 0;
};

// N, V and M at the points `at` along the member (0 to L, each as it stands: an x given twice
// where a point load acts gives the value just before, then just after it; at x = 0 and L the
// values just inside the member) for the end forces at node I (axial, transverse, moment).
std::vector<SectionForces> MemberForcesAt(const MemberLoading& loading, const double endForceI[3],
                                          const std::vector<double>& at);

// The points where the diagrams are drawn: both ends, `divisions` - 1 evenly spaced points
// between, every point force or moment inside the span twice, and every extreme of M inside a
// span (where V passes 0 under a spread load) when `extremes`, sorted along the member.
std::vector<double> DiagramPoints(const MemberLoading& loading, double length, int divisions,
                                  const double endForceI[3], bool extremes = true);

}  // namespace kova
