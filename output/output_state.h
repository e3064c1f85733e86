// The output program's one state object: the toolkit state (platform, layout, colours, view,
// cross-hair), the result store and the display settings, passed to every command.
#pragma once

#include <string>

#include "output/result_store.h"
#include "toolkit/interaction/menus.h"
#include "toolkit/interaction/ui.h"

namespace kova {

inline constexpr int kExitNormal = 0;
inline constexpr int kExitGraphicsFailure = 1;
inline constexpr int kExitFileFailure = 2;

struct OutputState {
  explicit OutputState(Platform& platform) : ui(platform) {}

  Platform& platform() { return ui.platform; }
  // Sets colour number k through the colour table (mono mode maps 1 to 15 onto 15).
  void setColour(int k) { ui.platform.setcolor(ui.colours[k]); }
  int drawingHeight() const { return ui.layout.drawBottom - ui.layout.drawTop; }

  Ui ui;
  ResultStore results;
  // The model name the result files were found by, for the files read later (NAME.FRC).
  std::string modelName;
  int plotComponent = 0;
  bool nodeSwitch = false;
  bool elementSwitch = false;
};

// A command of a menu, and a menu of such commands.
using OutputCommand = void (*)(OutputState&);
using OutputMenu = Menu<OutputCommand>;

// The menu with entries of ten blanks in the slots of keys `first` to `last` (the plot and view
// menus show such entries between their commands and F10).
inline OutputMenu WithBlankEntries(OutputMenu menu, std::uint16_t first, std::uint16_t last) {
  for (std::uint16_t key = first; key <= last; ++key) menu[key - 1u] = "          ";
  return menu;
}

}  // namespace kova
