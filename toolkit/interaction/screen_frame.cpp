// Frames and header line of the graphical programs' screen.
#include "toolkit/interaction/screen_frame.h"

#include <algorithm>

#include "toolkit/interaction/screen_text.h"

namespace kova {

void DrawFrames(Ui& ui) {
  Platform& p = ui.platform;
  const Layout& l = ui.layout;
  p.setcolor(ui.colours[15]);
  p.rectangle(l.menuFrameLeft, l.menuFrameTop, l.menuFrameRight, l.menuFrameBottom);
  p.rectangle(l.drawFrameLeft, l.drawFrameTop, l.drawFrameRight, l.drawFrameBottom);
  p.rectangle(l.statusFrameLeft, l.statusFrameTop, l.statusFrameRight, l.statusFrameBottom);
  p.rectangle(l.lowerFrameLeft, l.lowerFrameTop, l.lowerFrameRight, l.lowerFrameBottom);
}

int HeaderDateX(const Ui& ui, const std::string& dateTime) {
  // getmaxx is the last column, so adding 1 gives the screen width. On a 640-pixel screen a text
  // 168 pixels wide starts at min(480, 472) = 472, while one of 160 stays at 480. A text wider
  // than the screen starts at 0 and loses its end, not its beginning.
  const int right = ui.platform.getmaxx() + 1;
  return std::max(0, std::min(ui.layout.headerDateX, right - ui.platform.textwidth(dateTime)));
}

void DrawHeader(Ui& ui, const std::string& programName) {
  Platform& p = ui.platform;
  const Layout& l = ui.layout;
  // The clock is read once, so the text that is measured for its position is the same one that is
  // drawn.
  const std::string dateTime = HeaderDateTime(p.now());
  p.setcolor(ui.colours[15]);
  p.outtextxy(0, l.headerY, programName);
  p.outtextxy(l.headerNameX, l.headerY, "VELMORA");
  p.outtextxy(HeaderDateX(ui, dateTime), l.headerY, dateTime);
}

}  // namespace kova
