// Viewport helpers of the output program's state.
#include "output/output_state.h"

namespace kova {

void OutputState::drawingViewport() {
  const Layout& l = ui.layout;
  ui.platform.setviewport(l.drawLeft, l.drawTop, l.drawRight, l.drawBottom, true);
}

void OutputState::screenViewport() {
  ui.platform.setviewport(0, 0, ui.platform.getmaxx(), ui.platform.getmaxy(), true);
}

}  // namespace kova
