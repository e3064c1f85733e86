// The view options of kovaip: autoscale, zoom, magnify and center, each ending in a redraw.
#pragma once

#include "input/input_state.h"

namespace kova::input {

// "F8 VIEW OPTS": autoscale, zoom, magnify and center; F10 goes back.
extern const InputMenu kViewOptionsMenu;
void ViewOptionsMenu(InputState& state);

// The autoscale window from the extents of the active points and the defined nodes, then the
// view window fitted to it and the model redrawn.
void Autoscale(InputState& state);
void Zoom(InputState& state);
void Magnify(InputState& state);
void Center(InputState& state);

// The view window fitted to the autoscale window, without a redraw.
void FitAutoscaleWindow(InputState& state);
// The autoscale window for the model's extents (no fit, no redraw).
void ComputeAutoscaleWindow(ModelStore& model);
// The view window shrunk by `factor` about its centre (a negative factor acts as its size).
// False, with the view unchanged, when the factor is 0 or the window would not be finite.
bool MagnifyView(WorldView& view, double factor);
// The view window moved to centre on (x, y), keeping its size.
void CenterView(WorldView& view, double x, double y);

}  // namespace kova::input
