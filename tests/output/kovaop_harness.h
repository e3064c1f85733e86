// Running kovaop and its commands on the headless backend for the tests: scripted sessions,
// fixtures, and questions about the framebuffer and the text screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "output/output_state.h"

namespace kova::test {

std::string FixturePath(const std::string& name);  // tests/output/fixtures/<name>

struct Session {
  std::unique_ptr<Platform> platform;
  std::unique_ptr<OutputState> state;
  bool exhausted = false;  // the script ran out while the program waited
  int status = -1;         // the exit status when the program ended
  // Runs `body` on the session's state; a script that runs out ends it with exhausted set, so
  // that the screen can be examined as the waiting program shows it.
  void run(const std::function<void(OutputState&)>& body);
};

// A fresh platform and state; the script runs with throwOnExhausted.
Session NewSession(const std::string& script, bool ega = false);
// The whole program with `script`; exhausted or status set.
Session RunProgram(const std::string& script, bool ega = false);
// Graphics started, the fixture (e.g. "PLATE6") loaded and the plot screen drawn, as the
// program does it after the name dialog; `script` then feeds the commands the test runs.
Session OpenFixture(const std::string& fixture, const std::string& script, bool ega = false);

// Colour index of the absolute screen pixel.
int Pixel(const Platform& p, int x, int y);
// Absolute screen pixel of a world point in the drawing area.
void WorldPixel(const OutputState& s, double x, double y, int& px, int& py);
int WorldPixelColour(const OutputState& s, double x, double y);
// True when some pixel within `radius` of the world point has colour `colour`.
bool ColourNear(const OutputState& s, double x, double y, int colour, int radius = 1);
// Whether the 8 x 8 cells from (x, y) show exactly `text` in `colour` on black, as left-top
// justified text written there would (compared pixel by pixel with a rendering of it).
bool TextShown(const Platform& p, int x, int y, const std::string& text, int colour);
// The number of pixels of `colour` in the rectangle (absolute, inclusive).
int CountColour(const Platform& p, int left, int top, int right, int bottom, int colour);

// Whether the screen equals the committed picture tests/output/snapshots/<name> pixel for
// pixel. With KOVA_UPDATE_SNAPSHOTS=1 in the environment the picture is written instead (for a
// change that means to change it; look at it before committing).
::testing::AssertionResult MatchesSnapshot(const Platform& p, const std::string& name);

}  // namespace kova::test
