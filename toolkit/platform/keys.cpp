// The key names of the headless script, and the function keys with their modifiers.
#include "toolkit/platform/keys.h"

#include <array>
#include <cctype>
#include <utility>

#include "toolkit/platform/platform.h"

namespace kova {

// Turns key names and function key numbers into the ASCII and scan code pairs of KeyEvent.
// KeyByName tries a single character, the fixed names, Ctrl with a letter and finally F with a
// number, which it passes to FunctionKey without modifiers. Only plain F12 is the screenshot key,
// as F12 with a modifier has another scan code.
bool KeyEvent::isScreenshotKey() const {
  return ascii == 0 && scan == kKeyF12;
}

std::optional<KeyEvent> FunctionKey(int number, bool shift, bool ctrl, bool alt) {
  if (number >= 1 && number <= 10) {
    // With several modifiers held, Alt wins over Ctrl and Ctrl over Shift. Shift+F3 gives 84 + 3 -
    // 1 = 86.
    const int base = alt ? 104 : ctrl ? 94 : shift ? 84 : kKeyF1;
    return ExtendedKey(base + number - 1);
  }
  const bool plain = !(shift || ctrl || alt);
  if (number == 11) return ExtendedKey(plain ? kKeyF11 : 135);
  if (number == 12) return ExtendedKey(plain ? kKeyF12 : 136);
  return std::nullopt;
}

std::optional<KeyEvent> KeyByName(const std::string& name) {
  // Comes before the lowering, so A stays a capital and a lone f is the letter.
  if (name.size() == 1 && name[0] >= 32 && name[0] <= 126) return CharacterKey(name[0]);
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::array<std::pair<const char*, KeyEvent>, 17> kNamed{{
      {"enter", {13, 0}},
      {"return", {13, 0}},
      {"backspace", {8, 0}},
      {"tab", {9, 0}},
      {"escape", {27, 0}},
      {"esc", {27, 0}},
      {"space", {32, 0}},
      {"up", {0, kKeyUp}},
      {"down", {0, kKeyDown}},
      {"left", {0, kKeyLeft}},
      {"right", {0, kKeyRight}},
      {"home", {0, 71}},
      {"end", {0, 79}},
      {"pgup", {0, 73}},
      {"pgdn", {0, 81}},
      {"insert", {0, 82}},
      {"delete", {0, 83}},
  }};
  for (const auto& [n, key] : kNamed) {
    if (lower == n) return key;
  }
  // Ctrl and a letter: its control code, 1 for Ctrl+A to 26 for Ctrl+Z.
  if (lower.size() == 6 && lower.compare(0, 5, "ctrl+") == 0 && lower[5] >= 'a' &&
      lower[5] <= 'z') {
    return CharacterKey(static_cast<char>(lower[5] - 'a' + 1));
  }
  if (lower.size() >= 2 && lower[0] == 'f') {
    int number = 0;
    for (std::size_t k = 1; k < lower.size(); ++k) {
      // Stopping once the number exceeds 12 keeps a long run of digits from overflowing. f123
      // still reaches 123, which FunctionKey refuses, as it does 0.
      if (!std::isdigit(static_cast<unsigned char>(lower[k])) || number > 12) return std::nullopt;
      number = number * 10 + (lower[k] - '0');
    }
    return FunctionKey(number);
  }
  return std::nullopt;
}

}  // namespace kova
