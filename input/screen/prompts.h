// Prompt-line helpers shared by the commands of kovaip: writing and erasing a prompt, asking
// until answered, asking for a number, pointing at the drawing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input/screen/input_state.h"

namespace kova::input {

// Writes a text at the left end of the prompt line in the prompt colour, or erases it.
void WritePrompt(InputState& state, const std::string& text);
void ErasePrompt(InputState& state, const std::string& text);

// Asks a question with the input line until the answer is not empty.
std::string AskUntilAnswered(InputState& state, const std::string& question);

// A typed real: no value for an empty answer; an answer that does not read as one real shows the
// input error message and the question is asked again.
std::optional<double> AskReal(InputState& state, const std::string& question);
// As AskReal, for a value from `lowest` to `highest`: a value outside shows the answer followed
// by `outside` and the question is asked again.
std::optional<double> AskRealInRange(InputState& state, const std::string& question, double lowest,
                                     double highest, const std::string& outside);
// A whole number asked once: `empty` for an empty answer; an answer that is not a whole number
// of at least `lowest` shows the input error message and sets `refused`, and the caller decides
// what comes next. Numbers of any size are read (beyond the long long range they are clamped),
// so a huge count is refused by the caller's range check, not wrapped round.
struct CountAnswer {
  bool empty = false;
  bool refused = false;
  long long value = 0;
};
CountAnswer AskCount(InputState& state, const std::string& question, long long lowest);

// Writes the prompt, lets the user point in the drawing area with LocateCursor and erases the
// prompt. True when the user selected a place (Space or the left button).
bool PointAt(InputState& state, const std::string& prompt, double& x, double& y);

// A query box: the lines drawn in colour 15 at x = trunc(540 sx) from the given y positions,
// then "PRESS A KEY" / "TO CONTINUE" after the waiting keys are discarded, one key, and all
// texts erased again.
struct QueryLine {
  int y;
  std::string text;
};
void ShowQuery(InputState& state, const std::vector<QueryLine>& lines);

// A y position of the 640 x 480 design on this screen: round(y sy).
int DesignY(const InputState& state, int y);

// The drawing area as the clipping viewport, and the whole screen again.
void SetDrawingViewport(InputState& state);
void SetScreenViewport(InputState& state);

}  // namespace kova::input
