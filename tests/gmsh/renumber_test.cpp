// Reverse Cuthill-McKee: a numbering of every node once, with a small profile however badly the
// mesh came numbered.
#include "gmsh/renumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace kova::mesh {
namespace {

// A grid of quadrilaterals, `across` by `up` elements, its nodes numbered through `label`.
std::vector<std::int32_t> Grid(int across, int up, const std::vector<std::int32_t>& label) {
  std::vector<std::int32_t> elements;
  const auto node = [&](int i, int j) {
    return label[static_cast<std::size_t>(j * (across + 1) + i)];
  };
  for (int j = 0; j < up; ++j) {
    for (int i = 0; i < across; ++i) {
      for (std::int32_t n : {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)}) {
        elements.push_back(n);
      }
    }
  }
  return elements;
}

bool IsPermutation(std::vector<std::int32_t> numbers) {
  std::sort(numbers.begin(), numbers.end());
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] != static_cast<std::int32_t>(i)) return false;
  }
  return true;
}

TEST(Renumber, AScrambledLongStripGetsTheProfileOfItsShortWay) {
  // 60 by 4 elements: numbered along the long way the profile is about 61 per node, across the
  // short way about 6; a random numbering gives about 120.
  const int across = 60, up = 4;
  const std::int32_t n = (across + 1) * (up + 1);
  std::vector<std::int32_t> label(static_cast<std::size_t>(n));
  std::iota(label.begin(), label.end(), 0);
  const std::int64_t rowByRow = NodeProfile(n, Grid(across, up, label), 4, label);
  std::shuffle(label.begin(), label.end(), std::mt19937(7));
  const std::vector<std::int32_t> elements = Grid(across, up, label);
  std::vector<std::int32_t> identity(static_cast<std::size_t>(n));
  std::iota(identity.begin(), identity.end(), 0);
  const std::int64_t scrambled = NodeProfile(n, elements, 4, identity);

  const std::vector<std::int32_t> numbers = ReverseCuthillMcKee(n, elements, 4);
  ASSERT_TRUE(IsPermutation(numbers));
  const std::int64_t renumbered = NodeProfile(n, elements, 4, numbers);
  EXPECT_LT(renumbered * 8, rowByRow);
  EXPECT_LT(renumbered * 15, scrambled);
  EXPECT_LE(renumbered, static_cast<std::int64_t>(n) * (up + 2));
}

TEST(Renumber, APathComesOutInOrderAndPartsStayApart) {
  // Two bars 5-0-3 and 1-4, with node 2 in no element, and a triangle 6-7-8 (nodes repeated
  // as a KOVA triangle repeats them).
  const std::vector<std::int32_t> bars = {5, 0, 0, 3, 1, 4};
  const std::vector<std::int32_t> numbers = ReverseCuthillMcKee(6, bars, 2);
  ASSERT_TRUE(IsPermutation(numbers));
  // Along a path each step is one number on.
  EXPECT_EQ(std::abs(numbers[5] - numbers[0]), 1);
  EXPECT_EQ(std::abs(numbers[0] - numbers[3]), 1);
  EXPECT_EQ(std::abs(numbers[1] - numbers[4]), 1);
  EXPECT_EQ(NodeProfile(6, bars, 2, numbers), 3);

  const std::vector<std::int32_t> triangle = {0, 1, 2, 2};
  EXPECT_TRUE(IsPermutation(ReverseCuthillMcKee(3, triangle, 4)));
  EXPECT_TRUE(ReverseCuthillMcKee(0, {}, 4).empty());
}

}  // namespace
}  // namespace kova::mesh
