// The real window: kovademo and an animation on the SDL backend under a private Xvfb, driven
// with xdotool and checked through xwd screenshots and the programs' own output. Skipped only
// when Xvfb, xdotool or xwd are not installed.
//
// Nothing here waits a fixed time for the program: every step waits for what it needs to see
// (a line of output, a window, a picture), so that a loaded machine only makes it slower.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "tests/toolkit/screen_fixture.h"
#include "tests/toolkit/x_session.h"
#include "toolkit/platform/sdl_library.h"

namespace kova {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::RunWithDisplay;
using testing::XServer;
using testing::XwdImage;

const std::string kDemo = std::string(KOVA_BINARY_DIR) + "/toolkit/kovademo";
const std::string kAnimation =
    std::string(KOVA_BINARY_DIR) + "/tests/toolkit/toolkit_window_animation";
constexpr const char* kCloseAgainTitle = "KOVA - close again to quit without saving";

bool toolsMissing(std::string& which) {
  for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
    if (testing::FindProgram(tool).empty()) {
      which = tool;
      return true;
    }
  }
  return false;
}

// The environment of a program in a window: no script, the given display.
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

// The id of the visible window with the program's title (waits until it is mapped).
std::string findWindow(const std::string& display) {
  int status = 0;
  std::string window =
      RunWithDisplay(display, "xdotool search --sync --onlyvisible --name '^KOVA$'", &status);
  return status == 0 ? window.substr(0, window.find('\n')) : "";
}

std::string windowName(const std::string& display, const std::string& window) {
  int status = 0;
  std::string name = RunWithDisplay(display, "xdotool getwindowname " + window, &status);
  return name.substr(0, name.find('\n'));
}

// A screenshot of the window, through a file of this process's own so that tests running at
// the same time never read each other's.
bool screenshot(const std::string& display, const std::string& window, XwdImage& image) {
  static int taken = 0;
  const std::string file =
      "window_test_" + std::to_string(getpid()) + "_" + std::to_string(++taken) + ".xwd";
  int status = 0;
  RunWithDisplay(display, "xwd -silent -id " + window + " -out " + file, &status);
  const bool ok = status == 0 && testing::ReadXwd(file, image);
  std::remove(file.c_str());
  return ok;
}

