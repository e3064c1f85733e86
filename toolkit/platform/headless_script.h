// The headless backend's script: one step a line, read once before the program starts.
#pragma once

#include <string>
#include <vector>

#include "toolkit/platform/keys.h"
#include "toolkit/platform/platform.h"

namespace kova {

// The longest `wait` a script may ask for: an hour of the program's clock.
inline constexpr long kLongestWaitMs = 3600L * 1000;

struct ScriptStep {
  enum class Kind { kKeys, kClick, kWait, kSnapshot, kClock };
  Kind kind = Kind::kKeys;
  int line = 0;                // line number in the script, for messages
  std::vector<KeyEvent> keys;  // kKeys: delivered together
  struct Click {
    int button = kMouseLeft;
    int x = 0, y = 0;  // framebuffer pixels
  };
  std::vector<Click> clicks;  // kClick: released together
  long milliseconds = 0;      // kWait
  std::string path;           // kSnapshot
  DateTime when;              // kClock
};

// Throws ScriptError naming the line for anything it does not understand.
std::vector<ScriptStep> ParseScript(const std::string& text);

}  // namespace kova
