// The 16 colour entries through which every drawing colour is chosen, and mono mode.
#pragma once

#include <array>

namespace kova {

struct ColourTable {
  std::array<int, 16> entry{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  bool monoMode = false;

  // Colour mode: entry k is k. Mono mode: entry 0 is 0, all others 15.
  void build(bool mono);
  int operator[](int k) const { return entry[static_cast<std::size_t>(k)]; }
};

}  // namespace kova