// Takes screenshots until one satisfies `shows`; the last one taken is left in `image`.
bool waitForPicture(const std::string& display, const std::string& window,
                    const std::function<bool(const XwdImage&)>& shows, XwdImage& image,
                    std::chrono::milliseconds timeout = 15s) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  do {
    if (screenshot(display, window, image) && shows(image)) return true;
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

// Clicks at framebuffer pixel (fx, fy) until the program reports `prefix`. A click that
// arrives before the program starts pointing is rightly discarded by it, so it is repeated
// rather than timed. The picture's rows may be stretched: `rows` framebuffer rows shown
// `shownRows` high (by default `scale` times as high).
bool clickUntil(ChildProcess& program, const std::string& display, const std::string& window,
                int scale, int fx, int fy, const std::string& prefix, std::string& line,
                int rows = 480, int shownRows = 0) {
  if (shownRows == 0) shownRows = rows * scale;
  const int wy = (2 * fy + 1) * shownRows / (2 * rows);  // the middle of the row as shown
  for (int attempt = 0; attempt < 10; ++attempt) {
    int status = 0;
    RunWithDisplay(display,
                   "xdotool mousemove --window " + window + " " +
                       std::to_string(fx * scale + scale / 2) + " " + std::to_string(wy) +
                       " click 1",
                   &status);
    if (program.waitForLine(prefix, 2s, line)) return true;
  }
  return false;
}

bool waitForName(const std::string& display, const std::string& window, const std::string& name) {
  const auto end = std::chrono::steady_clock::now() + 15s;
  while (std::chrono::steady_clock::now() < end) {
    if (windowName(display, window) == name) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// The window tests: each starts a private X server of its own size, then its programs in
// windows on it. Tests that need the server are skipped where Xvfb, xdotool or xwd are missing.
class Window : public ::testing::Test {
 protected:
  // Starts the server; false (the test skipped or failed) when it cannot run.
  bool serverUp(int width, int height) {
    std::string missing;
    if (toolsMissing(missing)) {
      [&] { GTEST_SKIP() << missing << " is not installed"; }();
      return false;
    }
    if (!x_.start(width, height)) {
      ADD_FAILURE() << "Xvfb did not start";
      return false;
    }
    return true;
  }
  const std::string& display() const { return x_.display(); }

  // Starts a program in a window with `extra` settings on top of the window environment,
  // waits for a line starting with `ready` (none when empty) and for its window. The window's
  // id, or "" after a failure.
  std::string openWindow(ChildProcess& child, const std::string& program,
                         const std::map<std::string, std::string>& extra = {},
                         const std::string& ready = "READY") {
    auto environment = windowEnvironment(display());
    for (const auto& [key, value] : extra) environment[key] = value;
    if (!child.start({program}, environment)) {
      ADD_FAILURE() << program << " did not start";
      return "";
    }
    std::string line;
    if (!ready.empty() && !child.waitForLine(ready, 20s, line)) {
      ADD_FAILURE() << program << " never said " << ready << ": " << child.output();
      return "";
    }
    const std::string window = findWindow(display());
    if (window.empty()) ADD_FAILURE() << program << " shows no window: " << child.output();
    return window;
  }

  // Ends kovademo with q, as a user would: it says END and exits with 0.
  void quitDemo(ChildProcess& demo) {
    int status = 0;
    std::string line;
    RunWithDisplay(display(), "xdotool key q", &status);
    ASSERT_TRUE(demo.waitForLine("END", 15s, line)) << demo.output();
    EXPECT_EQ(demo.waitExit(15s), 0) << demo.output();
  }

 private:
  XServer x_;
};

TEST_F(Window, KeysAndAClickArriveInARealWindow) {
  if (!serverUp(1600, 1200)) return;
  const std::string& d = display();
  ChildProcess demo;
  const std::string window = openWindow(demo, kDemo);
  ASSERT_FALSE(window.empty());
  std::string line;

  // A real X window exists, of a whole multiple of the framebuffer's size.
  int status = 0;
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
  ASSERT_TRUE(demo.waitForLine("NAME", 15s, line)) << demo.output();
  EXPECT_EQ(line, "NAME Beam 1");
  ASSERT_TRUE(demo.waitForLine("GRAPHICS", 15s, line)) << demo.output();
  EXPECT_EQ(line, "GRAPHICS 640x480");
  RunWithDisplay(d, "xdotool key --window " + window + " F2", &status);
  ASSERT_TRUE(demo.waitForLine("KEY", 15s, line)) << demo.output();
  EXPECT_EQ(line, "KEY 2");
  const std::string typed =
      RunWithDisplay(d, "xdotool type --delay 20 '12.5' 2>&1 && xdotool key Return 2>&1", &status);
  EXPECT_EQ(status, 0) << typed;
  ASSERT_TRUE(demo.waitForLine("LINE", 15s, line)) << demo.output();
  EXPECT_EQ(line, "LINE 12.5");

  // A left click at framebuffer pixel (400, 300), in the middle of a scaled pixel.
  const int fx = 400, fy = 300;
  ASSERT_TRUE(clickUntil(demo, d, window, scale, fx, fy, "POINT", line)) << demo.output();
  testing::Screen reference("");
  reference.ui.view.AspectFit(0, 0, 10, 10);
  double wx = 0, wy = 0;
  reference.ui.view.ScreenToWorld(fx - reference.ui.view.left, fy - reference.ui.view.top, wx, wy);
  char expected[96];
  std::snprintf(expected, sizeof expected, "POINT 32 %.4f %.4f", wx, wy);
  EXPECT_EQ(line, expected);

  // The window shows the marker drawn at the click and the message, scaled sharply. The
  // program prints its POINT line before it shows the message, so the picture is awaited.
  XwdImage image;
  auto messagePixels = [&](const XwdImage& im) {
    int n = 0;
    for (int px = 10; px < 10 + 11 * 8; ++px) {
      for (int py = 280; py < 288; ++py) n += im.at(px * scale, py * scale) == rgbOf(12);
    }
    return n;
  };
  const bool shown = waitForPicture(
      d, window,
      [&](const XwdImage& im) {
        return im.width == 640 * scale && im.height == 480 * scale && messagePixels(im) > 50;
      },
      image);
  ASSERT_TRUE(shown) << "PRESS A KEY is not shown";
  auto at = [&](int px, int py) { return image.at(px * scale, py * scale); };
  EXPECT_EQ(at(fx, fy), rgbOf(14)) << "the yellow marker at the click";
  EXPECT_EQ(image.at(fx * scale + scale - 1, fy * scale + scale - 1), rgbOf(14));
  EXPECT_EQ(at(110, 300), rgbOf(15)) << "the drawing area's frame";
  EXPECT_EQ(image.at(110 * scale + scale - 1, 300 * scale), rgbOf(15)) << "a whole scaled pixel";
  EXPECT_EQ(image.at(110 * scale + scale, 300 * scale), rgbOf(0)) << "and no more: sharp edges";
  EXPECT_EQ(at(300, 200), rgbOf(0));

  // F12 saves the screen as a numbered PNG and is not passed to the program.
  std::filesystem::remove("KOVA0001.PNG");
  RunWithDisplay(d, "xdotool key F12", &status);
  ASSERT_TRUE(demo.waitForLine("Screen saved as", 15s, line)) << demo.output();
  EXPECT_EQ(line, "Screen saved as KOVA0001.PNG");
  EXPECT_TRUE(std::filesystem::exists("KOVA0001.PNG"));
  std::filesystem::remove("KOVA0001.PNG");

  quitDemo(demo);
}

TEST_F(Window, SurvivesResizingAndRedrawsWhatWasHidden) {
  if (!serverUp(1600, 1200)) return;
  const std::string& d = display();
  ChildProcess demo;
  const std::string window = openWindow(demo, kDemo);
  ASSERT_FALSE(window.empty());
  std::string line;
  int status = 0;

  // Made smaller than the picture, the window shows its top left part at factor 1.
  RunWithDisplay(d, "xdotool windowsize " + window + " 300 200", &status);
  RunWithDisplay(d, "xdotool windowfocus --sync " + window + " 2>&1", &status);
  RunWithDisplay(d, "xdotool type --delay 20 'small' && xdotool key Return", &status);
  ASSERT_TRUE(demo.waitForLine("GRAPHICS", 15s, line)) << demo.output();
  XwdImage image;
  auto frames = [](int scale) {
    // The left edge and the right edge of the menu column's frame, and black between them.
    return [scale](const XwdImage& im) {
      return im.width >= 107 * scale && im.height >= 101 * scale &&
             im.at(0, 100 * scale) == rgbOf(15) && im.at(106 * scale, 100 * scale) == rgbOf(15) &&
             im.at(50 * scale, 100 * scale) == rgbOf(0);
    };
  };
  EXPECT_TRUE(waitForPicture(d, window, frames(1), image)) << demo.output();
  EXPECT_EQ(image.width, 300);

  // Back at full size, hidden and shown again: the whole picture comes back at factor 2.
  RunWithDisplay(d, "xdotool windowsize " + window + " 1280 960", &status);
  EXPECT_TRUE(waitForPicture(d, window, frames(2), image)) << demo.output();
  RunWithDisplay(d, "xdotool windowunmap --sync " + window, &status);
  RunWithDisplay(d, "xdotool windowmap --sync " + window, &status);
  EXPECT_TRUE(waitForPicture(d, window, frames(2), image)) << "nothing redrawn after an expose";

  RunWithDisplay(d, "xdotool windowfocus --sync " + window + " 2>&1", &status);
  RunWithDisplay(d, "xdotool key F1 Return", &status);
  ASSERT_TRUE(demo.waitForLine("LINE", 15s, line)) << demo.output();
  ASSERT_TRUE(clickUntil(demo, d, window, 2, 300, 300, "POINT", line)) << demo.output();
  quitDemo(demo);
}

TEST_F(Window, AnAnimationIsShownFrameByFrame) {
  if (!serverUp(800, 600)) return;
  const std::string& d = display();
  ChildProcess animation;
  const std::string window = openWindow(animation, kAnimation);
  ASSERT_FALSE(window.empty());
  std::string line;

  // The program only draws and delays; the window must follow it, a whole frame at a time.
  std::set<std::uint32_t> seen;
  bool wholeFrames = true;
  XwdImage image;
  waitForPicture(
      d, window,
      [&](const XwdImage& im) {
        const std::uint32_t centre = im.at(im.width / 2, im.height / 2);
        wholeFrames =
            wholeFrames && im.at(0, 0) == centre && im.at(im.width - 1, im.height - 1) == centre;
        seen.insert(centre);
        return seen.size() >= 3;
      },
      image, 20s);
  EXPECT_GE(seen.size(), 3u) << "frames seen";
  EXPECT_TRUE(wholeFrames);
  for (std::uint32_t rgb : seen) {
    bool frameColour = false;
    for (int c = 1; c <= 6; ++c) frameColour = frameColour || rgb == rgbOf(c);
    EXPECT_TRUE(frameColour) << std::hex << rgb;
  }

  int status = 0;
  RunWithDisplay(d, "xdotool windowfocus --sync " + window + " 2>&1", &status);
  RunWithDisplay(d, "xdotool key q", &status);
  ASSERT_TRUE(animation.waitForLine("KEY", 15s, line)) << animation.output();
  EXPECT_EQ(line, "KEY 113");
  EXPECT_EQ(animation.waitExit(15s), 0) << animation.output();
}

TEST_F(Window, ClosingTwiceEndsTheProgramWhetherWaitingOrAnimating) {
  if (!serverUp(800, 600)) return;
  const std::string& d = display();
  for (const std::string& program : {kDemo, kAnimation}) {
    ChildProcess child;
    const std::string window = openWindow(child, program);
    ASSERT_FALSE(window.empty());
    const unsigned long id = std::stoul(window);

    // The first close only warns, in the title: the program cannot ask whether to save.
    ASSERT_TRUE(testing::SendCloseRequest(d, id));
    EXPECT_TRUE(waitForName(d, window, kCloseAgainTitle)) << program;
    EXPECT_TRUE(child.running()) << program;
    // The second one ends it, with status 0 and no crash.
    ASSERT_TRUE(testing::SendCloseRequest(d, id));
    EXPECT_EQ(child.waitExit(15s), 0) << program << "\n" << child.output();
  }
}

// With KOVA_VIDEO=EGA the 640 x 350 picture is shown at a real screen's 4:3 shape: its rows
// stretched by the pixel aspect (350 / 480 as wide as high), each repeated whole so that edges
// stay sharp, and clicks mapped back through the same stretch.
TEST_F(Window, AnEgaScreenIsShownAtTheShapeOfARealScreen) {
  if (!serverUp(1600, 1200)) return;
  const std::string& d = display();
  ChildProcess demo;
  const std::string window = openWindow(demo, kDemo, {{"KOVA_VIDEO", "EGA"}});
  ASSERT_FALSE(window.empty());
  int status = 0;
  const std::string geometry =
      RunWithDisplay(d, "xdotool getwindowgeometry --shell " + window, &status);
  int width = 0, height = 0;
  std::sscanf(geometry.c_str() + geometry.find("WIDTH="), "WIDTH=%d", &width);
  std::sscanf(geometry.c_str() + geometry.find("HEIGHT="), "HEIGHT=%d", &height);
  ASSERT_EQ(width, 1280) << geometry;
  EXPECT_EQ(height, 960) << "350 rows of EGA's tall pixels take the height of 480";

  RunWithDisplay(d, "xdotool windowfocus --sync " + window + " 2>&1", &status);
  RunWithDisplay(d, "xdotool type --delay 20 'ega' && xdotool key Return", &status);
  std::string line;
  ASSERT_TRUE(demo.waitForLine("GRAPHICS", 15s, line)) << demo.output();
  EXPECT_EQ(line, "GRAPHICS 640x350");

  // Framebuffer row y covers the window rows from ceil(y x 960 / 350): the menu column's top
  // edge (row 42) two rows, its bottom edge (row 349) the last two, all the window's width
  // in whole pixels.
  auto firstRow = [](int y) { return (y * 960 + 349) / 350; };
  ASSERT_EQ(firstRow(42), 116);
  ASSERT_EQ(firstRow(43), 118);
  XwdImage image;
  const bool shown = waitForPicture(
      d, window,
      [&](const XwdImage& im) {
        return im.width == 1280 && im.height == 960 && im.at(100, 116) == rgbOf(15);
      },
      image);
  ASSERT_TRUE(shown) << "the EGA frame is not shown stretched";
  for (int row : {116, 117, 958, 959}) EXPECT_EQ(image.at(100, row), rgbOf(15)) << row;
  for (int row : {115, 118, 957}) EXPECT_EQ(image.at(100, row), rgbOf(0)) << row;
  // The drawing area's frame: a whole number of rows high and no grey between rows.
  EXPECT_EQ(image.at(220, 500), rgbOf(15)) << "the left side of the drawing area's frame";
  EXPECT_EQ(image.at(222, 500), rgbOf(0));

  // A click in the middle of framebuffer pixel (400, 200) is taken there.
  RunWithDisplay(d, "xdotool key --window " + window + " F1", &status);
  ASSERT_TRUE(demo.waitForLine("KEY", 15s, line)) << demo.output();
  RunWithDisplay(d, "xdotool key --window " + window + " Return", &status);
  ASSERT_TRUE(demo.waitForLine("LINE", 15s, line)) << demo.output();
  ASSERT_TRUE(clickUntil(demo, d, window, 2, 400, 200, "POINT", line, 350, 960)) << demo.output();
  testing::Screen reference("", true);
  reference.ui.view.AspectFit(0, 0, 10, 10);
  double wx = 0, wy = 0;
  reference.ui.view.ScreenToWorld(400 - reference.ui.view.left, 200 - reference.ui.view.top, wx,
                                  wy);
  char expected[96];
  std::snprintf(expected, sizeof expected, "POINT 32 %.4f %.4f", wx, wy);
  EXPECT_EQ(line, expected);
  quitDemo(demo);
}

// When the 5 seconds of the close warning run out, also while the program just waits, the
// title is the program's own again, and the next close only warns again.
TEST_F(Window, TheCloseWarningEndsWhenItsTimeRunsOut) {
  if (!serverUp(800, 600)) return;
  const std::string& d = display();
  ChildProcess demo;
  const std::string window = openWindow(demo, kDemo);
  ASSERT_FALSE(window.empty());
  const unsigned long id = std::stoul(window);
  ASSERT_TRUE(testing::SendCloseRequest(d, id));
  ASSERT_TRUE(waitForName(d, window, kCloseAgainTitle));
  const auto warned = std::chrono::steady_clock::now();
  EXPECT_TRUE(waitForName(d, window, "KOVA")) << "the title still warns";
  EXPECT_GE(std::chrono::steady_clock::now() - warned, 4s) << "the warning stood its time";
  EXPECT_TRUE(demo.running());
  ASSERT_TRUE(testing::SendCloseRequest(d, id));
  EXPECT_TRUE(waitForName(d, window, kCloseAgainTitle));
  EXPECT_TRUE(demo.running()) << "a close after the time-out only warns";
  ASSERT_TRUE(testing::SendCloseRequest(d, id));
  EXPECT_EQ(demo.waitExit(15s), 0) << demo.output();
}

// kovaop stores nothing, and its warning says so (kovaip warns only while its model has changed:
// tests/input/program/editor_window_test.cpp).
TEST_F(Window, KovaopWarnsInItsOwnWords) {
  if (!serverUp(800, 600)) return;
  const std::string& d = display();
  ChildProcess child;
  const std::string window =
      openWindow(child, std::string(KOVA_BINARY_DIR) + "/output/kovaop", {}, "");
  ASSERT_FALSE(window.empty());
  const unsigned long id = std::stoul(window);
  ASSERT_TRUE(testing::SendCloseRequest(d, id));
  EXPECT_TRUE(waitForName(d, window, "KOVA - close again to quit")) << windowName(d, window);
  ASSERT_TRUE(testing::SendCloseRequest(d, id));
  EXPECT_EQ(child.waitExit(15s), 0) << child.output();
}

TEST_F(Window, GraphicsStartFailsCleanlyWithoutADisplay) {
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

// The window's library, loaded at run time: the build's loads with every function; one that is
// not there, or that is not SDL2, is refused with the reason, which the graphics error shows.
TEST(SdlLibrary, LoadsTheBuildsLibraryAndNamesWhatIsWrongWithAnother) {
  std::string problem;
  const SdlLibrary* library = LoadSdlLibrary(problem);
  ASSERT_NE(library, nullptr) << problem;
  EXPECT_NE(library->WaitEventTimeout, nullptr);
  EXPECT_EQ(LoadSdlLibrary(problem), library);  // loaded once

  EXPECT_EQ(OpenSdlLibrary("libkova-nosuch-2.0.so.0", problem), nullptr);
  EXPECT_EQ(problem.rfind("libkova-nosuch-2.0.so.0: cannot open", 0), 0u) << problem;
  problem.clear();
  EXPECT_EQ(OpenSdlLibrary("libz.so.1", problem), nullptr);
  EXPECT_EQ(problem, "SDL2 has no SDL_GetError");
}

}  // namespace
}  // namespace kova
