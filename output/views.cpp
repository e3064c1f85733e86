// View options of the output program's plots.
#include "output/views.h"

#include "output/options.h"
#include "toolkit/interaction/answers.h"
#include "toolkit/interaction/input_line.h"
#include "toolkit/interaction/menus.h"
#include "toolkit/interaction/view_commands.h"

namespace kova {
namespace {

const char* const kMagnifyPrompt = "ENTER MAGNIFICATION FACTOR = ";
constexpr std::size_t kMaxMagnifyAnswer = 40;

// Reads the magnification answer key by key, echoing each after the prompt. Backspace takes
// back the last key typed, as in every other answer: its text is drawn again in colour 0.
std::string readMagnification(OutputState& state) {
  Platform& p = state.platform();
  const int y = state.ui.layout.promptY;
  const int answerX = p.textwidth(kMagnifyPrompt);
  std::string answer;
  for (;;) {
    int key = p.readkey();
    if (key == 13) break;
    if (key == 0) {
      p.readkey();  // function and arrow keys type nothing
      continue;
    }
    if (key == 8) {
      if (answer.empty()) continue;
      // A leading point went in as "0." and goes out whole.
      const std::size_t keep = answer == "0." ? 0 : answer.size() - 1;
      state.setColour(0);
      p.outtextxy(answerX + p.textwidth(answer.substr(0, keep)), y, answer.substr(keep));
      answer.resize(keep);
      continue;
    }
    if (key < 32 || key > 126 || answer.size() >= kMaxMagnifyAnswer) continue;
    // A leading point is shown and kept as "0.".
    const std::string typed =
        answer.empty() && key == '.' ? std::string("0.") : std::string(1, static_cast<char>(key));
    state.setColour(12);
    p.outtextxy(answerX + p.textwidth(answer), y, typed);
    answer += typed;
  }
  ErasePrompt(state.ui, kMagnifyPrompt + answer);
  return answer;
}

}  // namespace

std::optional<double> MagnificationFactor(const std::string& answer) {
  const std::optional<double> factor = ParseOneReal(answer);
  if (!factor || *factor == 0) return std::nullopt;
  return factor;
}

void Autoscale(OutputState& state) {
  const ResultStore& r = state.results;
  state.ui.view.AspectFit(r.homeXMin, r.homeYMin, r.homeXMax, r.homeYMax);
}

// The output program points with the keyboard cross-hair only.
void Zoom(OutputState& state) {
  ZoomByCorners(state.ui, false);
}

void Magnify(OutputState& state) {
  WritePrompt(state.ui, kMagnifyPrompt);
  const std::optional<double> factor = MagnificationFactor(readMagnification(state));
  if (factor) MagnifyWindow(state.ui.view, *factor);
}

void Center(OutputState& state) {
  CenterOnPick(state.ui, false);
}

const OutputMenu kViewMenu = WithBlankEntries({4,
                                               {{1, "F1 AUTOSCALE ", Autoscale},
                                                {2, "F2 ZOOM      ", Zoom},
                                                {3, "F3 MAGNIFY", Magnify},
                                                {4, "F4 CENTER    ", Center},
                                                {10, "F10 PREV MENU"}}},
                                              5, 9);

ViewResult ViewMenu(OutputState& state) {
  const std::uint16_t key = kViewMenu.select(state.ui);
  if (key == 10) return ViewResult::kLeave;
  kViewMenu.command(key)(state);
  return ViewResult::kRedraw;
}

}  // namespace kova
