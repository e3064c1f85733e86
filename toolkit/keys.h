// Keys as the programs read them: an ASCII code, or 0 and a scan code for an extended key.
#pragma once

#include <optional>
#include <string>

namespace kova {

struct KeyEvent {
  int ascii = 0;  // 0 for an extended key
  int scan = 0;   // the scan code readkey gives after the 0
  bool isScreenshotKey() const;
};

inline KeyEvent CharacterKey(char c) {
  return KeyEvent{static_cast<unsigned char>(c), 0};
}
inline KeyEvent ExtendedKey(int scan) {
  return KeyEvent{0, scan};
}

// A key by its script name, any case: Enter, Backspace, Tab, Escape (Esc), Space, F1 to F12, Up,
// Down, Left, Right, Home, End, PgUp, PgDn, Insert, Delete; a single printable character stands
// for itself.
std::optional<KeyEvent> KeyByName(const std::string& name);

}  // namespace kova
