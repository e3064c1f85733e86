// Setting up the toolkit's view of the screen after a graphics start.
#include "toolkit/ui.h"

namespace kova {

void SetUpScreen(Ui& ui, bool outputVariant) {
  Platform& p = ui.platform;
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

}  // namespace kova
