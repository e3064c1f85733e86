// Script steps that point at world positions of the drawing in a session's present view.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/interaction/world.h"

namespace kova::input::testing {

// The screen pixel of a world position in the view, drawing-area offset included.
inline std::pair<int, int> ScreenPixel(const WorldView& view, double x, double y) {
  std::int32_t sx = 0, sy = 0;
  view.WorldToScreen(x, y, sx, sy);
  return {view.left + static_cast<int>(sx), view.top + static_cast<int>(sy)};
}

// The view of a freshly started 640 x 480 session: the drawing area 111..529 x 60..478 showing
// -0.5 .. 10.5 in both directions.
inline WorldView StartView() {
  WorldView v;
  v.setArea(111, 60, 529, 478, 1.0);
  v.AspectFit(-0.5, -0.5, 10.5, 10.5);
  return v;
}

// "click left X Y" at a world position (the left button selects, the right one finishes).
inline std::string ClickOn(double x, double y, const WorldView& view = StartView(),
                           const char* button = "left") {
  const auto [px, py] = ScreenPixel(view, x, y);
  return std::string("click ") + button + " " + std::to_string(px) + " " + std::to_string(py) +
         "\n";
}

}  // namespace kova::input::testing
