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

// A function key as a window's keyboard gives it: F1 to F10 plain, with Shift, with Ctrl and
// with Alt each have scan codes of their own (from 59, 84, 94 and 104 up); F11 and F12 one
// plain (133, 134) and one with any of them (135, 136). Nothing past F12.
std::optional<KeyEvent> FunctionKey(int number, bool shift = false, bool ctrl = false,
                                    bool alt = false);

// A key by its script name, any case: Enter, Backspace, Tab, Escape (Esc), Space, F1 to F12, Up,
// Down, Left, Right, Home, End, PgUp, PgDn, Insert, Delete, and Ctrl+ with a letter (Ctrl+Z
// gives 26, as the windows give it); a single printable character stands for itself.
// The window backends give the keys that they read by their place on the keyboard (arrows,
// editing keys, Enter, Backspace, Tab, Escape) by these names too.
std::optional<KeyEvent> KeyByName(const std::string& name);

}  // namespace kova
