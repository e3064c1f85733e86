// The screen of kovaip around the drawing: the frames and header, the title line and the
// status box. The commands redraw these after changing the model; they need nothing above.
#pragma once

#include <array>
#include <string>

#include "input/screen/input_state.h"

namespace kova::input {

// The four frames, the title line and the header with "INPUT PROCESSOR".
void DrawScreenFrame(InputState& state);
// Erases the title last drawn and draws the current one at the title line.
void DrawTitle(InputState& state);
// Erases the status texts last drawn, rebuilds them from the model store and draws them.
void UpdateStatus(InputState& state);
// Erases the given status texts, as drawn before a recall replaced them.
void EraseStatusTexts(InputState& state, const std::array<std::string, kStatusLines>& texts);
// The six status texts for the model as it is.
std::array<std::string, kStatusLines> StatusTexts(const ModelStore& model);

}  // namespace kova::input
