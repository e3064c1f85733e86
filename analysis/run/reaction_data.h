// What a run asked for support reactions keeps beside the storage pool: the nodes of every
// element, every load of every case, and the last reaction table computed.
#pragma once

#include <cstdint>
#include <vector>

#include "common/analysis_file.h"
#include "common/element_types.h"

namespace kova {

// One row of a reaction table: a supported node and its reaction in X, Y and Z (0 in the
// directions that are neither fixed nor held by a roller).
struct ReactionRow {
  std::int32_t node = 0;
  double value[3] = {0, 0, 0};
};

struct ReactionTable {
  std::vector<ReactionRow> rows;
  double sum[2] = {0, 0};   // the X and Y columns summed
  double load[2] = {0, 0};  // every X and Y load of the case summed
};

struct ReactionData {
  // The node numbers of the elements of one group, `nodesPerElement` per element in order.
  struct Group {
    ElementType elementType = ElementType::kTruss;
    int nodesPerElement = 2;
    std::vector<std::int32_t> nodes;
  };
  std::vector<Group> groups;  // in group order

  struct Load {
    std::int32_t node = 0;
    int dof = 1;
    double magnitude = 0;
  };
  std::vector<std::vector<Load>> loadCases;  // every load record, in case order

  ReactionTable last;  // the table of the load case solved last

  // What the input phases hand over as they read: the start of a load case, each of its loads
  // (also those on fixed directions, which the load vector drops) and the nodes of each
  // element as it is made.
  void StartLoadCase() { loadCases.emplace_back(); }
  void KeepLoad(std::int32_t node, int dof, double magnitude) {
    loadCases.back().push_back({node, dof, magnitude});
  }
  void KeepElementNodes(const GroupHeader& group, int nodesPerElement, const std::int32_t* nodes) {
    if (groups.size() < static_cast<std::size_t>(group.number)) {
      groups.push_back({group.elementType, nodesPerElement, {}});
    }
    groups.back().nodes.insert(groups.back().nodes.end(), nodes, nodes + nodesPerElement);
  }
};

}  // namespace kova
