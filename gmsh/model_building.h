// The pieces of the mesh-to-model conversion that its two halves share: node tags found by
// position, the nodes and line elements of a physical group, and the message forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "gmsh/group_rules.h"
#include "gmsh/mesh_data.h"
#include "gmsh/mesh_model.h"

namespace kova::mesh {

// A node tag's position in MeshData::nodes, by a table when the tags are dense enough and by a
// hash otherwise (Gmsh's tags may have gaps after a merge or a partial save).
class NodeIndex {
 public:
  explicit NodeIndex(const MeshNodes& nodes);
  // -1 for a tag the mesh does not have.
  std::int64_t find(std::size_t tag) const;

 private:
  std::vector<std::int64_t> dense_;
  std::unordered_map<std::size_t, std::int64_t> sparse_;
  bool isDense_ = true;
};

// A physical group with the rule its name stands for.
struct RuledGroup {
  const PhysicalGroup* group = nullptr;
  GroupRule rule;
};

// What the second half of the conversion works with.
struct BuildState {
  const MeshData& mesh;
  const NodeIndex& index;
  // The KOVA node (0-based, before any renumbering) of each mesh node position; -1 for a node
  // that no element of the model uses.
  std::vector<std::int64_t> kovaNode;
  // The blocks on each entity, by (dimension, entity tag).
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> blocksOfEntity;
};

std::uint64_t EntityKey(int dim, int tag);

// "physical group "FIX X" (curve group 3)".
std::string DescribeGroup(const PhysicalGroup& group);

// The mesh node positions of every element on the group's entities, each once, in first-seen
// order.
std::vector<std::int64_t> GroupNodes(const BuildState& state, const PhysicalGroup& group);

// Supports, rollers, forces and pressures of the rule groups, into `model` (numbered as
// `state.kovaNode` says).
void ApplyGroupLoads(const BuildState& state, const std::vector<RuledGroup>& groups,
                     KovaModel& model);

}  // namespace kova::mesh
