// What a run asked for support reactions keeps beside the storage pool: every load of every
// case, and the last reaction table computed.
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
  // With sections and a beam group: the moments about the origin of the reactions and of the
  // loads, nodal and along the members alike.
  bool withMoment = false;
  double sumMoment = 0, loadMoment = 0;
};

struct ReactionData {
  struct Load {
    std::int32_t node = 0;
    int dof = 1;
    double magnitude = 0;
  };
  std::vector<std::vector<Load>> loadCases;  // every load record, in case order

  ReactionTable last;  // the table of the load case solved last

  // What the input phases hand over as they read: the start of a load case and each of its
  // loads (also those on fixed directions, which the load vector drops).
  void StartLoadCase() { loadCases.emplace_back(); }
  void KeepLoad(std::int32_t node, int dof, double magnitude) {
    loadCases.back().push_back({node, dof, magnitude});
  }
};

}  // namespace kova
