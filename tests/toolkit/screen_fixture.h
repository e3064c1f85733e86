// A headless screen for toolkit tests: a platform over a script, in graphics mode, with the
// layout set up, and helpers that look at the framebuffer.
#pragma once

#include <memory>
#include <string>

#include "tests/toolkit/screen_checks.h"
#include "toolkit/interaction/ui.h"
#include "toolkit/platform/platform.h"

namespace kova::testing {

struct Screen {
  explicit Screen(const std::string& script, bool ega = false, bool mouse = true)
      : platform(make(script, ega, mouse)), ui(*platform) {
    int driver = kDetect, mode = 0;
    platform->initgraph(driver, mode, "");
    SetUpScreen(ui, false);
  }

  static std::unique_ptr<Platform> make(const std::string& script, bool ega, bool mouse) {
    return HeadlessForTest(script, ega, mouse);
  }

  int width() const { return platform->getmaxx() + 1; }
  int height() const { return platform->getmaxy() + 1; }
  // Absolute screen pixel.
  int pixel(int x, int y) const { return PixelAt(*platform, x, y); }
  int countColour(int colour) const { return CountColour(*platform, colour); }
  bool blank() const { return countColour(0) == width() * height(); }
  // True when the 8 x 8 cells at absolute (x, y) show exactly `text` in `colour` on black.
  bool showsText(int x, int y, const std::string& text, int colour) const {
    return TextAt(*platform, x, y, text, colour);
  }

  std::unique_ptr<Platform> platform;
  Ui ui;
};

}  // namespace kova::testing
