// Headless sessions and framebuffer questions for the kovaop tests.
#include "kovaop_harness.h"

#include <fstream>
#include <sstream>

#include "output/result_files.h"
#include "output/shell.h"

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
  HeadlessOptions options;
  options.script = script;
  options.ega = ega;
  options.throwOnExhausted = true;
  Session session;
  session.platform = CreateHeadlessPlatform(options);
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
  DrawPlotScreen(s);
  return session;
}

int Pixel(const Platform& p, int x, int y) {
  const int width = p.getmaxx() + 1;
  if (x < 0 || y < 0 || x > p.getmaxx() || y > p.getmaxy()) return -1;
  return p.framebuffer()[static_cast<std::size_t>(y) * width + x];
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
  HeadlessOptions options;
  options.ega = p.getmaxy() < 400;
  auto reference = CreateHeadlessPlatform(options);
  int driver = kDetect, mode = 0;
  reference->initgraph(driver, mode, "");
  reference->setcolor(colour);
  reference->outtextxy(x, y, text);
  // Blanks draw nothing: only the cells up to the last visible character are compared.
  const std::size_t shown = text.find_last_not_of(' ');
  const int width = shown == std::string::npos ? 0 : static_cast<int>(shown + 1) * 8;
  for (int yy = y; yy < y + 8; ++yy)
    // The screen's last column holds the right frame line of the boxes, which long legend
    // texts run into; it is left out of the comparison.
    for (int xx = x; xx < x + width && xx < p.getmaxx(); ++xx)
      if (Pixel(p, xx, yy) != Pixel(*reference, xx, yy)) return false;
  return true;
}

int CountColour(const Platform& p, int left, int top, int right, int bottom, int colour) {
  int count = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (Pixel(p, x, y) == colour) ++count;
  return count;
}

}  // namespace kova::test
