// One editing path in the real window: kovaip on the SDL backend under a private Xvfb, keys
// typed and nodes, elements and edges picked with real mouse clicks through xdotool. It must end
// in the same NAME.MOD and NAME.ANA as the same steps on the headless backend. Skipped only when
// Xvfb, xdotool or xwd are not installed.
//
// Every step waits for what it needs to see in the window (the menu, a prompt, the pick marker,
// a message) rather than for a fixed time: keys may be typed ahead, but a click made before the
// program asks for it is rightly discarded, and a message discards the keys typed before it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "input/program/shell.h"
#include "input/screen/model_steps.h"
#include "tests/input/headless_session.h"
#include "tests/input/strip_by_keys.h"
#include "tests/toolkit/x_session.h"
#include "toolkit/font/font.h"
#include "toolkit/platform/palette.h"

namespace kova::input {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using kova::testing::ChildProcess;
using kova::testing::RunWithDisplay;
using kova::testing::XServer;
using kova::testing::XwdImage;
using testing::EditStep;
using testing::Session;

// A palette colour as the X image holds it, 0xRRGGBB.
std::uint32_t rgbOf(int colour) {
  const Rgb& c = kPalette[static_cast<std::size_t>(colour)];
  return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class EditorWindow {
 public:
  EditorWindow(const std::string& display, ChildProcess& program)
      : display_(display), program_(program) {}

  bool open() {
    int status = 0;
    for (int attempt = 0; attempt < 300 && window_.empty(); ++attempt) {
      const std::string found =
          RunWithDisplay(display_, "xdotool search --onlyvisible --name '^KOVA$'", &status);
      if (status == 0) window_ = found.substr(0, found.find('\n'));
      if (window_.empty()) std::this_thread::sleep_for(100ms);
    }
    if (window_.empty()) return false;
    const std::string geometry =
        RunWithDisplay(display_, "xdotool getwindowgeometry --shell " + window_, &status);
    int width = 0;
    std::sscanf(geometry.c_str() + geometry.find("WIDTH="), "WIDTH=%d", &width);
    scale_ = width / 640;
    RunWithDisplay(display_, "xdotool windowfocus --sync " + window_ + " 2>&1", &status);
    return scale_ >= 1;
  }

  // Waits until `shows` holds for a screenshot of the window.
  template <class Check>
  bool waitFor(Check shows, std::chrono::milliseconds timeout = 20s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
      XwdImage image;
      if (screenshot(image) && shows(image)) return true;
      std::this_thread::sleep_for(30ms);
    } while (std::chrono::steady_clock::now() < end && program_.running());
    return false;
  }

  // Every set pixel of the text's glyphs, top left corner at framebuffer pixel (x, y).
  bool text(const XwdImage& image, int x, int y, const std::string& text, int colour) const {
    if (image.width < 640 * scale_ || image.height < 480 * scale_) return false;
    for (std::size_t c = 0; c < text.size(); ++c) {
      const auto& glyph = Glyph(text[c]);
      for (int row = 0; row < kGlyphSize; ++row) {
        for (int col = 0; col < kGlyphSize; ++col) {
          if (!((glyph[static_cast<std::size_t>(row)] >> (7 - col)) & 1)) continue;
          const int px = x + static_cast<int>(c) * kGlyphSize + col;
          if (px >= 640) return true;  // the rest lies beyond the screen's right edge
          if (image.at(px * scale_, (y + row) * scale_) != rgbOf(colour)) return false;
        }
      }
    }
    return true;
  }
  int count(const XwdImage& image, int left, int top, int right, int bottom, int colour) const {
    if (image.width < 640 * scale_ || image.height < 480 * scale_) return 0;
    int n = 0;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) n += image.at(x * scale_, y * scale_) == rgbOf(colour);
    }
    return n;
  }
  const std::string& id() const { return window_; }
  std::string title() const {
    int status = 0;
    std::string name = RunWithDisplay(display_, "xdotool getwindowname " + window_, &status);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    return name;
  }
  bool waitForTitle(const std::string& wanted) const {
    for (int attempt = 0; attempt < 200; ++attempt) {
      if (title() == wanted) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  // A menu is shown: its first label, in cyan, in the menu column.
  bool menu(const XwdImage& image) const { return count(image, 1, 70, 104, 77, 11) > 20; }

  void key(const std::string& name) {
    int status = 0;
    RunWithDisplay(display_, "xdotool key --window " + window_ + " " + name, &status);
  }
  void typeLine(const std::string& text) {
    int status = 0;
    if (!text.empty())
      RunWithDisplay(display_, "xdotool type --delay 15 -- '" + text + "'", &status);
    key("Return");
  }
  void click(int x, int y, int button) {
    int status = 0;
    RunWithDisplay(display_,
                   "xdotool mousemove --window " + window_ + " " +
                       std::to_string(x * scale_ + scale_ / 2) + " " +
                       std::to_string(y * scale_ + scale_ / 2) + " click " + std::to_string(button),
                   &status);
  }

  // One step of the editing path; false when the window never showed what the step waits for.
  bool run(const EditStep& step, std::string& failure) {
    const WorldView view = testing::StartView();
    switch (step.kind) {
      case EditStep::Kind::kKey:
        key(step.text == "space" ? "space" : "F" + step.text.substr(1));
        return true;
      case EditStep::Kind::kLine:
        typeLine(step.text);
        return true;
      case EditStep::Kind::kPick: {
        // The prompt first, then clicks until the pick marker is drawn at the reference position.
        if (!waitFor([&](const XwdImage& im) { return text(im, 0, 40, "DETECT", 12); })) {
          failure = "no DETECT prompt";
          return false;
        }
        const auto [px, py] = testing::ScreenPixel(view, step.x, step.y);
        const auto marked = [&](const XwdImage& im) {
          return count(im, px - 5, py - 5, px + 4, py + 4, 15) >= 4;
        };
        for (int attempt = 0; attempt < 5; ++attempt) {
          click(px, py, 1);
          if (waitFor(marked, 4s)) return true;
        }
        failure = "no pick marker at " + std::to_string(px) + ", " + std::to_string(py);
        return false;
      }
      case EditStep::Kind::kFinish: {
        const auto [px, py] = testing::ScreenPixel(view, 5, 5);
        for (int attempt = 0; attempt < 5; ++attempt) {
          click(px, py, 3);
          if (waitFor([&](const XwdImage& im) { return menu(im); }, 4s)) return true;
        }
        failure = "no menu after the right button";
        return false;
      }
      case EditStep::Kind::kMessage:
        if (!waitFor([&](const XwdImage& im) { return text(im, 0, 40, step.text, 12); })) {
          failure = "no message " + step.text;
          return false;
        }
        key("space");
        return true;
    }
    return false;
  }

 private:
  bool screenshot(XwdImage& image) {
    const std::string file = "editor_window_" + std::to_string(getpid()) + ".xwd";
    int status = 0;
    RunWithDisplay(display_, "xwd -silent -id " + window_ + " -out " + file, &status);
    const bool ok = status == 0 && kova::testing::ReadXwd(file, image);
    std::remove(file.c_str());
    return ok;
  }

  std::string display_;
  ChildProcess& program_;
  std::string window_;
  int scale_ = 1;
};

TEST(EditorWindow, PickingWithRealClicksGivesTheHeadlessFiles) {
  for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
    if (kova::testing::FindProgram(tool).empty()) GTEST_SKIP() << tool << " is not installed";
  }
  const fs::path folder = "editor_window";  // relative: the messages naming it fit the screen
  fs::remove_all(folder);
  fs::create_directories(folder / "window");
  fs::create_directories(folder / "headless");

  // The headless run of the steps.
  {
    const std::string name = (folder / "headless" / "strip").string();
    Session s(testing::HeadlessScript(testing::StripSteps(name)));
    int code = -1;
    ASSERT_TRUE(s.run([&](InputState& st) { code = MainMenu(st); }));
    ASSERT_EQ(code, 0);
  }

  XServer x;
  ASSERT_TRUE(x.start(1280, 1024)) << "Xvfb did not start";
  ChildProcess program;
  ASSERT_TRUE(program.start({KOVAIP_PROGRAM}, {{"DISPLAY", x.display()},
                                               {"KOVA_SCRIPT", ""},
                                               {"KOVA_VIDEO", ""},
                                               {"KOVA_MOUSE", ""},
                                               {"SDL_VIDEODRIVER", ""},
                                               {"WAYLAND_DISPLAY", ""}}));
  EditorWindow window(x.display(), program);
  ASSERT_TRUE(window.open()) << program.output();
  ASSERT_TRUE(window.waitFor([&](const XwdImage& im) { return window.menu(im); }))
      << "no main menu: " << program.output();
  const auto steps = testing::StripSteps((folder / "window" / "strip").string());
  for (std::size_t k = 0; k < steps.size(); ++k) {
    std::string failure;
    ASSERT_TRUE(window.run(steps[k], failure)) << "step " << k << ": " << failure << "\n"
                                               << program.output();
  }
  EXPECT_EQ(program.waitExit(30s), 0) << program.output();

  for (const char* file : {"STRIP.MOD", "STRIP.ANA"}) {
    SCOPED_TRACE(file);
    const std::string made = readFile(folder / "window" / file);
    EXPECT_FALSE(made.empty());
    EXPECT_EQ(made, readFile(folder / "headless" / file));
  }
}

