// The window of a build without SDL2: there is none, and the programs run headless only.
#include "toolkit/platform/terminal_platform.h"

namespace kova {

std::unique_ptr<Platform> CreateWindowPlatform(const SdlOptions& options) {
  return std::make_unique<TerminalPlatform>(
      options.ega, options.mouse,
      "no display: this build has no window (SDL2); KOVA_SCRIPT runs the programs headless");
}

}  // namespace kova
