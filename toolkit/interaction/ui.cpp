// Setting up the toolkit's view of the screen after a graphics start.
#include "toolkit/interaction/ui.h"

namespace kova {

void SetUpScreen(Ui& ui, bool outputVariant) {
  Platform& p = ui.platform;
  // The layout comes first because the view's area below is taken from it. The cast further down
  // keeps the aspect ratio a real quotient, where integers would turn 5 / 6 into 0.
  ui.layout = ComputeLayout(p.getmaxx(), p.getmaxy());
  int xasp = 1, yasp = 1;
  p.getaspectratio(xasp, yasp);
  ui.view.outputVariant = outputVariant;
  ui.view.setArea(ui.layout.drawLeft, ui.layout.drawTop, ui.layout.drawRight, ui.layout.drawBottom,
                  static_cast<double>(xasp) / yasp);
  ui.colours.build(false);
  p.settextstyle(0, kHorizDir, 1);
  p.settextjustify(kLeftText, kTopText);
}

// Coordinates drawn after this count from the area's top left corner, so SetScreenViewport must
// follow before anything is placed by layout positions.
void SetDrawingViewport(Ui& ui) {
  const Layout& l = ui.layout;
  ui.platform.setviewport(l.drawLeft, l.drawTop, l.drawRight, l.drawBottom, true);
}

void SetScreenViewport(Ui& ui) {
  ui.platform.setviewport(0, 0, ui.platform.getmaxx(), ui.platform.getmaxy(), true);
}

}  // namespace kova
