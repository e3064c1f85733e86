// The view menu of the plots: autoscale, zoom, magnify and center.
#pragma once

#include <optional>
#include <string>

#include "output/output_state.h"
#include "toolkit/interaction/view_commands.h"

namespace kova {

enum class ViewResult { kRedraw, kLeave };

// Shown after every plot with the viewport set to the whole screen. F1 to F4 act and return
// kRedraw (also when the action is declined); F10 returns kLeave.
ViewResult ViewMenu(OutputState& state);
extern const OutputMenu kViewMenu;

void Autoscale(OutputState& state);
void Zoom(OutputState& state);
void Magnify(OutputState& state);
void Center(OutputState& state);

// The factor of a typed magnification answer; nothing for an empty answer, one that is not a
// number, or 0, which all leave the view window as it is.
std::optional<double> MagnificationFactor(const std::string& answer);

}  // namespace kova
