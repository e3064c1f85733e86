// Reading the headless script (the format is described in the README).
#include "toolkit/platform/headless_script.h"

#include <cctype>
#include <sstream>

#include "common/printable_bytes.h"

namespace kova {
namespace {

// Turns the script text into a list of steps in one pass, in script order. Each line that is
// neither blank nor a comment becomes one ScriptStep, and its first word decides which fields are
// filled. The small readers check numbers, dates and times and report failure by returning false,
// which ParseScript turns into a message through fail. The first bad line throws, so a caller
// never gets a partial list.
std::string lowerCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

[[noreturn]] void fail(int line, const std::string& what) {
  throw ScriptError("script line " + std::to_string(line) + ": " + what);
}

bool readInt(const std::string& word, long& value) {
  // Nine characters, sign included, stay below the 32-bit limit (999999999 at most), so stol
  // cannot go out of range.
  if (word.empty() || word.size() > 9) return false;
  std::size_t k = word[0] == '-' ? 1 : 0;
  // A lone minus sign has no digits.
  if (k == word.size()) return false;
  for (std::size_t i = k; i < word.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
  }
  value = std::stol(word);
  return true;
}

// Reads `count` fields of digits separated by `separator` (2026-03-04, 9:05:06), each field at
// most `widths[i]` digits long, so that no value can overflow.
bool readFields(const std::string& word, char separator, const int* widths, int* values,
                int count) {
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      if (at >= word.size() || word[at] != separator) return false;
      ++at;
    }
    const std::size_t first = at;
    int value = 0;
    while (at < word.size() && std::isdigit(static_cast<unsigned char>(word[at]))) {
      // Tested before the digit is taken in: with a width of 4, the fifth digit of 20260 refuses
      // the word.
      if (at - first == static_cast<std::size_t>(widths[i])) return false;
      value = value * 10 + (word[at] - '0');
      ++at;
    }
    // An empty field, as in 9::06, is refused.
    if (at == first) return false;
    values[i] = value;
  }
  // Anything left after the last field, such as 9:05:06x, makes the word invalid.
  return at == word.size();
}

int daysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 is a leap year by the 400 rule, while 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month indexes the table, so it must already be known to lie in 1 to 12.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// A date and time that exist: years 1 to 9999 (four digits), a day the month has.
bool readClock(const std::vector<std::string>& args, DateTime& t) {
  if (args.size() != 2) return false;
  const int dateWidths[3] = {4, 2, 2}, timeWidths[3] = {2, 2, 2};
  int date[3], time[3];
  if (!readFields(args[0], '-', dateWidths, date, 3) ||
      !readFields(args[1], ':', timeWidths, time, 3)) {
    return false;
  }
  // Filled before the range checks, so t can hold an impossible date when the result is false.
  t = DateTime{date[0], date[1], date[2], time[0], time[1], time[2]};
  // The month is checked before daysInMonth uses it. The time fields need no lower bound because
  // readFields accepts digits only, never a sign.
  return t.year >= 1 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= daysInMonth(t.year, t.month) && t.hour <= 23 && t.minute <= 59 &&
         t.second <= 59;
}

}  // namespace

std::vector<ScriptStep> ParseScript(const std::string& text) {
  std::vector<ScriptStep> steps;
  std::istringstream in(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(in, raw)) {
    // Skipped lines count too, so messages give the position in the script as written.
    ++lineNumber;
    // getline leaves the carriage return of a CR LF line ending, which `type` would otherwise
    // refuse as unprintable.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // The command is the first word; the argument is the rest after one blank, kept verbatim
    // for `type` and `line` so that blanks can be typed.
    std::size_t start = 0;
    while (start < raw.size() && (raw[start] == ' ' || raw[start] == '\t')) ++start;
    // A # starts a comment only as the first word's first character; `type #1` types it.
    if (start == raw.size() || raw[start] == '#') continue;
    std::size_t end = start;
    while (end < raw.size() && raw[end] != ' ' && raw[end] != '\t') ++end;
    const std::string command = lowerCase(raw.substr(start, end - start));
    // Just one blank is dropped: with two blanks before the text, `type` sends a space first.
    const std::string rest = end < raw.size() ? raw.substr(end + 1) : "";
    std::istringstream words(rest);
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);

    // A new step is of kind kKeys, so the typing and key commands leave the kind alone.
    ScriptStep step;
    step.line = lineNumber;
    if (command == "type" || command == "line") {
      for (char c : rest) {
        if (c < 32 || c > 126) fail(lineNumber, "only printable characters can be typed");
        step.keys.push_back(CharacterKey(c));
      }
      // 13 is Enter. A `line` without text is therefore valid and presses Enter alone.
      if (command == "line") step.keys.push_back(KeyEvent{13, 0});
      if (step.keys.empty()) fail(lineNumber, "type needs some text");
    } else if (command == "key" || command == "keys") {
      if (args.empty()) fail(lineNumber, "key needs at least one key name");
      for (const auto& name : args) {
        const auto key = KeyByName(name);
        if (!key) fail(lineNumber, "unknown key \"" + PrintableBytes(name) + "\"");
        step.keys.push_back(*key);
      }
    } else if (command == "click") {
      step.kind = ScriptStep::Kind::kClick;
      // Several clicks may share a line as triples, and they then belong to the same step.
      if (args.empty() || args.size() % 3 != 0) {
        fail(lineNumber, "click needs a button (left or right) and x y in pixels");
      }
      for (std::size_t k = 0; k < args.size(); k += 3) {
        long x = 0, y = 0;
        const std::string button = lowerCase(args[k]);
        if (button != "left" && button != "right") fail(lineNumber, "the button is left or right");
        if (!readInt(args[k + 1], x) || !readInt(args[k + 2], y)) {
          fail(lineNumber, "click needs x y in pixels after the button");
        }
        step.clicks.push_back({button == "left" ? kMouseLeft : kMouseRight, static_cast<int>(x),
                               static_cast<int>(y)});
      }
    } else if (command == "wait") {
      step.kind = ScriptStep::Kind::kWait;
      // The count is tested first, so args[0] is read only when it exists. A wait of 0 is
      // accepted.
      if (args.size() != 1 || !readInt(args[0], step.milliseconds) || step.milliseconds < 0) {
        fail(lineNumber, "wait needs a number of milliseconds");
      }
      // An animation plays every frame of a wait: an hour of program time is the most a
      // script may ask for, so that no wait runs for hours of real time.
      if (step.milliseconds > kLongestWaitMs) {
        fail(lineNumber, "wait is at most " + std::to_string(kLongestWaitMs) +
                             " milliseconds (an hour)");
      }
    } else if (command == "snapshot") {
      step.kind = ScriptStep::Kind::kSnapshot;
      // Arguments are split at blanks, so a file name containing one counts as two and is refused.
      if (args.size() != 1) fail(lineNumber, "snapshot needs one file name");
      step.path = args[0];
    } else if (command == "clock") {
      step.kind = ScriptStep::Kind::kClock;
      if (!readClock(args, step.when)) {
        fail(lineNumber, "clock needs a date and time that exist, YYYY-MM-DD HH:MM:SS");
      }
    } else {
      fail(lineNumber, "unknown command \"" + PrintableBytes(command) + "\"");
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

}  // namespace kova
