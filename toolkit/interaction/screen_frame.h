// The screen frame both graphical programs draw at their graphics start: the four boxes of
// the layout and the header line with the program's name, "VELMORA" and the date and time.
#pragma once

#include <string>

#include "toolkit/interaction/ui.h"

namespace kova {

// The menu column, drawing area, upper right and lower right boxes in colour 15.
void DrawFrames(Ui& ui);

// In colour 15 on the header line: the program's name at x = 0, "VELMORA" and the date and
// time of the platform's clock.
void DrawHeader(Ui& ui, const std::string& programName);

// Where the header's date and time start: trunc(480 sx), or as far left as it takes for the
// whole text to stay on the screen.
int HeaderDateX(const Ui& ui, const std::string& dateTime);

}  // namespace kova
