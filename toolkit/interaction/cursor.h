// The pointer: the mouse when a driver is present, otherwise the keyboard cross-hair.
#pragma once

#include "toolkit/interaction/ui.h"

namespace kova {

inline constexpr int kSelectKey = 32;
inline constexpr int kFinishKey = 13;

void MouseReset(Ui& ui);
void MouseShow(Ui& ui);
void MouseHide(Ui& ui);
MouseReleases MouseButtonReleases(Ui& ui, int button);
void MouseXRange(Ui& ui, int a, int b);
void MouseYRange(Ui& ui, int a, int b);

void DrawCrossHair(Ui& ui);
void PlaceCrossHair(Ui& ui, int x, int y);
void MoveCrossHair(Ui& ui, int dx, int dy);

// The caller has set the viewport to the drawing area. Returns kSelectKey (Space or the left
// button) or kFinishKey (Enter or the right button) and the world position in x, y. The
// keyboard cross-hair is used when no mouse is present or when useMouse is false.
int LocateCursor(Ui& ui, double& x, double& y, bool useMouse = true);

}  // namespace kova
