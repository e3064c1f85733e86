// The view options of kovaip: autoscale, zoom, magnify and center, each ending in a redraw.
#pragma once

#include "input/screen/input_state.h"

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

}  // namespace kova::input
