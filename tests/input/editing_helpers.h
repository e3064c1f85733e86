// Helpers of the editing command tests: the messages a session showed, and the query texts.
#pragma once

#include <string>
#include <vector>

#include "tests/input/headless_session.h"
#include "tests/input/screen_points.h"

namespace kova::input::testing {

// The right button in the drawing area of a freshly started session: the user backs out of a
// detect step.
inline const std::string kBackOut = ClickOn(5, 5, StartView(), "right");

// The prompt-line texts other than the given prompts (the messages and refusals), in order.
inline std::vector<std::string> Messages(const Session& s,
                                         const std::vector<std::string>& prompts) {
  std::vector<std::string> out;
  for (const std::string& t : s.promptLine()) {
    bool prompt = false;
    for (const std::string& p : prompts) prompt = prompt || t == p;
    if (!prompt) out.push_back(t);
  }
  return out;
}

// The texts drawn in colour 15 at the query column x = 540, as (y, text), in order.
inline std::vector<std::pair<int, std::string>> QueryTexts(Session& s) {
  std::vector<std::pair<int, std::string>> out;
  for (const DrawnText& t : s.platform().texts) {
    if (t.x == 540 && t.colour == 15) out.push_back({t.y, t.text});
  }
  return out;
}

}  // namespace kova::input::testing
