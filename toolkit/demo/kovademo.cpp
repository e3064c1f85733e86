// kovademo: a small program on the toolkit that asks a name on the text screen, then opens the
// screen layout, shows a menu, reads a line and picks a point, writing what it got on standard
// output. It shows that a platform
// works end to end, in a window or from a script, and it is what the window test drives.
#include <cstdio>
#include <iostream>
#include <string>

#include "toolkit/interaction/cursor.h"
#include "toolkit/interaction/input_line.h"
#include "toolkit/interaction/menus.h"
#include "toolkit/interaction/screen_frame.h"
#include "toolkit/interaction/ui.h"

namespace {

using namespace kova;

const MenuLabels kDemoMenu{
    "F1 FIRST     ", "F2 SECOND    ", "F3 THIRD     ", "", "", "", "", "", "", "F10 QUIT     "};

void drawFrame(Ui& ui) {
  Platform& p = ui.platform;
  const Layout& l = ui.layout;
  DrawFrames(ui);
  DrawHeader(ui, "TOOLKIT DEMO");
  p.outtextxy(0, l.titleY, "TITLE: KOVADEMO");
  p.setcolor(ui.colours[11]);
  p.outtextxy(l.statusX, l.statusY, "DEMO");
}

}  // namespace

int main() {
  auto platform = CreatePlatform();
  Platform& p = *platform;
  Ui ui(p);

  // A console dialog on the text screen first, as the programs' title screens and name
  // questions have.
  p.textmode(3);
  p.gotoxy(34, 8);
  p.consoleWrite("K O V A D E M O");
  p.gotoxy(1, 12);
  p.consoleWrite(" ENTER A NAME - ");
  p.delay(200);  // shows the first frame and lets the window come up
  std::cout << "READY" << std::endl;
  const std::string name = p.consoleReadLine();
  std::cout << "NAME " << name << std::endl;

  int driver = kDetect, mode = 0;
  p.initgraph(driver, mode, "");
  const int result = p.graphresult();
  if (result != kGrOk) {
    const std::string message = "Graphics error: " + p.grapherrormsg(result);
    p.consoleWrite(message + "\n");
    std::cerr << message << std::endl;
    return 1;
  }
  SetUpScreen(ui, false);
  MouseReset(ui);
  ui.view.AspectFit(0, 0, 10, 10);
  drawFrame(ui);
  p.delay(200);
  std::cout << "GRAPHICS " << p.getmaxx() + 1 << "x" << p.getmaxy() + 1 << std::endl;

  const std::uint16_t choice = SelectFunctionKey(ui, kDemoMenu, 9);
  std::cout << "KEY " << choice << std::endl;
  const std::string answer = InputLine(ui, "ENTER A LINE# ");
  std::cout << "LINE " << answer << std::endl;

  const WorldView& v = ui.view;
  p.setviewport(v.left, v.top, v.right, v.bottom, true);
  double x = 0, y = 0;
  const int key = LocateCursor(ui, x, y);
  std::int32_t sx = 0, sy = 0;
  v.WorldToScreen(x, y, sx, sy);
  p.setfillstyle(1, ui.colours[14]);
  p.bar(sx - 4, sy - 4, sx + 4, sy + 4);
  p.setviewport(0, 0, p.getmaxx(), p.getmaxy(), true);
  char point[96];
  std::snprintf(point, sizeof point, "POINT %d %.4f %.4f", key, x, y);
  std::cout << point << std::endl;

  ShowMessage(ui, "DONE");
  p.closegraph();
  std::cout << "END" << std::endl;
  return 0;
}
