// Headless sessions and framebuffer questions for the kovaop tests.
#include "kovaop_harness.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "output/open_results.h"
#include "output/shell.h"
#include "tests/toolkit/screen_checks.h"

namespace kova::test {

// The path is built from the source folder fixed at build time, so a test finds its fixtures from
// whatever working directory it runs in.
std::string FixturePath(const std::string& name) {
  return std::string(KOVA_SOURCE_DIR) + "/tests/output/fixtures/" + name;
}

void Session::run(const std::function<void(OutputState&)>& body) {
  try {
    // Just the end of the script is caught here. Another exception, such as a load error that the
    // body lets out, goes on to the test and fails it.
    body(*state);
  } catch (const ScriptExhausted&) {
    exhausted = true;
  }
}

Session NewSession(const std::string& script, bool ega) {
  Session session;
  session.platform = testing::HeadlessForTest(script, ega);
  // The state is built on the platform and refers to it, so the platform has to exist first. Both
  // sit behind pointers, so moving the Session out leaves their addresses unchanged.
  session.state = std::make_unique<OutputState>(*session.platform);
  return session;
}

Session RunProgram(const std::string& script, bool ega) {
  Session session = NewSession(script, ega);
  // When the script runs out, the exception skips this assignment and status keeps its -1. A test
  // can therefore tell a waiting program from one that ended.
  session.run([&](OutputState& s) { session.status = RunKovaop(s); });
  return session;
}

Session OpenFixture(const std::string& fixture, const std::string& script, bool ega) {
  Session session = NewSession(script, ega);
  OutputState& s = *session.state;
  // These steps run outside Session::run, so an exception from loading or drawing reaches the test
  // directly instead of setting exhausted.
  GraphicsStart(s);
  std::ifstream mesh(FixturePath(fixture + ".MSH")), values(FixturePath(fixture + ".NVL"));
  LoadResultStreams(s, mesh, fixture + ".MSH", values, fixture + ".NVL");
  s.modelName = FixturePath(fixture);
  DrawPlotScreen(s);
  return session;
}

int Pixel(const Platform& p, int x, int y) {
  return testing::PixelAt(p, x, y);
}

void WorldPixel(const OutputState& s, double x, double y, int& px, int& py) {
  std::int32_t sx, sy;
  s.ui.view.WorldToScreen(x, y, sx, sy);
  // The view gives pixels counted from the corner of the drawing area, while the framebuffer is
  // read in absolute pixels, hence the added offsets.
  px = s.ui.layout.drawLeft + sx;
  py = s.ui.layout.drawTop + sy;
}

int WorldPixelColour(const OutputState& s, double x, double y) {
  int px, py;
  WorldPixel(s, x, y, px, py);
  return Pixel(s.ui.platform, px, py);
}

bool ColourNear(const OutputState& s, double x, double y, int colour, int radius) {
  int px, py;
  WorldPixel(s, x, y, px, py);
  // The search covers a square, 3 x 3 pixels for radius 1, which absorbs the rounding of a world
  // point to a pixel.
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (Pixel(s.ui.platform, px + dx, py + dy) == colour) return true;
  return false;
}

bool TextShown(const Platform& p, int x, int y, const std::string& text, int colour) {
  // Blanks after the last visible character are not compared, nor the screen's last column,
  // which holds the right frame line of the boxes that long legend texts run into.
  const std::size_t shown = text.find_last_not_of(' ');
  const std::string visible = shown == std::string::npos ? "" : text.substr(0, shown + 1);
  return testing::TextAt(p, x, y, visible, colour, testing::Cells::kExact, p.getmaxx());
}

int CountColour(const Platform& p, int left, int top, int right, int bottom, int colour) {
  return testing::CountColour(p, left, top, right, bottom, colour);
}

namespace {

// The decoded pixels of a PNG, whatever its own encoding; false when it cannot be read.
bool decodePng(const std::string& path, int& width, int& height, std::vector<png_byte>& rgba) {
  png_image image{};
  // libpng refuses an image whose version field is not set before the read begins.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format is chosen between the two read calls. libpng then converts whatever the file holds
  // to four bytes a pixel, and PNG_IMAGE_SIZE below depends on this choice.
  image.format = PNG_FORMAT_RGBA;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  rgba.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

}  // namespace

::testing::AssertionResult MatchesSnapshot(const Platform& p, const std::string& name) {
  const std::string committed = std::string(KOVA_SOURCE_DIR) + "/tests/output/snapshots/" + name;
  const char* update = std::getenv("KOVA_UPDATE_SNAPSHOTS");
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(committed).parent_path());
    if (!p.saveSnapshot(committed))
      return ::testing::AssertionFailure() << "cannot write " << committed;
    return ::testing::AssertionSuccess();
  }
  const std::string made = "made-" + name;
  if (!p.saveSnapshot(made)) return ::testing::AssertionFailure() << "cannot write " << made;
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  std::vector<png_byte> expected, shown;
  if (!decodePng(committed, w1, h1, expected)) {
    return ::testing::AssertionFailure() << committed << " cannot be read";
  }
  if (!decodePng(made, w2, h2, shown))
    return ::testing::AssertionFailure() << made << " cannot be read";
  // This has to come before the comparison, which uses one index for both buffers and relies on
  // their equal length.
  if (w1 != w2 || h1 != h2) {
    return ::testing::AssertionFailure()
           << name << " is " << w1 << " x " << h1 << ", the screen " << w2 << " x " << h2;
  }
  std::size_t differing = 0, first = 0;
  for (std::size_t i = 0; i < shown.size(); i += 4) {
    if (!std::equal(shown.begin() + static_cast<long>(i), shown.begin() + static_cast<long>(i) + 4,
                    expected.begin() + static_cast<long>(i))) {
      // The byte offset becomes a pixel number, kept for the first difference only. In a picture
      // 640 wide, pixel 1290 is reported as (10, 2).
      if (differing++ == 0) first = i / 4;
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differing << " pixels differ from " << name << ", the first at ("
         << first % static_cast<std::size_t>(w1) << ", " << first / static_cast<std::size_t>(w1)
         << "); the screen is in " << made;
}

}  // namespace kova::test
