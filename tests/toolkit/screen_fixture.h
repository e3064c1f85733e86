// A headless screen for toolkit tests: a platform over a script, in graphics mode, with the
// layout set up, and helpers that look at the framebuffer.
#pragma once

#include <memory>
#include <string>

#include "toolkit/platform.h"
#include "toolkit/raster.h"
#include "toolkit/ui.h"

namespace kova::testing {

struct Screen {
  explicit Screen(const std::string& script, bool ega = false, bool mouse = true)
      : platform(make(script, ega, mouse)), ui(*platform) {
    int driver = kDetect, mode = 0;
    platform->initgraph(driver, mode, "");
    SetUpScreen(ui, false);
  }

  static std::unique_ptr<Platform> make(const std::string& script, bool ega, bool mouse) {
    HeadlessOptions options;
    options.script = script;
    options.ega = ega;
    options.mouse = mouse;
    options.throwOnExhausted = true;
    return CreateHeadlessPlatform(options);
  }

  int width() const { return platform->getmaxx() + 1; }
  int height() const { return platform->getmaxy() + 1; }
  // Absolute screen pixel.
  int pixel(int x, int y) const {
    return platform->framebuffer()[static_cast<std::size_t>(y) * width() + x];
  }
  int countColour(int colour) const {
    int n = 0;
    for (auto p : platform->framebuffer()) n += p == colour;
    return n;
  }
  bool blank() const { return countColour(0) == width() * height(); }
  // True when the 8 x 8 cells at absolute (x, y) show exactly `text` in `colour` on black.
  bool showsText(int x, int y, const std::string& text, int colour) const {
    Raster expected;
    const int w = static_cast<int>(text.size()) * 8;
    expected.reset(w, 8);
    expected.setColour(colour);
    expected.outTextXY(0, 0, text);
    for (int dy = 0; dy < 8; ++dy) {
      for (int dx = 0; dx < w; ++dx) {
        if (pixel(x + dx, y + dy) != expected.getPixel(dx, dy)) return false;
      }
    }
    return true;
  }

  std::unique_ptr<Platform> platform;
  Ui ui;
};

}  // namespace kova::testing
