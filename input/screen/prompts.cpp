// Prompt-line helpers shared by the commands of kovaip.
#include "input/screen/prompts.h"

#include <cmath>
#include <limits>

#include "toolkit/interaction/answers.h"
#include "toolkit/interaction/cursor.h"
#include "toolkit/interaction/input_line.h"

namespace kova::input {

void WritePrompt(InputState& state, const std::string& text) {
  // Passing state.ui selects the overload that takes a Ui, so this does not call itself; the other
  // one-line wrappers here work the same way.
  WritePrompt(state.ui, text);
}

void ErasePrompt(InputState& state, const std::string& text) {
  ErasePrompt(state.ui, text);
}

std::string AskUntilAnswered(InputState& state, const std::string& question) {
  return AskUntilAnswered(state.ui, question);
}

std::optional<double> AskRealInRange(InputState& state, const std::string& question, double lowest,
                                     double highest, const std::string& outside) {
  // Only an empty answer or a value in range leaves the loop. Both limits are themselves accepted.
  for (;;) {
    const std::string answer = InputLine(state.ui, question);
    if (answer.empty()) return std::nullopt;
    const auto value = ParseOneReal(answer);
    if (!value) {
      ShowMessage(state.ui, InputErrorText(answer));
    } else if (*value < lowest || *value > highest) {
      // The two texts are joined as they are, so `outside` must bring its own leading space.
      ShowMessage(state.ui, answer + outside);
    } else {
      return value;
    }
  }
}

std::optional<double> AskReal(InputState& state, const std::string& question) {
  // The largest finite double on both sides lets every finite value through, which is why the text
  // for a value outside can be empty. The lower limit is the negated max(), since min() is the
  // smallest positive normal value.
  const double everything = std::numeric_limits<double>::max();
  return AskRealInRange(state, question, -everything, everything, "");
}

CountAnswer AskCount(InputState& state, const std::string& question, long long lowest) {
  CountAnswer result;
  const std::string answer = InputLine(state.ui, question);
  if (answer.empty()) {
    result.empty = true;
    return result;
  }
  const auto value = ParseWholeInteger(answer);
  // A number below the limit is treated like an unreadable one: with `lowest` 1, the answer "0" is
  // refused and value stays 0.
  if (!value || *value < lowest) {
    ShowMessage(state.ui, InputErrorText(answer));
    result.refused = true;
    return result;
  }
  result.value = *value;
  return result;
}

bool PointAt(InputState& state, const std::string& prompt, double& x, double& y) {
  WritePrompt(state, prompt);
  // The prompt is written before this call and erased after the screen viewport returns, because
  // the drawing viewport clips to the drawing area.
  SetDrawingViewport(state);
  const int key = LocateCursor(state.ui, x, y);
  SetScreenViewport(state);
  ErasePrompt(state, prompt);
  return key == kSelectKey;
}

int DesignY(const InputState& state, int y) {
  // lround takes halves away from zero: with sy 1.5, y 101 gives 151.5 and so 152.
  return static_cast<int>(std::lround(y * state.ui.layout.sy));
}

void ShowQuery(InputState& state, const std::vector<QueryLine>& lines) {
  Platform& p = state.platform();
  const Layout& l = state.ui.layout;
  state.colour(kTextColour);
  // line.y is used unscaled, so callers pass real screen positions, for instance from DesignY.
  for (const QueryLine& line : lines) p.outtextxy(l.statusX, line.y, line.text);
  PressAKeyToContinue(state.ui, kPromptColour);
  state.colour(kBackground);
  // Erasing means drawing the same texts at the same positions in the background colour.
  for (const QueryLine& line : lines) p.outtextxy(l.statusX, line.y, line.text);
  state.colour(kTextColour);
}

void SetDrawingViewport(InputState& state) {
  SetDrawingViewport(state.ui);
}

void SetScreenViewport(InputState& state) {
  SetScreenViewport(state.ui);
}

}  // namespace kova::input
