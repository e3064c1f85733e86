// The support reactions of a load case or combination: K u - f at every fixed direction and
// inclined roller, from the element stiffnesses and the solved displacements, and -k u at every
// spring, kept and listed beside the pool.
#include "analysis/results/reactions.h"

#include <cmath>
#include <cstddef>
#include <ostream>
#include <utility>
#include <vector>

#include "analysis/elements/element_family.h"
#include "analysis/run/error_stop.h"
#include "common/element_types.h"
#include "common/fixed_format.h"

namespace kova {
namespace {

// Index of X, Y or Z (dof 1 to 3) of node `node` in a per-node array of three values.
std::size_t at(std::int32_t node, int dof) {
  return 3 * static_cast<std::size_t>(node - 1) + static_cast<std::size_t>(dof - 1);
}

// K u at every degree of freedom of every node: each element's matrix times its displacements
// (0 where fixed, the prescribed value where settled), added at its nodes. The matrices are
// those of the assembly, one at a time, so no global matrix of the fixed directions is ever
// held.
std::vector<double> internalForces(Analysis& a, const PoolArray<double>& u,
                                   const SectionLoads* set) {
  std::vector<double> force(3 * static_cast<std::size_t>(a.control.nodeCount), 0.0);
  VisitElementMatrices(a, [&](const GroupHeader& group, std::int32_t k, const double* packed,
                              const std::int32_t* location, int nd) {
    const ModelGroup& g = a.groups.at(static_cast<std::size_t>(group.number - 1));
    const int perNode = nd / g.nodesPerElement;  // X, Y, Z for bars and beams; X, Y for quads
    double d[8], f[8];
    bool free[8];
    for (int i = 0; i < nd; ++i) {
      free[i] = location[i] != 0;
      d[i] = free[i] ? u(location[i]) : 0.0;
    }
    AddSettledValues(set, g, k, perNode, d, free);
    PackedProduct(packed, nd, d, f);
    for (int i = 0; i < nd; ++i) force[at(g.Node(k, i / perNode), i % perNode + 1)] += f[i];
  });
  return force;
}

}  // namespace

ReactionTable ComputeReactions(Analysis& a, const PoolArray<double>& u,
                               const ReactionLoads& loads) {
  const std::int32_t nodeCount = a.control.nodeCount;
  const std::vector<double> force = internalForces(a, u, loads.set);

  ReactionTable table;
  std::vector<double> load(force.size(), 0.0);
  for (const ReactionData::Load& l : loads.records) {
    load[at(l.node, l.dof)] += l.magnitude;
    if (l.dof != kZ) table.load[l.dof - 1] += l.magnitude;
  }
  // The loads along the members pass to the nodes as their equivalent nodal loads.
  if (loads.sectionNodal != nullptr) {
    for (std::int32_t n = 1; n <= nodeCount; ++n) {
      for (int dof = kX; dof <= kZ; ++dof) {
        const double l = (*loads.sectionNodal)[at(n, dof)];
        load[at(n, dof)] += l;
        if (dof != kZ) table.load[dof - 1] += l;
      }
    }
  }

  // The directions the elements use: X and Y at every node of an element, Z at a node of a
  // beam (a rotation); a truss's Z and a quadrilateral's never carry a reaction here.
  std::vector<char> inPlane(static_cast<std::size_t>(nodeCount) + 1, 0);
  std::vector<char> rotating(inPlane.size(), 0), roller(inPlane.size(), 0);
  for (const ModelGroup& g : a.groups) {
    for (const std::int32_t node : g.nodes) {
      inPlane[static_cast<std::size_t>(node)] = 1;
      if (g.type == ElementType::kBeam) rotating[static_cast<std::size_t>(node)] = 1;
    }
  }
  if (a.control.inclinedCount > 0) {
    const PoolArray<std::int32_t> inclined =
        a.pool.Ints(a.layout.inclinedNode, a.control.inclinedCount);
    for (std::int32_t i = 1; i <= inclined.size(); ++i) {
      roller[static_cast<std::size_t>(inclined(i))] = 1;
    }
  }
  const FrameModel* frames = a.frames ? &*a.frames : nullptr;
  // A rotation that dropped out of the equations is free, not held.
  std::vector<char> dropped(inPlane.size(), 0);
  if (frames != nullptr) {
    for (const std::int32_t n : frames->droppedRotations) dropped[static_cast<std::size_t>(n)] = 1;
  }

  for (std::int32_t n = 1; n <= nodeCount; ++n) {
    const std::size_t node = static_cast<std::size_t>(n);
    const bool held[3] = {roller[node] || (inPlane[node] && a.Equation(n, kX) == 0),
                          roller[node] || (inPlane[node] && a.Equation(n, kY) == 0),
                          rotating[node] && !dropped[node] && a.Equation(n, kZ) == 0};
    bool sprung = false;
    if (frames != nullptr) {
      for (int dof = kX; dof <= kZ; ++dof) sprung = sprung || frames->springs.count({n, dof}) != 0;
    }
    if (!held[0] && !held[1] && !held[2] && !sprung) continue;
    ReactionRow row;
    row.node = n;
    for (int dof = kX; dof <= kZ; ++dof) {
      if (held[dof - 1]) row.value[dof - 1] = force[at(n, dof)] - load[at(n, dof)];
      if (sprung) {
        const auto spring = frames->springs.find({n, dof});
        if (spring != frames->springs.end()) {
          row.value[dof - 1] = -spring->second * u(a.Equation(n, dof));
        }
      }
    }
    if (!std::isfinite(row.value[0]) || !std::isfinite(row.value[1]) ||
        !std::isfinite(row.value[2])) {
      throw ErrorToBoth({" ERROR - THE REACTION AT NODE" + FormatInteger(n, 5) +
                         " IS NOT FINITE: CHECK THE LOADS AND THE MATERIALS"});
    }
    table.sum[0] += row.value[0];
    table.sum[1] += row.value[1];
    table.rows.push_back(row);
  }
  // The moments about the origin, where the sections give a frame its member loads.
  if (frames != nullptr) {
    for (const ModelGroup& g : a.groups) table.withMoment = table.withMoment || g.type == ElementType::kBeam;
  }
  if (table.withMoment) {
    const auto moment = [&](std::int32_t n, const double* v) {
      const std::size_t i = static_cast<std::size_t>(n - 1);
      return frames->nodeX[i] * v[1] - frames->nodeY[i] * v[0] + v[2];
    };
    for (const ReactionRow& row : table.rows) table.sumMoment += moment(row.node, row.value);
    for (std::int32_t n = 1; n <= nodeCount; ++n) table.loadMoment += moment(n, &load[at(n, kX)]);
  }
  return table;
}

void ReactionOutput(Analysis& a, const PoolArray<double>& u, const ReactionLoads& loads) {
  if (!a.reactions) return;
  ReactionTable table = ComputeReactions(a, u, loads);
  a.listing << "\n R E A C T I O N S \n\n"
            << "NODE    X-REACT       Y-REACT       Z-REACT\n";
  for (const ReactionRow& row : table.rows) {
    a.listing << Integer(row.node, 4);
    for (const double value : row.value) a.listing << Scientific(value, 14, 4);
    a.listing << '\n';
  }
  // Without sections the Z field stays empty: a sum of moments about no stated point means
  // nothing. With them a frame's sums take the moments about the origin, so the check of
  // equilibrium is complete.
  a.listing << "SUM " << Scientific(table.sum[0], 14, 4) << Scientific(table.sum[1], 14, 4);
  if (table.withMoment) a.listing << Scientific(table.sumMoment, 14, 4);
  a.listing << '\n'
            << "LOAD" << Scientific(table.load[0], 14, 4) << Scientific(table.load[1], 14, 4);
  if (table.withMoment) a.listing << Scientific(table.loadMoment, 14, 4);
  a.listing << '\n';
  a.reactions->last = std::move(table);
}

}  // namespace kova
