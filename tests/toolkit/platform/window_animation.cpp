// A window test program: an animation as the programs draw one, a whole frame and then a delay,
// over and over until a key is pressed. Frame n fills the screen with colour 1 + n % 6. It
// prints READY once the first frame is shown and KEY with the key that ended it.
#include <iostream>

#include "toolkit/platform/platform.h"

int main() {
  using namespace kova;
  auto platform = CreateSdlPlatform();
  Platform& p = *platform;
  int driver = kDetect, mode = 0;
  p.initgraph(driver, mode, "");
  if (p.graphresult() != kGrOk) {
    std::cout << "NO WINDOW" << std::endl;
    return 1;
  }
  bool ready = false;
  for (int frame = 0; !p.keypressed(); ++frame) {
    p.setfillstyle(1, 1 + frame % 6);
    p.bar(0, 0, p.getmaxx(), p.getmaxy());
    p.delay(120);
    if (!ready) std::cout << "READY" << std::endl;
    ready = true;
  }
  std::cout << "KEY " << p.readkey() << std::endl;
  p.closegraph();
  return 0;
}
