// Prompt-line helpers shared by the commands of kovaip.
#pragma once

#include <string>

#include "input/input_state.h"

namespace kova::input {

// Writes a text at the left end of the prompt line in the prompt colour, or erases it.
void WritePrompt(InputState& state, const std::string& text);
void ErasePrompt(InputState& state, const std::string& text);

// Asks a question with the input line until the answer is not empty.
std::string AskUntilAnswered(InputState& state, const std::string& question);

// The drawing area as the clipping viewport, and the whole screen again.
void SetDrawingViewport(InputState& state);
void SetScreenViewport(InputState& state);

}  // namespace kova::input
