// The real window: kovademo on the SDL backend under a private Xvfb, driven with xdotool and
// checked through an xwd screenshot and the program's own output. Skipped only when Xvfb,
// xdotool or xwd are not installed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "screen_fixture.h"
#include "x_session.h"

namespace kova {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::RunWithDisplay;
using testing::XServer;

const std::string kDemo = std::string(KOVA_BINARY_DIR) + "/toolkit/kovademo";

bool toolsMissing(std::string& which) {
  for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
    if (testing::FindProgram(tool).empty()) {
      which = tool;
      return true;
    }
  }
  return false;
}

// The environment of a demo in a window: no script, the given display.
std::map<std::string, std::string> windowEnvironment(const std::string& display) {
  return {{"DISPLAY", display}, {"KOVA_SCRIPT", ""},     {"KOVA_VIDEO", ""},
          {"KOVA_MOUSE", ""},   {"SDL_VIDEODRIVER", ""}, {"WAYLAND_DISPLAY", ""}};
}

std::uint32_t rgbOf(int colour) {
  static const std::uint32_t kRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                         0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                         0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return kRgb[colour];
}

TEST(Window, KeysAndAClickArriveInARealWindow) {
  std::string missing;
  if (toolsMissing(missing)) GTEST_SKIP() << missing << " is not installed";
  XServer x;
  ASSERT_TRUE(x.start(1600, 1200)) << "Xvfb did not start";
  const std::string& d = x.display();
  ChildProcess demo;
  ASSERT_TRUE(demo.start({kDemo}, windowEnvironment(d)));
  std::string line;
  ASSERT_TRUE(demo.waitForLine("READY", 20s, line)) << demo.output();

  // A real X window exists, of a whole multiple of the framebuffer's size.
  int status = 0;
  std::string window =
      RunWithDisplay(d, "xdotool search --sync --onlyvisible --name '^KOVA$'", &status);
  ASSERT_EQ(status, 0);
  window = window.substr(0, window.find('\n'));
  ASSERT_FALSE(window.empty());
  const std::string geometry =
      RunWithDisplay(d, "xdotool getwindowgeometry --shell " + window, &status);
  int width = 0, height = 0;
  std::sscanf(geometry.c_str() + geometry.find("WIDTH="), "WIDTH=%d", &width);
  std::sscanf(geometry.c_str() + geometry.find("HEIGHT="), "HEIGHT=%d", &height);
  const int scale = width / 640;
  ASSERT_GE(scale, 1) << geometry;
  EXPECT_EQ(width, 640 * scale);
  EXPECT_EQ(height, 480 * scale);
  EXPECT_EQ(scale, 2) << "a 1600 x 1200 display fits the screen twice";

  RunWithDisplay(d, "xdotool windowfocus --sync " + window + " 2>&1", &status);
  EXPECT_EQ(status, 0);

  // The text screen in the same window: the question is shown, typed text is echoed.
  RunWithDisplay(d, "xdotool type --delay 20 'Beam 1' && xdotool key Return", &status);
  ASSERT_TRUE(demo.waitForLine("NAME", 10s, line)) << demo.output();
  EXPECT_EQ(line, "NAME Beam 1");
  ASSERT_TRUE(demo.waitForLine("GRAPHICS", 10s, line)) << demo.output();
  EXPECT_EQ(line, "GRAPHICS 640x480");
  RunWithDisplay(d, "xdotool key --window " + window + " F2", &status);
  ASSERT_TRUE(demo.waitForLine("KEY", 10s, line)) << demo.output();
  EXPECT_EQ(line, "KEY 2");
  const std::string typed =
      RunWithDisplay(d, "xdotool type --delay 20 '12.5' 2>&1 && xdotool key Return 2>&1", &status);
  EXPECT_EQ(status, 0) << typed;
  ASSERT_TRUE(demo.waitForLine("LINE", 10s, line)) << demo.output();
  EXPECT_EQ(line, "LINE 12.5");

  // A left click at framebuffer pixel (400, 300), in the middle of a scaled pixel.
  const int fx = 400, fy = 300;
  RunWithDisplay(d,
                 "xdotool mousemove --window " + window + " " + std::to_string(fx * scale + 1) +
                     " " + std::to_string(fy * scale + 1) + " click 1",
                 &status);
  ASSERT_TRUE(demo.waitForLine("POINT", 10s, line)) << demo.output();
  testing::Screen reference("");
  reference.ui.view.AspectFit(0, 0, 10, 10);
  double wx = 0, wy = 0;
  reference.ui.view.ScreenToWorld(fx - reference.ui.view.left, fy - reference.ui.view.top, wx, wy);
  char expected[96];
  std::snprintf(expected, sizeof expected, "POINT 32 %.4f %.4f", wx, wy);
  EXPECT_EQ(line, expected);

  // The screenshot shows the marker drawn at the click and the message, scaled sharply.
  const std::string shot = "window_test.xwd";
  RunWithDisplay(d, "xwd -silent -id " + window + " -out " + shot, &status);
  ASSERT_EQ(status, 0);
  testing::XwdImage image;
  ASSERT_TRUE(testing::ReadXwd(shot, image));
  ASSERT_EQ(image.width, 640 * scale);
  ASSERT_EQ(image.height, 480 * scale);
  auto shown = [&](int px, int py) { return image.at(px * scale, py * scale); };
  EXPECT_EQ(shown(fx, fy), rgbOf(14)) << "the yellow marker at the click";
  EXPECT_EQ(image.at(fx * scale + scale - 1, fy * scale + scale - 1), rgbOf(14));
  EXPECT_EQ(shown(110, 300), rgbOf(15)) << "the drawing area's frame";
  EXPECT_EQ(shown(300, 200), rgbOf(0));
  int messagePixels = 0;
  for (int px = 10; px < 10 + 11 * 8; ++px) {
    for (int py = 280; py < 288; ++py) messagePixels += shown(px, py) == rgbOf(12);
  }
  EXPECT_GT(messagePixels, 50) << "PRESS A KEY is shown";
  std::remove(shot.c_str());

  // F12 saves the screen as a numbered PNG and is not passed to the program.
  std::filesystem::remove("KOVA0001.PNG");
  RunWithDisplay(d, "xdotool key F12", &status);
  ASSERT_TRUE(demo.waitForLine("Screen saved as", 10s, line)) << demo.output();
  EXPECT_EQ(line, "Screen saved as KOVA0001.PNG");
  EXPECT_TRUE(std::filesystem::exists("KOVA0001.PNG"));
  std::filesystem::remove("KOVA0001.PNG");

  RunWithDisplay(d, "xdotool key q", &status);
  ASSERT_TRUE(demo.waitForLine("END", 10s, line)) << demo.output();
  EXPECT_EQ(demo.waitExit(10s), 0);
}

TEST(Window, GraphicsStartFailsCleanlyWithoutADisplay) {
  // With no display SDL would quietly pick a driver that shows nothing; the start must fail
  // instead, with the graphics error on the console and exit status 1. The console dialog
  // before it falls back to the terminal.
  ChildProcess demo;
  auto environment = windowEnvironment("");
  ASSERT_TRUE(demo.start({kDemo}, environment, "beam1\n"));
  EXPECT_EQ(demo.waitExit(30s), 1);
  EXPECT_NE(demo.output().find("Graphics error: Graphics hardware not detected (no display"),
            std::string::npos)
      << demo.output();
  EXPECT_NE(demo.output().find(" ENTER A NAME - "), std::string::npos) << demo.output();
  EXPECT_NE(demo.output().find("NAME beam1"), std::string::npos) << demo.output();
  EXPECT_EQ(demo.output().find("GRAPHICS"), std::string::npos);
}

}  // namespace
}  // namespace kova
