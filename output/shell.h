// The output program's shell: title screen, graphics start, the model name dialog, result
// loading with its progress lines, the plot screen and the main menu.
#pragma once

#include <optional>

#include "output/output_state.h"

namespace kova {

// The whole program on the state's platform; returns the exit status. A `modelName` opens that
// model's results without the name question.
int RunKovaop(OutputState& state, const std::string& modelName = "");

// initgraph with autodetection, the layout, switches and colours, then back to the text
// screen for the name dialog. An exit status when the graphics cannot start.
std::optional<int> GraphicsStart(OutputState& state);
// The plot screen: back to graphics, frames, header with date and time, the mesh title.
void DrawPlotScreen(OutputState& state);
// The main menu loop; returns the exit status after a confirmed exit.
int MainMenu(OutputState& state);
// Whether main menu key `key` (1 to 10) suits the model's element type.
bool ChoiceSuitsElementType(int key, ElementType elementType);
// After graphics start: text style, justification and the bar fill the charts rely on.
void StandardGraphicsSettings(OutputState& state);

}  // namespace kova
