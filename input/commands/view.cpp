// The view options of kovaip: autoscale, zoom, magnify and center.
#include "input/commands/view.h"

#include "input/screen/drawing.h"
#include "toolkit/interaction/answers.h"
#include "toolkit/interaction/input_line.h"
#include "toolkit/interaction/view_commands.h"

namespace kova::input {

void FitAutoscaleWindow(InputState& state) {
  const ModelStore& m = state.model;
  state.ui.view.AspectFit(m.WinXMin, m.WinYMin, m.WinXMax, m.WinYMax);
}

void ComputeAutoscaleWindow(ModelStore& m) {
  double xmin = 1.0E10, ymin = 1.0E10, xmax = -1.0E10, ymax = -1.0E10;
  auto widen = [&](double x, double y) {
    if (x < xmin) xmin = x;
    if (x > xmax) xmax = x;
    if (y < ymin) ymin = y;
    if (y > ymax) ymax = y;
  };
  // Point records 1 .. NextPoint: the free record after the last point is inactive.
  for (int k = 1; k <= m.NextPoint && k <= kMaxPoints; ++k) {
    if (m.Points[k].Active == 1.0) widen(m.Points[k].x, m.Points[k].y);
  }
  for (int k = 1; k <= m.MaxNode; ++k) {
    if (m.NodeDefined[k]) widen(m.NodeXY[k].x, m.NodeXY[k].y);
  }
  const double dx = xmax - xmin, dy = ymax - ymin;
  const double xc = (xmax + xmin) / 2, yc = (ymax + ymin) / 2;
  m.WinXMin = xc - 0.6 * dx;
  m.WinXMax = xc + 0.6 * dx;
  m.WinYMin = yc - 0.6 * dy;
  m.WinYMax = yc + 0.6 * dy;
}

void Autoscale(InputState& state) {
  ComputeAutoscaleWindow(state.model);
  FitAutoscaleWindow(state);
  Redraw(state);
}

// A declined pick leaves the window as it was, without a redraw.
void Zoom(InputState& state) {
  if (ZoomByCorners(state.ui, true)) Redraw(state);
}

void Magnify(InputState& state) {
  for (;;) {
    const std::string answer = InputLine(state.ui, "ENTER MAGNIFICATION FACTOR = ");
    if (answer.empty()) return;
    const auto factor = ParseOneReal(answer);
    // A factor of 0 has no meaning, and one so small that the window would grow beyond the
    // reals cannot be drawn: both are refused like any other bad answer.
    if (!factor || !MagnifyWindow(state.ui.view, *factor)) {
      ShowMessage(state.ui, InputErrorText(answer));
      continue;
    }
    Redraw(state);
    return;
  }
}

void Center(InputState& state) {
  if (CenterOnPick(state.ui, true)) Redraw(state);
}

const InputMenu kViewOptionsMenu{4,
                                 {{1, "F1 AUTOSCALE ", Autoscale},
                                  {2, "F2 ZOOM      ", Zoom},
                                  {3, "F3 MAGNIFY   ", Magnify},
                                  {4, "F4 CENTER    ", Center},
                                  {10, "F10 PREV MENU"}}};

void ViewOptionsMenu(InputState& state) {
  RunMenu(state.ui, kViewOptionsMenu, state);
}

}  // namespace kova::input
