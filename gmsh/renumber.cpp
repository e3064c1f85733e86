// Reverse Cuthill-McKee over the node graph of a mesh, in time linear in its size (bar the
// sorting of each node's few neighbours).
#include "gmsh/renumber.h"

#include <algorithm>
#include <numeric>

namespace kova::mesh {
namespace {

// The node graph in compressed rows: the neighbours of node v are
// neighbours[first[v] .. first[v + 1]), sorted and without repeats.
struct NodeGraph {
  std::vector<std::int64_t> first;
  std::vector<std::int32_t> neighbours;
  std::int64_t degree(std::int32_t v) const { return first[v + 1] - first[v]; }
};

NodeGraph buildGraph(std::int32_t nodeCount, std::span<const std::int32_t> elementNodes,
                     int nodesPerElement) {
  const std::size_t per = static_cast<std::size_t>(nodesPerElement);
  const std::size_t elements = per == 0 ? 0 : elementNodes.size() / per;
  std::vector<std::int64_t> count(static_cast<std::size_t>(nodeCount) + 1, 0);
  for (std::size_t e = 0; e < elements; ++e) {
    const std::int32_t* n = elementNodes.data() + e * per;
    for (std::size_t a = 0; a < per; ++a) {
      for (std::size_t b = 0; b < per; ++b) {
        if (n[a] != n[b]) ++count[static_cast<std::size_t>(n[a]) + 1];
      }
    }
  }
  NodeGraph g;
  g.first.assign(count.size(), 0);
  std::partial_sum(count.begin(), count.end(), g.first.begin());
  g.neighbours.resize(static_cast<std::size_t>(g.first.back()));
  std::vector<std::int64_t> fill(g.first.begin(), g.first.end() - 1);
  for (std::size_t e = 0; e < elements; ++e) {
    const std::int32_t* n = elementNodes.data() + e * per;
    for (std::size_t a = 0; a < per; ++a) {
      for (std::size_t b = 0; b < per; ++b) {
        if (n[a] != n[b]) g.neighbours[static_cast<std::size_t>(fill[n[a]]++)] = n[b];
      }
    }
  }
  // Sort and squeeze out the repeats, row by row, in place.
  std::int64_t write = 0;
  for (std::int32_t v = 0; v < nodeCount; ++v) {
    auto begin = g.neighbours.begin() + g.first[v];
    auto end = g.neighbours.begin() + g.first[v + 1];
    std::sort(begin, end);
    end = std::unique(begin, end);
    const std::int64_t start = write;
    for (auto it = begin; it != end; ++it) g.neighbours[static_cast<std::size_t>(write++)] = *it;
    g.first[v] = start;
  }
  g.first[nodeCount] = write;
  g.neighbours.resize(static_cast<std::size_t>(write));
  return g;
}

// Breadth-first level structure from `root` over the nodes not yet numbered. Returns the number
// of levels; `lastLevel` receives the nodes of the last one. `mark` holds a stamp per node so
// that no clearing is needed between searches.
int levelStructure(const NodeGraph& g, std::int32_t root, std::vector<std::int32_t>& mark,
                   std::int32_t stamp, std::vector<std::int32_t>& queue,
                   std::vector<std::int32_t>& lastLevel) {
  queue.clear();
  queue.push_back(root);
  mark[root] = stamp;
  std::size_t levelStart = 0;
  int levels = 0;
  while (levelStart < queue.size()) {
    const std::size_t levelEnd = queue.size();
    ++levels;
    lastLevel.assign(queue.begin() + static_cast<std::ptrdiff_t>(levelStart), queue.end());
    for (std::size_t i = levelStart; i < levelEnd; ++i) {
      const std::int32_t v = queue[i];
      for (std::int64_t k = g.first[v]; k < g.first[v + 1]; ++k) {
        const std::int32_t w = g.neighbours[static_cast<std::size_t>(k)];
        if (mark[w] != stamp) {
          mark[w] = stamp;
          queue.push_back(w);
        }
      }
    }
    levelStart = levelEnd;
  }
  return levels;
}

}  // namespace

std::vector<std::int32_t> ReverseCuthillMcKee(std::int32_t nodeCount,
                                              std::span<const std::int32_t> elementNodes,
                                              int nodesPerElement) {
  const NodeGraph g = buildGraph(nodeCount, elementNodes, nodesPerElement);
  const std::size_t n = static_cast<std::size_t>(nodeCount);
  std::vector<std::int32_t> order;
  order.reserve(n);
  std::vector<char> numbered(n, 0);
  std::vector<std::int32_t> mark(n, -1);
  std::vector<std::int32_t> queue, lastLevel, fresh;
  std::int32_t stamp = 0;

  for (std::int32_t start = 0; start < nodeCount; ++start) {
    if (numbered[start]) continue;
    // A pseudo-peripheral root: go to the least connected node of the last level for as long as
    // that makes the level structure deeper.
    std::int32_t root = start;
    int depth = levelStructure(g, root, mark, stamp++, queue, lastLevel);
    for (;;) {
      std::int32_t candidate = lastLevel.front();
      for (std::int32_t v : lastLevel) {
        if (g.degree(v) < g.degree(candidate)) candidate = v;
      }
      const int candidateDepth = levelStructure(g, candidate, mark, stamp++, queue, lastLevel);
      if (candidateDepth <= depth) break;
      root = candidate;
      depth = candidateDepth;
    }
    // Cuthill-McKee from the root: each node's unnumbered neighbours, least connected first.
    const std::size_t head = order.size();
    order.push_back(root);
    numbered[root] = 1;
    for (std::size_t i = head; i < order.size(); ++i) {
      const std::int32_t v = order[i];
      fresh.clear();
      for (std::int64_t k = g.first[v]; k < g.first[v + 1]; ++k) {
        const std::int32_t w = g.neighbours[static_cast<std::size_t>(k)];
        if (!numbered[w]) {
          numbered[w] = 1;
          fresh.push_back(w);
        }
      }
      std::sort(fresh.begin(), fresh.end(), [&](std::int32_t a, std::int32_t b) {
        return g.degree(a) != g.degree(b) ? g.degree(a) < g.degree(b) : a < b;
      });
      order.insert(order.end(), fresh.begin(), fresh.end());
    }
  }
  std::vector<std::int32_t> numbers(n);
  for (std::size_t i = 0; i < n; ++i) {
    numbers[static_cast<std::size_t>(order[n - 1 - i])] = static_cast<std::int32_t>(i);
  }
  return numbers;
}

std::int64_t NodeProfile(std::int32_t nodeCount, std::span<const std::int32_t> elementNodes,
                         int nodesPerElement, std::span<const std::int32_t> numbers) {
  std::vector<std::int32_t> lowest(numbers.begin(), numbers.end());
  const std::size_t per = static_cast<std::size_t>(nodesPerElement);
  for (std::size_t e = 0; per > 0 && e < elementNodes.size() / per; ++e) {
    const std::int32_t* nodes = elementNodes.data() + e * per;
    std::int32_t low = numbers[static_cast<std::size_t>(nodes[0])];
    for (std::size_t a = 1; a < per; ++a) {
      low = std::min(low, numbers[static_cast<std::size_t>(nodes[a])]);
    }
    for (std::size_t a = 0; a < per; ++a) {
      std::int32_t& l = lowest[static_cast<std::size_t>(nodes[a])];
      l = std::min(l, low);
    }
  }
  std::int64_t profile = 0;
  for (std::int32_t v = 0; v < nodeCount; ++v) {
    profile += numbers[static_cast<std::size_t>(v)] - lowest[static_cast<std::size_t>(v)];
  }
  return profile;
}

}  // namespace kova::mesh
