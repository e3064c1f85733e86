// Prompt-line helpers shared by the commands of kovaip.
#include "input/prompts.h"

#include "toolkit/answers.h"

namespace kova::input {

// Draws and removes prompt text and switches the viewport between the drawing area and the whole
// screen. Erasing draws the same string again in the background colour, so ErasePrompt needs
// exactly the text that WritePrompt was given.
void WritePrompt(InputState& state, const std::string& text) {
  state.colour(kPromptColour);
  state.platform().outtextxy(0, state.ui.layout.promptY, text);
}

void ErasePrompt(InputState& state, const std::string& text) {
  state.colour(kBackground);
  state.platform().outtextxy(0, state.ui.layout.promptY, text);
  // Without this, text drawn next would still be in the background colour.
  state.colour(kTextColour);
}

std::string AskUntilAnswered(InputState& state, const std::string& question) {
  return AskUntilAnswered(state.ui, question);
}

void SetDrawingViewport(InputState& state) {
  const Layout& l = state.ui.layout;
  state.platform().setviewport(l.drawLeft, l.drawTop, l.drawRight, l.drawBottom, true);
}

void SetScreenViewport(InputState& state) {
  Platform& p = state.platform();
  p.setviewport(0, 0, p.getmaxx(), p.getmaxy(), true);
}

}  // namespace kova::input
