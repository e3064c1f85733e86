// The window backend's side without a window: console dialogs on the terminal.
#include "toolkit/platform/terminal_platform.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>
#include <utility>

namespace kova {

// Runs console dialogs over standard input and output while hasWindow() is false. Written text
// gathers in unseenConsole_, cursor moves break it into lines, and clearing the screen or changing
// the text mode drops it. consoleReadLine prints what is left before it blocks.
TerminalPlatform::TerminalPlatform(bool ega, bool mouse, std::string noWindow)
    : RasterPlatform(ega, mouse), noWindow_(std::move(noWindow)) {}

void TerminalPlatform::delay(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

long TerminalPlatform::freeMemory() const {
  const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  // sysconf returns -1 for a value it cannot give; that yields 0, not a negative size.
  return pages > 0 && size > 0 ? pages * size : 0;
}

void TerminalPlatform::consoleWrite(const std::string& text) {
  if (!hasWindow()) {
    unseenConsole_ += text;
    return;
  }
  RasterPlatform::consoleWrite(text);
}

void TerminalPlatform::gotoxy(int column, int row) {
  // Asks windowOpen(), as hasWindow() may open a window. After "Name", two moves in a row add just
  // one line break.
  if (!windowOpen() && !unseenConsole_.empty() && unseenConsole_.back() != '\n') {
    unseenConsole_ += '\n';
  }
  RasterPlatform::gotoxy(column, row);
}

void TerminalPlatform::clrscr() {
  unseenConsole_.clear();
  RasterPlatform::clrscr();
}

void TerminalPlatform::textmode(int mode) {
  unseenConsole_.clear();
  RasterPlatform::textmode(mode);
}

std::string TerminalPlatform::consoleReadLine() {
  if (hasWindow()) return RasterPlatform::consoleReadLine();
  std::cout << unseenConsole_ << std::flush;
  unseenConsole_.clear();
  std::string line;
  // At end of input no answer can come, so the program ends with status 1.
  if (!std::getline(std::cin, line)) std::exit(1);
  return line;
}

bool TerminalPlatform::openDisplay(std::string& error) {
  error = noWindow_;
  return false;
}

void TerminalPlatform::waitForInput() {
  const int c = std::cin.get();
  if (c == EOF) std::exit(1);
  pushKey(CharacterKey(c == '\n' ? '\r' : static_cast<char>(c)));
}

}  // namespace kova
