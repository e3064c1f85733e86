// The window of the native build: the SDL2 window.
#include "toolkit/platform/platform.h"

namespace kova {

std::unique_ptr<Platform> CreateWindowPlatform(const SdlOptions& options) {
  return CreateSdlPlatform(options);
}

}  // namespace kova
