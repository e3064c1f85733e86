// Display options of the output program: switches, scale factor dialog, mono and colour.
#include "output/options.h"

#include "output/legend_text.h"
#include "toolkit/interaction/answers.h"
#include "toolkit/interaction/input_line.h"
#include "toolkit/interaction/menus.h"

namespace kova {
namespace {

// Changes the display settings kept in OutputState and draws the plain mesh and its node markers.
// The dialogs draw no plot themselves: they change a field, and later drawing reads it, as the
// deformed plot does with dispScale.
void SwitchQuestion(OutputState& state, bool& flag) {
  if (AskYesByDefault(state.ui, flag ? "OK TO SWITCH OFF [Y]? " : "OK TO SWITCH ON [Y]? ")) {
    flag = !flag;
  }
}

void ScaleFactorDialog(OutputState& state) {
  // Asks again after unreadable or negative input. An empty answer keeps the old factor, and 0 is
  // accepted, which makes the deformed shape coincide with the undeformed one.
  for (;;) {
    const std::string answer = InputLine(state.ui, ScaleFactorPrompt(state.results.dispScale));
    if (answer.empty()) return;
    const std::optional<double> value = ParseOneReal(answer);
    if (!value) {
      ShowMessage(state.ui, InputErrorText(answer));
    } else if (*value < 0) {
      ShowMessage(state.ui, "SCALE FACTOR " + answer + " CANNOT BE NEGATIVE, TRY AGAIN");
    } else {
      state.results.dispScale = *value;
      return;
    }
  }
}

}  // namespace

void DrawElements(OutputState& state, int colour) {
  const ResultStore& r = state.results;
  const WorldView& view = state.ui.view;
  Platform& p = state.platform();
  state.setColour(colour);
  for (int e = 1; e <= r.elementCount; ++e) {
    const ElementNodes& nodes = r.elementNodes[e];
    view.WorldMoveTo(p, r.nodeX[nodes.nodeI()], r.nodeY[nodes.nodeI()]);
    view.WorldLineTo(p, r.nodeX[nodes.nodeJ()], r.nodeY[nodes.nodeJ()]);
    // Trusses and beams end after the first line; the 2-D types go on around the polygon from the
    // current position.
    if (r.isTwoD()) {
      view.WorldLineTo(p, r.nodeX[nodes.nodeK()], r.nodeY[nodes.nodeK()]);
      view.WorldLineTo(p, r.nodeX[nodes.nodeL()], r.nodeY[nodes.nodeL()]);
      view.WorldLineTo(p, r.nodeX[nodes.nodeI()], r.nodeY[nodes.nodeI()]);
    }
  }
}

void DrawNodeMarkers(OutputState& state) {
  const ResultStore& r = state.results;
  const WorldView& view = state.ui.view;
  Platform& p = state.platform();
  state.setColour(12);
  p.settextjustify(kCenterText, kCenterText);
  for (int n = 1; n <= r.nodeCount; ++n) {
    // Both comparisons are strict, so a node exactly on the left or top edge gets no marker.
    if (r.nodeX[n] > view.viewXMin && r.nodeY[n] < view.viewYMax) {
      view.WorldMoveTo(p, r.nodeX[n], r.nodeY[n]);
      p.outtext("*");
    }
  }
  // The centred setting stays with the platform, so it is put back for later text placed by its
  // top left corner.
  p.settextjustify(kLeftText, kTopText);
}

std::string ScaleFactorPrompt(double dispScale) {
  return "ENTER NEW SCALE FACTOR [OLD = " + FixedPoint(dispScale, 8, 2) + "] = ";
}

// The lambdas must stay without captures, since OutputCommand is a plain function pointer.
const OutputMenu kOptionsMenu{
    4,
    {{1, "F1 NODE SW   ", [](OutputState& s) { SwitchQuestion(s, s.nodeSwitch); }},
     {2, "F2 ELEM SW   ", [](OutputState& s) { SwitchQuestion(s, s.elementSwitch); }},
     {3, "F3 DISP SCALE", ScaleFactorDialog},
     {4, "F4 MONO/COLOR", [](OutputState& s) { AskMonoColour(s.ui); }},
     {10, "F10 PREV MENU"}}};

void OptionsMenu(OutputState& state) {
  RunMenu(state.ui, kOptionsMenu, state);
}

}  // namespace kova
