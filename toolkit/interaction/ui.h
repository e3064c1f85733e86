// What every toolkit operation works on: the platform, the layout, the colours, the view and
// the pointer state. Each graphical program holds one inside its state object.
#pragma once

#include "toolkit/interaction/layout.h"
#include "toolkit/interaction/world.h"
#include "toolkit/platform/colour_table.h"
#include "toolkit/platform/platform.h"

namespace kova {

struct CursorState {
  bool mousePresent = false;
  int mouseButtons = 0;
  int crossX = 20;  // cross-hair position relative to the drawing area, kept between calls
  int crossY = 20;
  ImageBlock saved;  // the block under the cross-hair while it is shown
  bool shown = false;
};

struct Ui {
  explicit Ui(Platform& p) : platform(p) {}
  Platform& platform;
  Layout layout;
  ColourTable colours;
  WorldView view;
  CursorState cursor;
};

// After initgraph: computes the layout from getmaxx/getmaxy, the drawing area and the aspect
// values of the view (keeping its window), and builds the colour table in colour mode.
void SetUpScreen(Ui& ui, bool outputVariant);

// The drawing area as the clipping viewport, and the whole screen again.
void SetDrawingViewport(Ui& ui);
void SetScreenViewport(Ui& ui);

}  // namespace kova
