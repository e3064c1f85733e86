// Function-key menus: ten labels in the menu column, a choice made with F1 to F10.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "toolkit/ui.h"

namespace kova {

using MenuLabels = std::array<std::string, 10>;

// Shows the menu, waits for a key, erases the menu. On entry `choice` holds the highest key
// accepted besides F10; on return the key pressed (1 to 10). Leaves colour 15 set.
void SelectFunctionKey(Ui& ui, const MenuLabels& labels, std::uint16_t& choice);

// The wait alone: a key number k with lowest <= k <= highest, or 10.
std::uint16_t ReadFunctionKey(Ui& ui, std::uint16_t lowest, std::uint16_t highest);

}  // namespace kova
