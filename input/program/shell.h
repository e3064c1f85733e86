// The shell of kovaip: start-up, the graphics start, the main menu and its TITLE, CLEAR MEM and
// EXIT commands. The screen frame, title line and status box are in screen_frame.h.
#pragma once

#include <string>

#include "input/screen/input_state.h"
#include "input/screen/screen_frame.h"

namespace kova::input {

// The whole program: drivers, title screen, graphics start, frame, the model `modelName`
// recalled when it is not empty, and the main menu loop.
// Returns the exit code: 0 after EXIT, 1 after a failed graphics start.
int RunInputProgram(Platform& platform, const std::string& modelName = "");

// Registers the three graphics drivers; a refused driver ends the program with exit code 1.
void RegisterDrivers(InputState& state);
void ShowTitleScreen(InputState& state);
// Starts the graphics (exit code 1 when it fails), sets up the layout, colours and text style,
// the initial autoscale and view windows, and clears the model.
void GraphicsStart(InputState& state);

// The main menu: F7 EXIT ends its loop, F5 and F10 do nothing.
extern const InputMenu kMainMenu;
// The main menu loop; returns the exit code after EXIT.
int MainMenu(InputState& state);
void TitleCommand(InputState& state);
void ClearMemory(InputState& state);
// True when the user confirmed the exit (graphics closed, text mode set).
bool ExitCommand(InputState& state);

}  // namespace kova::input
