// View options of the output program's plots.
#include "output/views.h"

#include <cmath>

#include "output/options.h"
#include "toolkit/answers.h"
#include "toolkit/cursor.h"
#include "toolkit/menus.h"

namespace kova {
namespace {

const char* const kMagnifyPrompt = "ENTER MAGNIFICATION FACTOR = ";
constexpr std::size_t kMaxMagnifyAnswer = 40;

void writePrompt(OutputState& state, const std::string& text, int colour) {
  state.setColour(colour);
  state.platform().outtextxy(0, state.ui.layout.promptY, text);
}

// Prompt, keyboard cross-hair in the drawing area, prompt erased. True when Space picked.
bool pickPoint(OutputState& state, const std::string& prompt, double& x, double& y) {
  writePrompt(state, prompt, 12);
  state.drawingViewport();
  const int key = LocateCursor(state.ui, x, y, false);
  state.screenViewport();
  writePrompt(state, prompt, 0);
  state.setColour(15);
  return key == kSelectKey;
}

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
  writePrompt(state, kMagnifyPrompt, 0);
  p.outtextxy(answerX, y, answer);
  state.setColour(15);
  return answer;
}

}  // namespace

std::optional<double> MagnificationFactor(const std::string& answer) {
  const std::optional<double> factor = ParseOneReal(answer);
  if (!factor || *factor == 0) return std::nullopt;
  return factor;
}

void MagnifyWindow(WorldView& view, double factor) {
  const double w = view.viewXMax - view.viewXMin;
  const double h = view.viewYMax - view.viewYMin;
  const double cx = view.viewXMin + w / 2;
  const double cy = view.viewYMin + h / 2;
  const double w2 = w / factor;
  const double h2 = h / factor;
  view.AspectFit(cx - w2 / 2, cy - h2 / 2, cx - w2 / 2 + w2, cy - h2 / 2 + h2);
}

void Autoscale(OutputState& state) {
  const ResultStore& r = state.results;
  state.ui.view.AspectFit(r.homeXMin, r.homeYMin, r.homeXMax, r.homeYMax);
}

void Zoom(OutputState& state) {
  double x1, y1, x2, y2;
  if (!pickPoint(state, "SELECT NEW WINDOW CORNER", x1, y1)) return;
  if (!pickPoint(state, "SELECT OPPOSITE CORNER", x2, y2)) return;
  const double w = std::fabs(x2 - x1);
  const double h = std::fabs(y2 - y1);
  const double cx = (x1 + x2) / 2;
  const double cy = (y1 + y2) / 2;
  state.ui.view.AspectFit(cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h);
}

void Magnify(OutputState& state) {
  writePrompt(state, kMagnifyPrompt, 12);
  const std::optional<double> factor = MagnificationFactor(readMagnification(state));
  if (factor) MagnifyWindow(state.ui.view, *factor);
}

void Center(OutputState& state) {
  double x, y;
  if (!pickPoint(state, "LOCATE NEW CENTER, PRESS SPACE BAR", x, y)) return;
  WorldView& view = state.ui.view;
  const double w = view.viewXMax - view.viewXMin;
  const double h = view.viewYMax - view.viewYMin;
  view.AspectFit(x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h);
}

const OutputMenu kViewMenu{4,
                           {{1, "F1 AUTOSCALE ", Autoscale},
                            {2, "F2 ZOOM      ", Zoom},
                            {3, "F3 MAGNIFY", Magnify},
                            {4, "F4 CENTER    ", Center},
                            {5, "          "},
                            {6, "          "},
                            {7, "          "},
                            {8, "          "},
                            {9, "          "},
                            {10, "F10 PREV MENU"}}};

ViewResult ViewMenu(OutputState& state) {
  const std::uint16_t key = kViewMenu.select(state.ui);
  if (key == 10) return ViewResult::kLeave;
  kViewMenu.command(key)(state);
  return ViewResult::kRedraw;
}

}  // namespace kova
