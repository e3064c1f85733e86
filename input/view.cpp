// The view options of kovaip: autoscale, zoom, magnify and center.
#include "input/view.h"

#include <cmath>

#include "input/drawing.h"
#include "input/prompts.h"
#include "toolkit/answers.h"
#include "toolkit/cursor.h"
#include "toolkit/input_line.h"

namespace kova::input {
namespace {

// A rectangle of width w and height h about (cx, cy), fitted to the drawing area.
void fitAbout(WorldView& view, double cx, double cy, double w, double h) {
  view.AspectFit(cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h);
}

// Shows the prompt, lets the user point in the drawing area, erases the prompt. True when the
// user selected a place (Space or the left button).
bool locate(InputState& state, const std::string& prompt, double& x, double& y) {
  WritePrompt(state, prompt);
  SetDrawingViewport(state);
  const int key = LocateCursor(state.ui, x, y);
  SetScreenViewport(state);
  ErasePrompt(state, prompt);
  return key == kSelectKey;
}

}  // namespace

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

bool MagnifyView(WorldView& view, double factor) {
  if (factor == 0.0) return false;
  const double w = (view.viewXMax - view.viewXMin) / factor;
  const double h = (view.viewYMax - view.viewYMin) / factor;
  const double cx = (view.viewXMin + view.viewXMax) / 2, cy = (view.viewYMin + view.viewYMax) / 2;
  if (!std::isfinite(cx - std::fabs(w)) || !std::isfinite(cx + std::fabs(w)) ||
      !std::isfinite(cy - std::fabs(h)) || !std::isfinite(cy + std::fabs(h))) {
    return false;
  }
  fitAbout(view, cx, cy, w, h);
  return true;
}

void CenterView(WorldView& view, double x, double y) {
  fitAbout(view, x, y, view.viewXMax - view.viewXMin, view.viewYMax - view.viewYMin);
}

void Autoscale(InputState& state) {
  ComputeAutoscaleWindow(state.model);
  FitAutoscaleWindow(state);
  Redraw(state);
}

void Zoom(InputState& state) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!locate(state, "SELECT NEW WINDOW CORNER", x1, y1)) return;
  if (!locate(state, "SELECT OPPOSITE CORNER", x2, y2)) return;
  fitAbout(state.ui.view, (x1 + x2) / 2, (y1 + y2) / 2, std::fabs(x2 - x1), std::fabs(y2 - y1));
  Redraw(state);
}

void Magnify(InputState& state) {
  for (;;) {
    const std::string answer = InputLine(state.ui, "ENTER MAGNIFICATION FACTOR = ");
    if (answer.empty()) return;
    const auto factor = ParseOneReal(answer);
    // A factor of 0 has no meaning, and one so small that the window would grow beyond the
    // reals cannot be drawn: both are refused like any other bad answer.
    if (!factor || !MagnifyView(state.ui.view, *factor)) {
      ShowMessage(state.ui, InputErrorText(answer));
      continue;
    }
    Redraw(state);
    return;
  }
}

void Center(InputState& state) {
  double x = 0, y = 0;
  if (!locate(state, "LOCATE NEW CENTER, PRESS SPACE BAR", x, y)) return;
  CenterView(state.ui.view, x, y);
  Redraw(state);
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
