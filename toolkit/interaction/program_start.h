// The start of both graphical programs: the graphics drivers, the title screen on the text
// screen, and the graphics start with the layout, view and colours it sets up.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "toolkit/interaction/ui.h"

namespace kova {

// Registers the CGA, EGA/VGA and Hercules drivers in this order. The failure line for a
// refused driver (its name, ": " and the graphics error message), or nothing.
std::optional<std::string> RegisterDrivers(Platform& platform);

// One text of a title screen, at a 1-based column and row of the text screen.
struct TitleLine {
  int column, row;
  const char* text;
};

// Clears the text screen in text mode 3, shows the lines, waits 3000 ms and clears it again.
void ShowTitleScreen(Platform& platform, std::initializer_list<TitleLine> lines);

// initgraph with autodetection; then the layout, the drawing area and its aspect values for
// the program's variant of the world mapping, the colour table in colour mode and the standing
// text settings. The failure line ("Graphics error: " and the message), or nothing.
std::optional<std::string> StartGraphics(Ui& ui, bool outputVariant);

// A failure that ends the start: the line on the console and on the error stream, which is
// where it is seen when there is no screen to show the console on.
void ReportStartFailure(Platform& platform, const std::string& line);

}  // namespace kova