// The close button: an unchanged model closes at the first click, also when a change was undone
// with a real Ctrl+Z; a changed one warns in the title and closes at the second click.
TEST(EditorWindow, TheCloseButtonWarnsOnlyWhileTheModelHasChanged) {
  for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
    if (kova::testing::FindProgram(tool).empty()) GTEST_SKIP() << tool << " is not installed";
  }
  XServer x;
  ASSERT_TRUE(x.start(1280, 1024)) << "Xvfb did not start";
  const struct {
    const char* name;
    bool changeTitle, undo;
  } cases[] = {
      {"unchanged", false, false}, {"changed", true, false}, {"changed, then undone", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChildProcess program;
    ASSERT_TRUE(program.start({KOVAIP_PROGRAM}, {{"DISPLAY", x.display()},
                                                 {"KOVA_SCRIPT", ""},
                                                 {"KOVA_VIDEO", ""},
                                                 {"KOVA_MOUSE", ""},
                                                 {"SDL_VIDEODRIVER", ""},
                                                 {"WAYLAND_DISPLAY", ""}}));
    EditorWindow window(x.display(), program);
    ASSERT_TRUE(window.open()) << program.output();
    const auto menu = [&](const XwdImage& im) { return window.menu(im); };
    ASSERT_TRUE(window.waitFor(menu)) << "no main menu: " << program.output();
    if (c.changeTitle) {
      window.key("F4");
      ASSERT_TRUE(window.waitFor(
          [&](const XwdImage& im) { return window.text(im, 0, 40, "ENTER A MODEL TITLE# ", 12); }));
      window.typeLine("CHANGED");
      ASSERT_TRUE(window.waitFor(menu));
    }
    if (c.undo) {
      window.key("ctrl+z");
      ASSERT_TRUE(window.waitFor([&](const XwdImage& im) {
        return window.text(im, 0, 40, "UNDONE: TITLE CHANGED", 12);
      })) << program.output();
    }
    const unsigned long id = std::stoul(window.id());
    ASSERT_TRUE(kova::testing::SendCloseRequest(x.display(), id));
    if (c.changeTitle && !c.undo) {
      EXPECT_TRUE(window.waitForTitle(kChangedCloseWarning)) << window.title();
      EXPECT_TRUE(program.running());
      ASSERT_TRUE(kova::testing::SendCloseRequest(x.display(), id));
    }
    EXPECT_EQ(program.waitExit(15s), 0) << program.output();
  }
}

}  // namespace
}  // namespace kova::input
