// Zoom, magnify and center of the view window.
#include "toolkit/interaction/view_commands.h"

#include <cmath>

#include "toolkit/interaction/cursor.h"
#include "toolkit/interaction/input_line.h"

namespace kova {

// Turns centre and size into two opposite corners: cx = 10 with w = 4 gives 8 and 12. AspectFit
// then settles the final window.
void FitWindowAbout(WorldView& view, double cx, double cy, double w, double h) {
  view.AspectFit(cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h);
}

bool MagnifyWindow(WorldView& view, double factor) {
  // Tested before the divisions below, which would otherwise divide by zero.
  if (factor == 0.0) return false;
  const double w = view.viewXMax - view.viewXMin;
  const double h = view.viewYMax - view.viewYMin;
  const double cx = view.viewXMin + w / 2;
  const double cy = view.viewYMin + h / 2;
  // Factor 2 on a window from 0 to 100 gives w2 = 50 about centre 50, so 25 to 75 is requested.
  // The finiteness test uses all of w2, not half, and so leaves a margin.
  const double w2 = w / factor;
  const double h2 = h / factor;
  // A factor so small that the window would grow beyond the reals cannot be drawn.
  if (!std::isfinite(cx - std::fabs(w2)) || !std::isfinite(cx + std::fabs(w2)) ||
      !std::isfinite(cy - std::fabs(h2)) || !std::isfinite(cy + std::fabs(h2))) {
    return false;
  }
  FitWindowAbout(view, cx, cy, w2, h2);
  return true;
}

void CenterWindow(WorldView& view, double x, double y) {
  FitWindowAbout(view, x, y, view.viewXMax - view.viewXMin, view.viewYMax - view.viewYMin);
}

// The order matters: the prompt lies outside the drawing area, so it is written before the
// viewport narrows and erased after the full screen is back. Callers use x and y only when the
// result is true.
bool PickPoint(Ui& ui, const std::string& prompt, double& x, double& y, bool useMouse) {
  WritePrompt(ui, prompt);
  SetDrawingViewport(ui);
  const int key = LocateCursor(ui, x, y, useMouse);
  SetScreenViewport(ui);
  ErasePrompt(ui, prompt);
  return key == kSelectKey;
}

bool ZoomByCorners(Ui& ui, bool useMouse) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!PickPoint(ui, "SELECT NEW WINDOW CORNER", x1, y1, useMouse)) return false;
  if (!PickPoint(ui, "SELECT OPPOSITE CORNER", x2, y2, useMouse)) return false;
  // The corners may be picked in either order, as the midpoint and absolute differences are the
  // same: (30, 40) and (10, 10) give centre (20, 25) and size 20 x 30. The view is touched only
  // after both picks succeed.
  FitWindowAbout(ui.view, (x1 + x2) / 2, (y1 + y2) / 2, std::fabs(x2 - x1), std::fabs(y2 - y1));
  return true;
}

bool CenterOnPick(Ui& ui, bool useMouse) {
  double x = 0, y = 0;
  if (!PickPoint(ui, "LOCATE NEW CENTER, PRESS SPACE BAR", x, y, useMouse)) return false;
  CenterWindow(ui.view, x, y);
  return true;
}

}  // namespace kova
