// The loads the sections add, member by member and node by node: each bar's and beam's own
// loads with its group's self-weight, its fixed-end forces, the nodal loads equivalent to a
// whole load case or combination, and their place in the load vector.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/elements/member_loads.h"
#include "analysis/run/analysis.h"

namespace kova {

// Length and direction cosines of a bar or beam.
struct MemberAxes {
  double length = 0, c = 0, s = 0;
};
MemberAxes AxesOf(const ModelGroup& group, std::int32_t element);

// E, A and I of a bar's or beam's material set (I is 0 for a bar).
struct MemberSection {
  double modulus = 0, area = 0, inertia = 0;
};
MemberSection SectionOf(const ModelGroup& group, std::int32_t element);

// Every load along member `element` of group `group` (0-based) in `set`: its own member loads
// and temperature, and its group's self-weight.
MemberLoading LoadingOf(const Analysis& analysis, std::size_t group, std::int32_t element,
                        const SectionLoads& set);

// The beam's fixed-end forces for `loading` in local axes (u, v, rotation of node I, then of
// node J): the forces its nodes exert on it when both are held, its released ends condensed
// (their moments 0). A bar's are the axial ones of its free strain; its self-weight goes to its
// nodes and leaves it no force.
void FixedEndForces(const ModelGroup& group, std::int32_t element, const MemberLoading& loading,
                    double fixedEnd[6]);

// A beam's stiffness in local axes with its released ends condensed, and the same condensation
// of `loads` (equivalent nodal loads) when given.
LocalMatrix ReleasedLocalStiffness(const ModelGroup& group, std::int32_t element,
                                   double loads[6] = nullptr);

// The stiffness of a beam whose end is released (condensed), packed in global axes.
void ReleasedBeamMatrix(const ModelGroup& group, std::int32_t element, double packed[21]);

// The nodal loads equivalent to the sections' loads of `set` at every node (X, Y, Z of node n at
// 3 (n - 1) + dof - 1): what the members, bars and quadrilaterals pass to their nodes.
std::vector<double> SectionNodalLoads(Analysis& analysis, const SectionLoads& set);

// The value of degree of freedom `dof` of `node`: its equation's in `u`, the prescribed one of
// a settlement of `set` (when given) on a fixed one, otherwise 0.
double DofValue(Analysis& analysis, const SectionLoads* set, const PoolArray<double>& u,
                std::int32_t node, int dof);

// Adds `nodal` (SectionNodalLoads) at the free equations of `v`, moves the settlements of `set`
// to the right side (each element's matrix times its prescribed values), and carries the
// added load of every inclined slave over to its master.
void AddSectionLoads(Analysis& analysis, const SectionLoads& set, const std::vector<double>& nodal,
                     PoolArray<double>& v);

// One bar's or beam's internal forces along it for one load case or combination.
struct MemberDiagram {
  std::int32_t group = 0, element = 0, nodeI = 0, nodeJ = 0;
  double length = 0;
  std::vector<SectionForces> points;
};

// Hands the internal forces of every bar and beam, group by group, to `visit`: at the points of
// DiagramPoints with `divisions` even steps (and the extremes of M when `extremes`) for the
// displacements `u` and the sections' loads of `set` (none without sections). The end forces
// are the element's stiffness times its end displacements with its fixed-end forces.
void VisitMemberDiagrams(Analysis& analysis, const PoolArray<double>& u, const SectionLoads* set,
                         int divisions, bool extremes,
                         const std::function<void(const MemberDiagram&)>& visit);

}  // namespace kova
