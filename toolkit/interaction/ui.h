// What every toolkit operation works on: the platform, the layout, the colours, the view and
// the pointer state. Each graphical program holds one inside its state object.
#pragma once

#include <functional>
#include <string>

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

// What a program does at its menus besides choosing: a key that is not a function key, taken
// while a menu waits (kovaip's undo and redo), and a function key the menu has accepted, before
// the menu is erased. Empty hooks do nothing.
struct MenuHooks {
  std::function<void(int key)> otherKey;
  std::function<void()> chosen;
};

struct Ui {
  explicit Ui(Platform& p) : platform(p) {}
  Platform& platform;
  Layout layout;
  ColourTable colours;
  WorldView view;
  CursorState cursor;
  MenuHooks menuHooks;
  // The text WritePrompt last wrote on the prompt line and ErasePrompt has not yet erased (a
  // heading over a menu), so that a message over it can give the line back afterwards.
  std::string promptShown;
};

// After initgraph: computes the layout from getmaxx/getmaxy, the drawing area and the aspect
// values of the view (keeping its window), and builds the colour table in colour mode.
void SetUpScreen(Ui& ui, bool outputVariant);

// The drawing area as the clipping viewport, and the whole screen again.
void SetDrawingViewport(Ui& ui);
void SetScreenViewport(Ui& ui);

}  // namespace kova
