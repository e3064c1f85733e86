// Function-key menus: ten labels in the menu column, a choice made with F1 to F10, and the
// table form in which both programs write their menus (key, label and what the key runs).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "toolkit/interaction/ui.h"

namespace kova {

using MenuLabels = std::array<std::string, 10>;

// Shows the menu, waits for a key, erases the menu and returns the key pressed (1 to 10):
// one from 1 to `highest`, or 10, which is always accepted. Leaves colour 15 set.
std::uint16_t SelectFunctionKey(Ui& ui, const MenuLabels& labels, std::uint16_t highest);

// The wait alone: a key number k with lowest <= k <= highest, or 10. Other keys go to the
// menu hooks of the Ui (ui.h), and so does the key accepted.
std::uint16_t ReadFunctionKey(Ui& ui, std::uint16_t lowest, std::uint16_t highest);

// One row of a menu table. A row without a command is a label alone: a continuation line,
// a blank entry, or a key the menu's own loop acts on.
template <typename Command>
struct MenuItem {
  std::uint16_t key;  // 1 to 10
  const char* label;
  Command command{};
};

// A menu written as a table of rows: its ten labels (slot k for key Fk; keys without a row
// show an empty line), the highest key it accepts besides F10, and the command of each key.
// Command is whatever the menu's loop does with a key: usually a function of the program's
// state, sometimes a plain value such as the element type a key chooses.
template <typename Command>
struct Menu : MenuLabels {
  Menu(std::uint16_t highestKey, std::initializer_list<MenuItem<Command>> rows)
      : highest(highestKey) {
    for (const MenuItem<Command>& row : rows) {
      (*this)[row.key - 1u] = row.label;
      commands[row.key - 1u] = row.command;
    }
  }

  // Shows the menu and returns the key pressed.
  std::uint16_t select(Ui& ui) const { return SelectFunctionKey(ui, *this, highest); }
  // The command of a key (value-initialised, so null for a function, where it has no row).
  const Command& command(std::uint16_t key) const { return commands[key - 1u]; }

  std::uint16_t highest;
  std::array<Command, 10> commands{};
};

// The loop of a sub-menu of commands: shows the menu, runs the chosen key's command and shows
// the menu again, until F10 leaves it. Keys without a command do nothing.
template <typename State>
void RunMenu(Ui& ui, const Menu<void (*)(State&)>& menu, State& state) {
  for (;;) {
    const std::uint16_t key = menu.select(ui);
    if (key == 10) return;
    if (const auto run = menu.command(key)) run(state);
  }
}

}  // namespace kova
