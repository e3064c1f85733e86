// The loads the sections add, member by member and node by node.
#include "analysis/elements/frame_loads.h"

#include <cmath>

#include "analysis/elements/element_family.h"
#include "analysis/reading/loads.h"

namespace kova {
namespace {

// Both numbers are 1-based and the index is 0-based: node 2 with dof 3 gives 3 * 1 + 2 = 5. There
// is a place for fixed degrees of freedom too; AddSectionLoads passes those by.
std::size_t at(std::int32_t node, int dof) {
  return 3 * static_cast<std::size_t>(node - 1) + static_cast<std::size_t>(dof - 1);
}

// A bar's or beam's local end loads added at its nodes in global axes.
void addMemberLoads(const ModelGroup& g, std::int32_t k, const MemberAxes& axes,
                    const double local[6], std::vector<double>& nodal) {
  double global[6];
  ToGlobal(local, axes.c, axes.s, global);
  for (int end = 0; end < 2; ++end) {
    const std::int32_t node = g.Node(k, end);
    for (int dof = 1; dof <= 3; ++dof) nodal[at(node, dof)] += global[3 * end + dof - 1];
  }
}

}  // namespace

// The ends are kept as X and Y of node I, then X and Y of node J. A member from (0, 0) to (3, 4)
// has length 5, c = 0.6 and s = 0.8. The length must not be 0, since both cosines are divided by
// it.
MemberAxes AxesOf(const ModelGroup& g, std::int32_t k) {
  const auto& e = g.ends[static_cast<std::size_t>(k - 1)];
  MemberAxes axes;
  axes.length = std::hypot(e[2] - e[0], e[3] - e[1]);
  axes.c = (e[2] - e[0]) / axes.length;
  axes.s = (e[3] - e[1]) / axes.length;
  return axes;
}

// The element leads to its 1-based material set number, and that to the constants. The third
// constant is read for beams only, so that a bar's is not taken for an inertia.
MemberSection SectionOf(const ModelGroup& g, std::int32_t k) {
  const auto& m = g.materials[static_cast<std::size_t>(g.materialOf[static_cast<std::size_t>(k - 1)] - 1)];
  return {m[0], m[1], g.type == ElementType::kBeam ? m[2] : 0};
}

MemberLoading LoadingOf(const Analysis& a, std::size_t group, std::int32_t k,
                        const SectionLoads& set) {
  // This is a copy of the member's own loads, or an empty loading when it has none, so the weight
  // appended below does not alter `set`.
  MemberLoading loading;
  if (group < set.members.size()) {
    const auto found = set.members[group].find(k);
    if (found != set.members[group].end()) loading = found->second;
  }
  const ModelGroup& g = a.groups[group];
  // Only a beam carries its weight along its span. A bar's weight is put straight on its nodes by
  // SectionNodalLoads, and adding it here as well would count it twice.
  if (g.type == ElementType::kBeam && group < set.weight.size()) {
    const auto& w = set.weight[group];
    if (w[0] != 0 || w[1] != 0) {
      const MemberAxes axes = AxesOf(g, k);
      const double area = SectionOf(g, k).area;
      // Force per unit length along global X and Y, in the member's axes.
      const double px = area * (axes.c * w[0] + axes.s * w[1]);
      // With area 2 and weight (0, -10), an upright member (c = 0, s = 1) gets px = -20 and py =
      // 0: all of its weight acts along its axis.
      const double py = area * (-axes.s * w[0] + axes.c * w[1]);
      // The load runs from 0 to the full length with the same px and py at both ends, so it is
      // uniform.
      loading.spread.push_back({0, axes.length, px, py, px, py});
    }
  }
  return loading;
}

LocalMatrix ReleasedLocalStiffness(const ModelGroup& g, std::int32_t k, double loads[6]) {
  const MemberAxes axes = AxesOf(g, k);
  const MemberSection section = SectionOf(g, k);
  LocalMatrix stiffness =
      LocalBeamStiffness(axes.length, section.modulus * section.area, section.modulus * section.inertia);
  // ReleaseEnds condenses a load vector together with the matrix, so a caller who wants the
  // stiffness alone has zeros condensed in its place.
  double none[6] = {0, 0, 0, 0, 0, 0};
  ReleaseEnds(stiffness, loads != nullptr ? loads : none, g.HingeAt(k, 0), g.HingeAt(k, 1));
  return stiffness;
}

void FixedEndForces(const ModelGroup& g, std::int32_t k, const MemberLoading& loading,
                    double fixedEnd[6]) {
  const MemberAxes axes = AxesOf(g, k);
  const MemberSection section = SectionOf(g, k);
  const double ea = section.modulus * section.area, ei = section.modulus * section.inertia;
  double loads[6];
  if (g.type == ElementType::kBeam) {
    EquivalentNodalLoads(loading, axes.length, ea, ei, loads);
    // Called for what it does to `loads`: the released ends are condensed out of them in place,
    // and the matrix returned is dropped.
    ReleasedLocalStiffness(g, k, loads);
  } else {
    for (double& l : loads) l = 0;
    loads[0] = -ea * loading.thermalStrain;
    loads[3] = ea * loading.thermalStrain;
  }
  // Fixed-end forces are what the nodes exert on the member, the opposite of the equivalent loads
  // the member puts on its nodes.
  for (int i = 0; i < 6; ++i) fixedEnd[i] = -loads[i];
}

void ReleasedBeamMatrix(const ModelGroup& g, std::int32_t k, double packed[21]) {
  const MemberAxes axes = AxesOf(g, k);
  PackedGlobalMatrix(ReleasedLocalStiffness(g, k), axes.c, axes.s, packed);
}

std::vector<double> SectionNodalLoads(Analysis& a, const SectionLoads& set) {
  std::vector<double> nodal(3 * static_cast<std::size_t>(a.control.nodeCount), 0.0);
  for (std::size_t gi = 0; gi < a.groups.size(); ++gi) {
    const ModelGroup& g = a.groups[gi];
    const double wx = gi < set.weight.size() ? set.weight[gi][0] : 0;
    const double wy = gi < set.weight.size() ? set.weight[gi][1] : 0;
    if (g.type == ElementType::kBeam) {
      const bool weighed = wx != 0 || wy != 0;
      auto add = [&](std::int32_t k) {
        const MemberLoading loading = LoadingOf(a, gi, k, set);
        if (loading.Empty()) return;
        double fixedEnd[6], local[6];
        FixedEndForces(g, k, loading, fixedEnd);
        // The sign is turned back here, since the nodes receive the equivalent loads.
        for (int i = 0; i < 6; ++i) local[i] = -fixedEnd[i];
        addMemberLoads(g, k, AxesOf(g, k), local, nodal);
      };
      // Under self-weight every beam is loaded, so all are visited, and LoadingOf brings in their
      // own loads as well. Without it only the members listed in the set need a visit. Taking both
      // paths would add the listed members' loads twice.
      if (weighed) {
        for (std::int32_t k = 1; k <= g.elementCount; ++k) add(k);
      } else if (gi < set.members.size()) {
        for (const auto& entry : set.members[gi]) add(entry.first);
      }
    } else if (g.type == ElementType::kTruss) {
      if (gi < set.members.size()) {
        for (const auto& [k, loading] : set.members[gi]) {
          double fixedEnd[6], local[6];
          FixedEndForces(g, k, loading, fixedEnd);
          for (int i = 0; i < 6; ++i) local[i] = -fixedEnd[i];
          addMemberLoads(g, k, AxesOf(g, k), local, nodal);
        }
      }
      if (wx != 0 || wy != 0) {
        // A bar's weight goes half to each of its nodes.
        for (std::int32_t k = 1; k <= g.elementCount; ++k) {
          // Half the volume of the bar: area 2 and length 5 give 5 for each node, to be multiplied
          // by the weight per unit volume.
          const double weight = SectionOf(g, k).area * AxesOf(g, k).length / 2;
          for (int end = 0; end < 2; ++end) {
            nodal[at(g.Node(k, end), 1)] += weight * wx;
            nodal[at(g.Node(k, end), 2)] += weight * wy;
          }
        }
      }
    }
  }
  // The quadrilaterals' self-weight, from their corners as their groups keep them.
  VisitBodyLoads(a, set.weight, [&](const GroupHeader& group, std::int32_t k, const double* loads) {
    const ModelGroup& g = a.groups[static_cast<std::size_t>(group.number - 1)];
    for (int j = 0; j < 4; ++j) {
      nodal[at(g.Node(k, j), 1)] += loads[2 * j];
      nodal[at(g.Node(k, j), 2)] += loads[2 * j + 1];
    }
  });
  return nodal;
}

void VisitMemberDiagrams(Analysis& a, const PoolArray<double>& u, const SectionLoads* set,
                         int divisions, bool extremes,
                         const std::function<void(const MemberDiagram&)>& visit) {
  bool anyMember = false;
  for (const ModelGroup& g : a.groups) anyMember = anyMember || IsTwoNodeType(g.type);
  if (!anyMember) return;
  VisitElementMatrices(a, [&](const GroupHeader& group, std::int32_t k, const double* packed,
                              const std::int32_t*, int nd) {
    if (!IsTwoNodeType(group.elementType)) return;
    const std::size_t gi = static_cast<std::size_t>(group.number - 1);
    const ModelGroup& g = a.groups[gi];
    double d[6], f[6];
    for (int i = 0; i < 6; ++i) d[i] = DofValue(a, set, u, g.Node(k, i / 3), i % 3 + 1);
    PackedProduct(packed, nd, d, f);
    const MemberAxes axes = AxesOf(g, k);
    double local[6];
    ToLocal(f, axes.c, axes.s, local);
    MemberLoading loading;
    if (set != nullptr) loading = LoadingOf(a, gi, k, *set);
    if (!loading.Empty()) {
      double fixedEnd[6];
      FixedEndForces(g, k, loading, fixedEnd);
      // The stiffness gives only the forces due to the end displacements. Those present with both
      // ends held are added to get the true end forces.
      for (int i = 0; i < 6; ++i) local[i] += fixedEnd[i];
    }
    MemberDiagram diagram;
    diagram.group = group.number;
    diagram.element = k;
    diagram.nodeI = g.Node(k, 0);
    diagram.nodeJ = g.Node(k, 1);
    diagram.length = axes.length;
    if (g.type == ElementType::kTruss) {
      // A bar carries its axial force alone, the same along it: its weight went to its nodes.
      const double endForce[3] = {local[0], 0, 0};
      std::vector<double> at;
      // With 4 divisions there are 5 points, both ends included.
      for (int i = 0; i <= divisions; ++i) at.push_back(axes.length * i / divisions);
      diagram.points = MemberForcesAt(MemberLoading{}, endForce, at);
      for (SectionForces& p : diagram.points) p.v = p.m = 0;
    } else {
      const double endForce[3] = {local[0], local[1], local[2]};
      MemberLoading drawn = loading;
      // Temperature has already entered the end forces through FixedEndForces and puts no load on
      // the span, so it is cleared in this copy before the forces along the member are worked out.
      drawn.thermalStrain = drawn.thermalCurvature = 0;
      const std::vector<double> at = DiagramPoints(drawn, axes.length, divisions, endForce, extremes);
      diagram.points = MemberForcesAt(drawn, endForce, at);
    }
    visit(diagram);
  });
}

double DofValue(Analysis& a, const SectionLoads* set, const PoolArray<double>& u,
                std::int32_t node, int dof) {
  // Equation 0 means that the degree of freedom has no place in `u`. A settlement is looked up
  // only then, so one given on a free degree of freedom has no effect here.
  const std::int32_t e = a.Equation(node, dof);
  if (e != 0) return u(e);
  if (set == nullptr) return 0;
  const auto found = set->settlements.find({node, dof});
  return found == set->settlements.end() ? 0 : found->second;
}

void AddSectionLoads(Analysis& a, const SectionLoads& set, const std::vector<double>& nodal,
                     PoolArray<double>& v) {
  for (std::int32_t n = 1; n <= a.control.nodeCount; ++n) {
    for (int dof = 1; dof <= 3; ++dof) {
      const std::int32_t e = a.Equation(n, dof);
      if (e != 0) v(e) = v(e) + nodal[at(n, dof)];
    }
  }
  // Settlements need every element's matrix, so the scratch file is walked only when there are
  // some.
  if (!set.settlements.empty()) {
    VisitElementMatrices(a, [&](const GroupHeader& group, std::int32_t k, const double* packed,
                                const std::int32_t* location, int nd) {
      const ModelGroup& g = a.groups[static_cast<std::size_t>(group.number - 1)];
      double settled[8], f[8];
      bool free[8];
      // AddSettledValues writes only where free[i] is false and sets it true there. After that
      // call `free` no longer tells which degrees of freedom have equations, which is why the
      // subtraction below tests location[i] again.
      for (int i = 0; i < nd; ++i) settled[i] = 0, free[i] = location[i] != 0;
      // nd / nodesPerElement is the number of degrees of freedom per node: 6 / 2 = 3 for a member,
      // 8 / 4 = 2 for a quadrilateral. Elements that touch no settlement are left out.
      if (!AddSettledValues(&set, g, k, nd / g.nodesPerElement, settled, free)) return;
      PackedProduct(packed, nd, settled, f);
      for (int i = 0; i < nd; ++i) {
        // The known part of the stiffness product goes to the right side with its sign changed, at
        // the free equations only.
        if (location[i] != 0) v(location[i]) = v(location[i]) - f[i];
      }
    });
  }
  // This has to come last: loads added to a slave's equations after it would not be carried over
  // to the master.
  ApplyInclinedLoads(a, &v);
}

}  // namespace kova
