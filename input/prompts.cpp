// Prompt-line helpers shared by the commands of kovaip.
#include "input/prompts.h"

#include "toolkit/answers.h"

namespace kova::input {

void WritePrompt(InputState& state, const std::string& text) {
  state.colour(kPromptColour);
  state.platform().outtextxy(0, state.ui.layout.promptY, text);
}

void ErasePrompt(InputState& state, const std::string& text) {
  state.colour(kBackground);
  state.platform().outtextxy(0, state.ui.layout.promptY, text);
  state.colour(kTextColour);
}

std::string AskUntilAnswered(InputState& state, const std::string& question) {
  return AskUntilAnswered(state.ui, question);
}

void SetDrawingViewport(InputState& state) {
  SetDrawingViewport(state.ui);
}

void SetScreenViewport(InputState& state) {
  SetScreenViewport(state.ui);
}

}  // namespace kova::input
