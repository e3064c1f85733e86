// The supports and loads of a model from its physical groups: fixed directions, inclined rollers,
// nodal forces, and edge pressures turned into nodal forces as the editor turns them.
#include <cmath>
#include <unordered_map>

#include "common/element_types.h"
#include "gmsh/model_building.h"

namespace kova::mesh {
namespace {

// Turns the model's node index back into the tag Gmsh gave the node, the number the user can find
// in the mesh.
std::string nodeName(const KovaModel& m, std::int64_t node) {
  return "node " + std::to_string(m.gmshTag[static_cast<std::size_t>(node)]);
}

void applyFix(const BuildState& state, const RuledGroup& g, KovaModel& m,
              std::vector<const PhysicalGroup*>& fixedBy) {
  if (g.rule.fixZ && m.elementType != ElementType::kBeam) {
    throw ConversionError(DescribeGroup(*g.group) +
                          " fixes Z, which only a beam model leaves"
                          " free; use FIX X, FIX Y or FIX XY");
  }
  const std::uint8_t bits = static_cast<std::uint8_t>(
      (g.rule.fixX ? kFixX : 0) | (g.rule.fixY ? kFixY : 0) | (g.rule.fixZ ? kFixZ : 0));
  for (std::int64_t p : GroupNodes(state, *g.group)) {
    const std::int64_t node = state.kovaNode[static_cast<std::size_t>(p)];
    if (node < 0) continue;  // no element uses it: nothing to hold
    m.fixed[static_cast<std::size_t>(node)] |= bits;
    if (bits & (kFixX | kFixY)) fixedBy[static_cast<std::size_t>(node)] = g.group;
  }
}

void applyRoller(const BuildState& state, const RuledGroup& g, KovaModel& m,
                 std::vector<const PhysicalGroup*>& rollerOf) {
  const double angle = g.rule.values[0];
  for (std::int64_t p : GroupNodes(state, *g.group)) {
    const std::int64_t node = state.kovaNode[static_cast<std::size_t>(p)];
    if (node < 0) continue;
    const auto i = static_cast<std::size_t>(node);
    // Two groups may share a node, as at the corner of two curves, if their angles are exactly
    // equal. rollerOf[i] is set whenever the node is on a roller, so the message can name both
    // groups.
    if (m.onRoller(i) && m.rollerAngle[i] != angle) {
      throw ConversionError(nodeName(m, node) + " is on two rollers, " +
                            DescribeGroup(*rollerOf[i]) + " and " + DescribeGroup(*g.group));
    }
    m.rollerAngle[i] = angle;
    rollerOf[i] = g.group;
  }
}

void applyForce(const BuildState& state, const RuledGroup& g, KovaModel& m) {
  const std::vector<double>& v = g.rule.values;
  if (v.size() == 3 && m.elementType != ElementType::kBeam) {
    throw ConversionError(DescribeGroup(*g.group) +
                          " has a moment, which only a beam model"
                          " takes; use FORCE fx fy");
  }
  for (std::int64_t p : GroupNodes(state, *g.group)) {
    const std::int64_t node = state.kovaNode[static_cast<std::size_t>(p)];
    if (node < 0) {
      throw ConversionError(DescribeGroup(*g.group) + " loads node " +
                            std::to_string(state.mesh.nodes.tags[static_cast<std::size_t>(p)]) +
                            ", which no element of the model uses, so its force would be lost");
    }
    const auto i = static_cast<std::size_t>(node);
    m.fx[i] += v[0];
    m.fy[i] += v[1];
    if (v.size() == 3) m.mz[i] += v[2];
  }
}

// One key for a side whichever way it is run: the smaller index goes into the upper 32 bits, so 7
// to 3 and 3 to 7 both give 3 above, 7 below. This lets a line element find its side though the
// two may run in opposite directions.
std::uint64_t sideKey(std::int32_t a, std::int32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
         static_cast<std::uint32_t>(b);
}

// A side of a pressure group and what the elements make of it.
struct PressureSide {
  std::size_t group = 0;            // index into the pressure groups
  std::int32_t from = -1, to = -1;  // as the element that owns it runs, counter-clockwise
  // Element sides that matched: 1 on the outline, 2 between two elements.
  int owners = 0;
};

// The sides of the pressure groups and where to find each by its two nodes. Several groups may
// press on one side; each keeps its own entry.
struct PressureSides {
  std::unordered_multimap<std::uint64_t, std::size_t> at;
  std::vector<PressureSide> sides;
};

// The line elements of the pressure groups' curves, each a side between two model nodes.
PressureSides collectSides(const BuildState& state,
                           const std::vector<const RuledGroup*>& pressures) {
  PressureSides found;
  for (std::size_t gi = 0; gi < pressures.size(); ++gi) {
    const PhysicalGroup& group = *pressures[gi]->group;
    if (group.dim != 1) {
      throw ConversionError(DescribeGroup(group) +
                            " is not a curve group: a pressure acts"
                            " along curves");
    }
    for (int entity : group.entities) {
      const auto it = state.blocksOfEntity.find(EntityKey(1, entity));
      if (it == state.blocksOfEntity.end()) continue;
      for (std::size_t b : it->second) {
        const ElementBlock& block = state.mesh.blocks[b];
        if (block.kind != kGmshLine) continue;
        for (std::size_t e = 0; e < block.elementTags.size(); ++e) {
          std::int64_t ends[2];
          for (int k = 0; k < 2; ++k) {
            const std::int64_t p =
                state.index.find(block.nodeTags[2 * e + static_cast<std::size_t>(k)]);
            ends[k] = p < 0 ? -1 : state.kovaNode[static_cast<std::size_t>(p)];
          }
          if (ends[0] < 0 || ends[1] < 0) {
            throw ConversionError(DescribeGroup(group) + ": its line element " +
                                  std::to_string(block.elementTags[e]) +
                                  " is the side of no element of the model");
          }
          found.at.emplace(
              sideKey(static_cast<std::int32_t>(ends[0]), static_cast<std::int32_t>(ends[1])),
              found.sides.size());
          found.sides.push_back({gi, -1, -1, 0});
        }
      }
    }
  }
  return found;
}

// Each side belongs to the element that has it, in that element's counter-clockwise order.
void findOwners(const KovaModel& m, PressureSides& found) {
  for (std::size_t e = 0; e < m.elementNodes.size() / 4; ++e) {
    const std::int32_t* c = m.elementNodes.data() + 4 * e;
    const int corners = c[2] == c[3] ? 3 : 4;
    for (int k = 0; k < corners; ++k) {
      const std::int32_t a = c[k], b = c[(k + 1) % corners];
      const auto range = found.at.equal_range(sideKey(a, b));
      for (auto it = range.first; it != range.second; ++it) {
        PressureSide& s = found.sides[it->second];
        s.from = a;
        s.to = b;
        ++s.owners;
      }
    }
  }
}

// Each side's pressure as two equal nodal shares, refusing a side inside the model.
void addPressureShares(const std::vector<const RuledGroup*>& pressures,
                       const std::vector<PressureSide>& sides, KovaModel& m) {
  for (const PressureSide& s : sides) {
    const PhysicalGroup& group = *pressures[s.group]->group;
    if (s.owners != 1) {
      throw ConversionError(DescribeGroup(group) +
                            " runs between two elements, where a pressure"
                            " has no side to act on; it belongs on the model's outline");
    }
    // p (yA - yB) in X and p (xB - xA) in Y, half to each end: positive into the element on the
    // left of A to B. Axisymmetric models take it times the mean radius.
    const double p = pressures[s.group]->rule.values[0];
    const auto a = static_cast<std::size_t>(s.from), b = static_cast<std::size_t>(s.to);
    double loadX = p * (m.y[a] - m.y[b]);
    double loadY = p * (m.x[b] - m.x[a]);
    if (m.elementType == ElementType::kAxisymmetric) {
      const double radius = (m.x[a] + m.x[b]) / 2;
      loadX *= radius;
      loadY *= radius;
    }
    m.fx[a] += loadX / 2;
    m.fy[a] += loadY / 2;
    m.fx[b] += loadX / 2;
    m.fy[b] += loadY / 2;
  }
}

// The pressure groups' sides as nodal forces; only the 2-D types have sides.
void applyPressures(const BuildState& state, const std::vector<const RuledGroup*>& pressures,
                    KovaModel& m) {
  if (pressures.empty()) return;
  if (!IsQuadrilateralType(m.elementType)) {
    throw ConversionError(DescribeGroup(*pressures.front()->group) +
                          ": a pressure acts on the sides of 2-D elements, and a " +
                          ElementTypeName(m.elementType) + " model has none");
  }
  PressureSides found = collectSides(state, pressures);
  findOwners(m, found);
  addPressureShares(pressures, found.sides, m);
  m.pressureSides = static_cast<std::int64_t>(found.sides.size());
}

}  // namespace

// Expects the nodes and elements of the model to be complete and its load arrays to have one entry
// per node. Supports and forces are applied group by group; pressures are gathered first, so that
// one pass over the elements serves them all.
void ApplyGroupLoads(const BuildState& state, const std::vector<RuledGroup>& groups, KovaModel& m) {
  const std::size_t n = m.x.size();
  std::vector<const PhysicalGroup*> fixedBy(n, nullptr), rollerOf(n, nullptr);
  std::vector<const RuledGroup*> pressures;
  for (const RuledGroup& g : groups) {
    switch (g.rule.kind) {
      case RuleKind::kFix:
        applyFix(state, g, m, fixedBy);
        break;
      case RuleKind::kRoller:
        applyRoller(state, g, m, rollerOf);
        break;
      case RuleKind::kForce:
        applyForce(state, g, m);
        break;
      case RuleKind::kPressure:
        pressures.push_back(&g);
        break;
      case RuleKind::kMaterial:
        break;  // taken with the elements
    }
  }
  applyPressures(state, pressures, m);
  // A roller slides along its line; a node that is also held in X or Y cannot.
  for (std::size_t i = 0; i < n; ++i) {
    if (m.onRoller(i) && fixedBy[i] != nullptr) {
      throw ConversionError(nodeName(m, static_cast<std::int64_t>(i)) + " is both fixed, by " +
                            DescribeGroup(*fixedBy[i]) + ", and on a roller, by " +
                            DescribeGroup(*rollerOf[i]));
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    // Finite loads can still overflow when added: 1E+308 twice on one node gives infinity. The
    // check therefore looks at the sums, after the pressures are in.
    if (!std::isfinite(m.fx[i]) || !std::isfinite(m.fy[i]) || !std::isfinite(m.mz[i])) {
      throw ConversionError("the loads at " + nodeName(m, static_cast<std::int64_t>(i)) +
                            " add up beyond the range of a real");
    }
  }
}

}  // namespace kova::mesh
