// Headless sessions and framebuffer questions for the kovaop tests.
#include "kovaop_harness.h"

#include <fstream>
#include <sstream>

#include "output/open_results.h"
#include "output/shell.h"
#include "tests/toolkit/screen_checks.h"

namespace kova::test {

std::string FixturePath(const std::string& name) {
  return std::string(KOVA_SOURCE_DIR) + "/tests/output/fixtures/" + name;
}

void Session::run(const std::function<void(OutputState&)>& body) {
  try {
    body(*state);
  } catch (const ScriptExhausted&) {
    exhausted = true;
  }
}

Session NewSession(const std::string& script, bool ega) {
  Session session;
  session.platform = testing::HeadlessForTest(script, ega);
  session.state = std::make_unique<OutputState>(*session.platform);
  return session;
}

Session RunProgram(const std::string& script, bool ega) {
  Session session = NewSession(script, ega);
  session.run([&](OutputState& s) { session.status = RunKovaop(s); });
  return session;
}

Session OpenFixture(const std::string& fixture, const std::string& script, bool ega) {
  Session session = NewSession(script, ega);
  OutputState& s = *session.state;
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

}  // namespace kova::test
