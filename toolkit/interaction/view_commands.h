// The view commands both graphical programs offer: zoom to two picked corners, magnify by a
// factor and center on a picked point, each a new view window fitted to the drawing area.
// Autoscale and the magnification dialog are the programs' own.
#pragma once

#include <string>

#include "toolkit/interaction/ui.h"

namespace kova {

// A window of width w and height h about (cx, cy), fitted to the drawing area.
void FitWindowAbout(WorldView& view, double cx, double cy, double w, double h);

// The view window's width and height divided by `factor` about its centre (a negative factor
// acts as its size). False, with the window unchanged, when the factor is 0 or the window would
// not be finite.
bool MagnifyWindow(WorldView& view, double factor);

// The view window moved to centre on (x, y), keeping its size.
void CenterWindow(WorldView& view, double x, double y);

// Writes the prompt in colour 12 on the prompt line, lets the user point in the drawing area
// (the mouse when present and `useMouse`, else the keyboard cross-hair) and erases the prompt.
// True when the user selected a place (Space or the left button) at world (x, y).
bool PickPoint(Ui& ui, const std::string& prompt, double& x, double& y, bool useMouse);

// ZOOM: the window spanned by two picked corners. False, with the window unchanged, when
// either pick is declined.
bool ZoomByCorners(Ui& ui, bool useMouse);

// CENTER: the window moved to a picked point. False, unchanged, when the pick is declined.
bool CenterOnPick(Ui& ui, bool useMouse);

}  // namespace kova
