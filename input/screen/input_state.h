// The one state object of kovaip, passed to every command: the toolkit's screen state (platform,
// layout, colours, view window, pointer), the model store and its undo history.
#pragma once

#include <string>

#include "input/editing/undo_history.h"
#include "input/model/model_store.h"
#include "toolkit/interaction/menus.h"
#include "toolkit/interaction/ui.h"

namespace kova::input {

struct InputState {
  explicit InputState(Platform& platform) : ui(platform) {}
  Ui ui;
  ModelStore model;
  // The model's steps for undo and redo, and what was last stored (model_steps.h).
  UndoHistory history;
  // The message of the last undo or redo on the prompt line, until the next menu choice.
  std::string stepMessage;

  Platform& platform() { return ui.platform; }
  // The drawing colour of colour table entry k.
  void colour(int entry) { ui.platform.setcolor(ui.colours[entry]); }
};

// A command of a menu, and a menu of such commands.
using InputCommand = void (*)(InputState&);
using InputMenu = Menu<InputCommand>;

// Thrown to end the program with an exit code (after EXIT, or a failed graphics start).
struct ProgramExit {
  int code = 0;
};

// Colour table entries by role.
inline constexpr int kBackground = 0;
inline constexpr int kElementColour = 9;
inline constexpr int kMenuColour = 11;
inline constexpr int kLineColour = 11;
inline constexpr int kPromptColour = 12;
inline constexpr int kNodeColour = 12;
inline constexpr int kArcColour = 13;
inline constexpr int kPointColour = 14;
inline constexpr int kRestraintColour = 14;
inline constexpr int kTextColour = 15;
inline constexpr int kLoadColour = 15;

}  // namespace kova::input
