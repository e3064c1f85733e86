// Drivers, title screen and graphics start of the graphical programs.
#include "toolkit/interaction/program_start.h"

#include <iostream>

namespace kova {

// Stops at the first refusal, so the drivers listed after it are not registered: if EGA/VGA is
// refused, Herc is not tried.
std::optional<std::string> RegisterDrivers(Platform& platform) {
  const struct {
    int driver;
    const char* name;
  } drivers[] = {{kCga, "CGA"}, {kEga, "EGA/VGA"}, {kHercMono, "Herc"}};
  for (const auto& d : drivers) {
    if (platform.registerbgidriver(d.driver) < 0) {
      return std::string(d.name) + ": " + platform.grapherrormsg(platform.graphresult());
    }
  }
  return std::nullopt;
}

void ShowTitleScreen(Platform& platform, std::initializer_list<TitleLine> lines) {
  platform.clrscr();
  platform.textmode(3);
  for (const TitleLine& line : lines) {
    platform.gotoxy(line.column, line.row);
    platform.consoleWrite(line.text);
  }
  platform.delay(3000);
  platform.clrscr();
}

std::optional<std::string> StartGraphics(Ui& ui, bool outputVariant) {
  Platform& p = ui.platform;
  // Autodetection leaves the choice of driver to initgraph, so the mode given here is only a
  // starting value.
  int driver = kDetect;
  int mode = 0;
  p.initgraph(driver, mode, "");
  const int result = p.graphresult();
  if (result != kGrOk) return "Graphics error: " + p.grapherrormsg(result);
  // Runs only after a successful start, because it asks the platform for the screen size and
  // aspect ratio. On failure the layout, view and colours are not set up here.
  SetUpScreen(ui, outputVariant);
  return std::nullopt;
}

// The line comes without a line break; one is added for each output.
void ReportStartFailure(Platform& platform, const std::string& line) {
  platform.consoleWrite(line + "\n");
  std::cerr << line << "\n";
}

}  // namespace kova
