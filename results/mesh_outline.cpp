// The outline of a 2-D mesh from a table of its sides grouped by their lower node.
#include "results/mesh_outline.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace kova {

std::vector<MeshSide> OutlineSides(std::span<const ElementNodes> elements, int nodeCount) {
  // Every side of every element, in output order; `element` is its index in `elements`.
  struct Side {
    int low, high, element;
    MeshSide side;
  };
  std::vector<Side> sides;
  sides.reserve(elements.size() * 4);
  for (std::size_t e = 0; e < elements.size(); ++e) {
    const ElementNodes& nodes = elements[e];
    const int corners = nodes.cornerCount();
    for (int k = 1; k <= corners; ++k) {
      const int a = nodes.corner[k];
      const int b = nodes.corner[k == corners ? 1 : k + 1];
      if (std::min(a, b) < 1 || std::max(a, b) > nodeCount) {
        throw std::out_of_range("element " + std::to_string(e + 1) + " names a node outside 1 to " +
                                std::to_string(nodeCount));
      }
      sides.push_back({std::min(a, b), std::max(a, b), static_cast<int>(e), {a, b}});
    }
  }

  // The sides grouped by their lower node (a counting sort), their indices in `byLow`.
  std::vector<int> first(static_cast<std::size_t>(nodeCount) + 2, 0);
  for (const Side& s : sides) ++first[s.low + 1];
  for (int n = 1; n <= nodeCount + 1; ++n) first[n] += first[n - 1];
  std::vector<int> byLow(sides.size());
  {
    std::vector<int> next(first.begin(), first.end() - 1);
    for (std::size_t i = 0; i < sides.size(); ++i)
      byLow[next[sides[i].low]++] = static_cast<int>(i);
  }

  // Within the group of one lower node, the sides with the same higher node are one side of the
  // mesh: shared when two different elements have it. `seenAt` marks the higher nodes met in
  // the group being looked at, `owner` the first element that has that side.
  std::vector<char> shared(sides.size(), 0);
  std::vector<int> seenAt(static_cast<std::size_t>(nodeCount) + 1, 0), owner(seenAt.size(), 0);
  std::vector<char> sharedSide(seenAt.size(), 0);
  for (int low = 1; low <= nodeCount; ++low) {
    const int begin = first[low], end = first[low + 1];
    for (int j = begin; j < end; ++j) {
      const Side& s = sides[byLow[j]];
      if (seenAt[s.high] != low) {
        seenAt[s.high] = low;
        owner[s.high] = s.element;
        sharedSide[s.high] = 0;
      } else if (owner[s.high] != s.element) {
        sharedSide[s.high] = 1;
      }
    }
    for (int j = begin; j < end; ++j) shared[byLow[j]] = sharedSide[sides[byLow[j]].high];
  }

  std::vector<MeshSide> outline;
  for (std::size_t i = 0; i < sides.size(); ++i) {
    if (!shared[i]) outline.push_back(sides[i].side);
  }
  return outline;
}

}  // namespace kova
