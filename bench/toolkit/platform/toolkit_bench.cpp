// Benchmark of the platform layer: a model-sized redraw and a cross-hair move in the
// framebuffer (median per operation), and the CPU share of kovademo idle in a real window
// (under a private Xvfb) at its text-screen question, its menu, its blinking input line and its
// mouse pointer.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "tests/toolkit/x_session.h"
#include "toolkit/interaction/cursor.h"
#include "toolkit/interaction/ui.h"

namespace {

using namespace kova;
using Clock = std::chrono::steady_clock;
using kova::bench::Median;

struct Segment {
  int x1, y1, x2, y2;
};

// Draws into a headless framebuffer, so no window system takes part in these times. The cross-hair
// part runs on the picture left by the last redraw.
void benchmarkFramebuffer() {
  auto platform = CreateHeadlessPlatform(HeadlessOptions{});
  Platform& p = *platform;
  Ui ui(p);
  int driver = kDetect, mode = 0;
  p.initgraph(driver, mode, "");
  SetUpScreen(ui, false);
  const WorldView& v = ui.view;
  const int w = v.right - v.left, h = v.bottom - v.top;

  // A model-sized picture: 2000 element edges of up to 60 pixels and 500 centred labels.
  std::mt19937 random(1);
  // The bounds are inclusive, and the fixed seed above gives the same picture each time the same
  // standard library is used.
  std::uniform_int_distribution<int> px(0, w), py(0, h), step(-60, 60);
  std::vector<Segment> segments(2000);
  for (auto& s : segments) {
    s.x1 = px(random), s.y1 = py(random);
    // Clamping keeps the second end inside the viewport, so edges near the border can be shorter
    // than the drawn step.
    s.x2 = std::clamp(s.x1 + step(random), 0, w), s.y2 = std::clamp(s.y1 + step(random), 0, h);
  }
  std::vector<std::pair<int, int>> labels(500);
  for (auto& l : labels) l = {px(random), py(random)};

  // Points are given relative to the viewport's corner, which is why the random coordinates start
  // at 0 and not at v.left and v.top.
  p.setviewport(v.left, v.top, v.right, v.bottom, true);
  std::vector<double> redraw;
  long pixels = 0;
  // An odd number of runs gives the median a true middle value.
  for (int run = 0; run < 301; ++run) {
    const auto start = Clock::now();
    p.clearviewport();
    p.setcolor(14);
    for (const auto& s : segments) p.line(s.x1, s.y1, s.x2, s.y2);
    p.setcolor(12);
    p.settextjustify(kCenterText, kCenterText);
    for (std::size_t k = 0; k < labels.size(); ++k) {
      p.outtextxy(labels[k].first, labels[k].second, std::to_string(k + 1));
    }
    // Puts the justification back inside the timed part, and so leaves left/top text in force for
    // what follows the loop.
    p.settextjustify(kLeftText, kTopText);
    redraw.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    // Counted once, after the first time has been taken, so the scan is not in any measurement. It
    // covers the whole framebuffer, not only the viewport.
    if (run == 0) {
      for (auto c : p.framebuffer()) pixels += c != 0;
    }
  }
  std::printf("full redraw (clear, 2000 lines, 500 labels; %ld pixels lit): median %.1f us\n",
              pixels, Median(redraw));

  // Cross-hair moves over that picture: restore the block, save the next one, draw.
  PlaceCrossHair(ui, w / 2, h / 2);
  std::vector<double> moves;
  for (int run = 0; run < 20001; ++run) {
    // Twenty moves to the right, then twenty back: the cross-hair travels 200 pixels from the
    // centre and returns, so it does not drift however many runs are made.
    const int dx = (run / 20) % 2 == 0 ? 10 : -10;
    const auto start = Clock::now();
    MoveCrossHair(ui, dx, 0);
    moves.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::printf("cross-hair move: median %.2f us\n", Median(moves));
}

// CPU seconds (user + system) used so far by a process.
double cpuSeconds(pid_t pid) {
  // The result is -1 when the text holds no closing parenthesis, as when the process is gone and
  // the file cannot be read.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The second field is the command name in parentheses, which may itself hold blanks or
  // parentheses; only the last ')' surely ends it.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  // Skips the parenthesis and the blank after it, so the first word read is field 3 of the line.
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  // Fields 14 and 15 are the user and system times in clock ticks; the words before them are read
  // only to be passed over.
  for (int k = 3; k <= 15 && rest >> field; ++k) {
    if (k == 14) utime = std::stod(field);
    if (k == 15) stime = std::stod(field);
  }
  // Ticks to seconds: at 100 ticks a second, 150 ticks are 1.5 s.
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The share is the growth in CPU time over the wall time: 0.02 s in 4 s is 0.5 %. At 100 ticks a
// second one tick in 4 s is already 0.25 %, so shorter waits give coarser figures.
void measureIdle(pid_t pid, const std::string& where, double seconds) {
  const double cpu0 = cpuSeconds(pid);
  const auto wall0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double cpu1 = cpuSeconds(pid);
  // Measured rather than taken from `seconds`, since a sleep may last longer than asked.
  const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
  std::printf("idle %-34s %.2f %% of one core (%.3f s CPU in %.1f s)\n", where.c_str(),
              100.0 * (cpu1 - cpu0) / wall, cpu1 - cpu0, wall);
}

// kovademo idle at each of its waits, on the VGA screen or (stretched in the window) on EGA's.
void benchmarkIdleWindow(const std::string& demo, const std::string& video) {
  // Without these tools the window part is skipped with a message, not counted as a failure.
  for (const char* tool : {"Xvfb", "xdotool"}) {
    if (testing::FindProgram(tool).empty()) {
      std::printf("idle window: skipped (%s is not installed)\n", tool);
      return;
    }
  }
  testing::XServer x;
  if (!x.start(1280, 1024)) {
    std::printf("idle window: skipped (Xvfb did not start)\n");
    return;
  }
  // Declared after the X server, so on every return the child object is destroyed before the
  // server it draws on.
  testing::ChildProcess child;
  child.start({demo}, {{"DISPLAY", x.display()}, {"KOVA_SCRIPT", ""}, {"KOVA_VIDEO", video}});
  const std::string screen = video.empty() ? "" : " (" + video + ")";
  std::string line;
  if (!child.waitForLine("READY", std::chrono::seconds(20), line)) {
    std::printf("idle window: kovademo did not start\n%s", child.output().c_str());
    return;
  }
  const std::string& d = x.display();
  int status = 0;
  std::string window =
      testing::RunWithDisplay(d, "xdotool search --sync --onlyvisible --name '^KOVA$'", &status);
  // The search prints one window id per line; only the first is kept, as the id is pasted into
  // later commands.
  window = window.substr(0, window.find('\n'));
  // The typed keys go to the window that has the focus, so this must come before the first of
  // them.
  testing::RunWithDisplay(d, "xdotool windowfocus --sync " + window, &status);
  // Lets the work of starting up and taking the focus die down before the idle time is measured.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  measureIdle(child.pid(), "at the text-screen question" + screen + ":", 4);
  // Answers the text-screen question. From here on each input ends the wait just measured and
  // brings the program to the next one, and the line it prints tells that it has arrived; the
  // steps cannot be reordered.
  testing::RunWithDisplay(d, "xdotool type bench && xdotool key Return", &status);
  child.waitForLine("GRAPHICS", std::chrono::seconds(10), line);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  measureIdle(child.pid(), "at the menu" + screen + ":", 4);
  testing::RunWithDisplay(d, "xdotool key F1", &status);
  child.waitForLine("KEY", std::chrono::seconds(10), line);
  measureIdle(child.pid(), "at the blinking input line" + screen + ":", 4);
  testing::RunWithDisplay(d, "xdotool key Return", &status);
  child.waitForLine("LINE", std::chrono::seconds(10), line);
  measureIdle(child.pid(), "pointing with the mouse" + screen + ":", 4);
  // Button 3 inside the window ends the pointing; the q after it ends the program.
  testing::RunWithDisplay(d, "xdotool mousemove --window " + window + " 500 500 click 3", &status);
  child.waitForLine("POINT", std::chrono::seconds(10), line);
  testing::RunWithDisplay(d, "xdotool key q", &status);
  child.waitExit(std::chrono::seconds(10));
}

}  // namespace

int main(int argc, char** argv) {
  benchmarkFramebuffer();
  // The first argument replaces the path of the demo in the build folder.
  const std::string demo = argc > 1 ? argv[1] : std::string(KOVA_BINARY_DIR) + "/toolkit/kovademo";
  benchmarkIdleWindow(demo, "");
  benchmarkIdleWindow(demo, "EGA");
  return 0;
}
