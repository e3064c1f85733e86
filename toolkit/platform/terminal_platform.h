// The window backend's side without a window: where no display can be had, console dialogs run
// on the terminal, delays sleep and the clock is the machine's. The SDL2 window builds on it, and
// a build without SDL2 uses it alone.
#pragma once

#include <string>

#include "toolkit/platform/raster_platform.h"

namespace kova {

class TerminalPlatform : public RasterPlatform {
 public:
  // `noWindow` says why there is no window, for a build that never opens one; a backend that
  // opens windows overrides openDisplay, hasWindow and windowOpen.
  TerminalPlatform(bool ega, bool mouse, std::string noWindow = "");

  void delay(int milliseconds) override;
  DateTime now() const override { return LocalDateTime(); }
  long freeMemory() const override;

  // Without a display the text screen is seen nowhere, but a console dialog still works on the
  // terminal: what was written since the screen was last cleared is shown there when the program
  // reads a line, one line for each row it was written on. Texts that no question follows (a
  // title screen, the message a program reports on its way out, which it writes to the error
  // stream as well) stay unseen.
  void consoleWrite(const std::string& text) override;
  void gotoxy(int column, int row) override;
  void clrscr() override;
  void textmode(int mode) override;
  std::string consoleReadLine() override;

 protected:
  // Whether a window shows the screen, opening it when none has been tried yet; and whether one
  // is open now, without trying.
  virtual bool hasWindow() { return false; }
  virtual bool windowOpen() const { return false; }
  bool openDisplay(std::string& error) override;
  // Keys typed on the terminal, Enter as 13.
  void waitForInput() override;
  void emptyPoll(Poll /*source*/) override {}

 private:
  std::string noWindow_;
  std::string unseenConsole_;  // console text written without a display, not yet shown
};

}  // namespace kova
