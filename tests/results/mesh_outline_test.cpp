// The outline of a 2-D mesh: small meshes with their outlines written out, and larger ones
// (grids with holes, triangles, shuffled node numbers, repeated elements) against a search of
// every other element for each side.
#include "results/mesh_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>

namespace kova {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in kova, outside the
// unnamed namespace below.
void PrintTo(const MeshSide& side, std::ostream* out) {
  *out << side.node1 << "-" << side.node2;
}

namespace {

using Sides = std::vector<MeshSide>;

// Corners are numbered from 1 and entry 0 is filler. A triangle is given with its third node
// repeated, as in element(1, 2, 3, 3).
ElementNodes element(int i, int j, int k, int l) {
  ElementNodes e;
  e.corner = {0, i, j, k, l};
  return e;
}

// What the outline is: each side, in order, that no other element has in either sense.
Sides searchEveryOtherElement(const std::vector<ElementNodes>& elements) {
  Sides outline;
  for (std::size_t e = 0; e < elements.size(); ++e) {
    const int corners = elements[e].cornerCount();
    for (int k = 1; k <= corners; ++k) {
      // The last corner is joined back to the first: in 1-2-3-4 the corner k = 4 gives the side
      // 4-1.
      const int a = elements[e].corner[k], b = elements[e].corner[k == corners ? 1 : k + 1];
      bool shared = false;
      for (std::size_t f = 0; f < elements.size() && !shared; ++f) {
        // Only other elements count. In 1-2-1-3 the sides 1-2 and 2-1 join the same nodes, yet
        // both stay because no second element has them.
        if (f == e) continue;
        const int n = elements[f].cornerCount();
        for (int m = 1; m <= n; ++m) {
          const int u = elements[f].corner[m], v = elements[f].corner[m == n ? 1 : m + 1];
          // Neighbours that run round the same way have their common side in opposite senses, 2-5
          // in 1-2-5-4 and 5-2 in 2-3-6-5; a folded mesh repeats it in the same sense.
          if ((a == u && b == v) || (a == v && b == u)) shared = true;
        }
      }
      // Kept in the element's own sense, element by element and corner by corner. The tests
      // compare whole vectors, so OutlineSides has to return this same order.
      if (!shared) outline.push_back({a, b});
    }
  }
  return outline;
}

TEST(MeshOutline, SmallMeshesSideBySide) {
  const struct {
    const char* what;
    std::vector<ElementNodes> elements;
    int nodes;
    Sides outline;
  } cases[] = {
      {"one quadrilateral", {element(1, 2, 3, 4)}, 4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}},
      {"one triangle", {element(1, 2, 3, 3)}, 3, {{1, 2}, {2, 3}, {3, 1}}},
      {"a side shared in the other sense",
       {element(1, 2, 5, 4), element(2, 3, 6, 5)},
       6,
       {{1, 2}, {5, 4}, {4, 1}, {2, 3}, {3, 6}, {6, 5}}},
      {"a side shared in the same sense (a folded mesh)",
       {element(1, 2, 3, 4), element(1, 2, 5, 6)},
       6,
       {{2, 3}, {3, 4}, {4, 1}, {2, 5}, {5, 6}, {6, 1}}},
      {"an element given twice has no outline", {element(1, 2, 3, 4), element(3, 4, 1, 2)}, 4, {}},
      {"a side an element has twice stays outline",
       {element(1, 2, 1, 3)},
       3,
       {{1, 2}, {2, 1}, {1, 3}, {3, 1}}},
      {"a side of one node, shared like any other",
       {element(1, 1, 2, 3), element(1, 1, 3, 4)},
       4,
       {{1, 2}, {2, 3}, {3, 4}, {4, 1}}},
      {"three elements on one side",
       {element(1, 2, 3, 3), element(2, 1, 4, 4), element(1, 2, 5, 5)},
       5,
       {{2, 3}, {3, 1}, {1, 4}, {4, 2}, {2, 5}, {5, 1}}},
      {"no elements", {}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OutlineSides(c.elements, c.nodes), c.outline);
    EXPECT_EQ(searchEveryOtherElement(c.elements), c.outline);  // the cases mean what they say
  }
}

TEST(MeshOutline, ANodeOutsideTheCountIsRefused) {
  const std::vector<ElementNodes> elements = {element(1, 2, 3, 4), element(2, 5, 3, 3)};
  // Node 5 is one above the count of 4; the case after it goes one below the lowest number, 1.
  EXPECT_THROW(OutlineSides(elements, 4), std::out_of_range);
  const std::vector<ElementNodes> zero = {element(0, 1, 2, 2)};
  EXPECT_THROW(OutlineSides(zero, 2), std::out_of_range);
}

// A grid of nx x ny cells, numbered by `number`, with some cells left out, some split into two
// triangles, and some elements given twice; elements in a shuffled order.
std::vector<ElementNodes> gridMesh(int nx, int ny, std::mt19937& random, bool shuffleNumbers) {
  std::vector<int> number((nx + 1) * (ny + 1));
  std::iota(number.begin(), number.end(), 1);
  if (shuffleNumbers) std::shuffle(number.begin(), number.end(), random);
  auto node = [&](int i, int j) { return number[j * (nx + 1) + i]; };
  std::uniform_int_distribution<int> pick(0, 9);
  std::vector<ElementNodes> elements;
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      const int a = node(i, j), b = node(i + 1, j), c = node(i + 1, j + 1), d = node(i, j + 1);
      // Of ten equally likely draws, one leaves a hole, one splits the cell, one doubles it and
      // seven give a plain quadrilateral.
      const int kind = pick(random);
      if (kind == 0) continue;  // a hole
      if (kind == 1) {
        // The halves share the diagonal, c-a in the first and a-c in the second, so it must not
        // appear in the outline.
        elements.push_back(element(a, b, c, c));
        elements.push_back(element(a, c, d, d));
      } else {
        elements.push_back(element(a, b, c, d));
        // The same cell started from its opposite corner. All four of its sides are then shared,
        // so it adds nothing to the outline.
        if (kind == 2) elements.push_back(element(c, d, a, b));
      }
    }
  }
  std::shuffle(elements.begin(), elements.end(), random);
  return elements;
}

TEST(MeshOutline, TheSameAsASearchOfEveryOtherElement) {
  // One generator runs through all meshes and rounds, so adding or moving an entry changes the
  // meshes drawn after it.
  std::mt19937 random(20270104);
  const struct {
    int nx, ny;
    bool shuffled;
  } meshes[] = {{16, 4, false}, {16, 4, true}, {1, 30, true}, {25, 24, true}, {40, 3, false}};
  for (const auto& m : meshes) {
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(std::to_string(m.nx) + " x " + std::to_string(m.ny) + " round " +
                   std::to_string(round));
      const std::vector<ElementNodes> elements = gridMesh(m.nx, m.ny, random, m.shuffled);
      const Sides outline = OutlineSides(elements, (m.nx + 1) * (m.ny + 1));
      EXPECT_EQ(outline, searchEveryOtherElement(elements));
      // Two empty outlines would also compare equal.
      EXPECT_FALSE(outline.empty());
    }
  }
}

}  // namespace
}  // namespace kova
