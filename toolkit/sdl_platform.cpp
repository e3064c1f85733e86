// The SDL2 window backend (being written): for now it reports that no display is available.
#include "toolkit/raster_platform.h"

namespace kova {
namespace {

class SdlPlatform final : public RasterPlatform {
 public:
  explicit SdlPlatform(const SdlOptions& options) : RasterPlatform(options.ega, options.mouse) {}
  void delay(int) override {}
  DateTime now() const override { return {}; }
  long freeMemory() const override { return 0; }

 protected:
  bool openDisplay(std::string& error) override {
    error = "the window backend is not available yet";
    return false;
  }
  void waitForInput() override { std::exit(1); }
  void emptyPoll(Poll) override {}
};

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform() {
  return CreateSdlPlatform(SdlOptions{});
}
std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options) {
  return std::make_unique<SdlPlatform>(options);
}

}  // namespace kova
