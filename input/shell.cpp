// The shell of kovaip: start-up, graphics start, screen frame, status box and the main menu.
#include "input/shell.h"

#include <iostream>

#include "common/fixed_format.h"
#include "input/display_options.h"
#include "input/file_menu.h"
#include "input/menu_tree.h"
#include "input/prompts.h"
#include "input/view.h"
#include "toolkit/answers.h"
#include "toolkit/cursor.h"
#include "toolkit/input_line.h"
#include "toolkit/menus.h"
#include "toolkit/screen_text.h"

namespace kova::input {
namespace {

const char* const kTypeNames[] = {"UNDEFINED",  "TRUSS",      "BEAM",
                                  "PLN STRESS", "PLN STRAIN", "AXISYMMETR"};

// A fatal start-up failure: the console line, also on the terminal, then exit code 1.
[[noreturn]] void failStart(InputState& state, const std::string& line) {
  state.platform().consoleWrite(line + "\n");
  std::cerr << line << "\n";
  throw ProgramExit{1};
}

}  // namespace

void RegisterDrivers(InputState& state) {
  const struct {
    int driver;
    const char* name;
  } drivers[] = {{kCga, "CGA"}, {kEga, "EGA/VGA"}, {kHercMono, "Herc"}};
  Platform& p = state.platform();
  for (const auto& d : drivers) {
    if (p.registerbgidriver(d.driver) < 0) {
      failStart(state, std::string(d.name) + ": " + p.grapherrormsg(p.graphresult()));
    }
  }
}

void ShowTitleScreen(InputState& state) {
  Platform& p = state.platform();
  p.clrscr();
  p.textmode(3);
  const struct {
    int row, column;
    const char* text;
  } lines[] = {{8, 34, "K O V A I P"},
               {10, 24, "Velmora"},
               {12, 32, "Input Processor"},
               {16, 19, "Version 1.0 - plane finite element model editor"},
               {17, 22, "KOVA finite element package"},
               {18, 16, "trusses, frames, plane and axisymmetric solids"},
               {19, 30, "written for KOVA"}};
  for (const auto& l : lines) {
    p.gotoxy(l.column, l.row);
    p.consoleWrite(l.text);
  }
  p.delay(3000);
  p.clrscr();
}

void GraphicsStart(InputState& state) {
  Platform& p = state.platform();
  int driver = kDetect;
  int mode = 0;
  p.initgraph(driver, mode, "");
  const int result = p.graphresult();
  if (result != kGrOk) failStart(state, "Graphics error: " + p.grapherrormsg(result));
  MouseReset(state.ui);
  // The layout, the drawing area with its aspect values, and the colour table in colour mode.
  SetUpScreen(state.ui, false);
  p.settextstyle(0, kHorizDir, 1);
  p.settextjustify(kLeftText, kTopText);
  ClearModel(state.model);
  FitAutoscaleWindow(state);
}

void DrawTitle(InputState& state) {
  Platform& p = state.platform();
  const int y = state.ui.layout.titleY;
  state.colour(kBackground);
  p.outtextxy(0, y, state.model.OldTitle);
  state.colour(kTextColour);
  p.outtextxy(0, y, state.model.Title);
  state.model.OldTitle = state.model.Title;
}

void DrawScreenFrame(InputState& state) {
  Platform& p = state.platform();
  const Layout& l = state.ui.layout;
  state.colour(kTextColour);
  p.rectangle(l.menuFrameLeft, l.menuFrameTop, l.menuFrameRight, l.menuFrameBottom);
  p.rectangle(l.drawFrameLeft, l.drawFrameTop, l.drawFrameRight, l.drawFrameBottom);
  p.rectangle(l.statusFrameLeft, l.statusFrameTop, l.statusFrameRight, l.statusFrameBottom);
  p.rectangle(l.lowerFrameLeft, l.lowerFrameTop, l.lowerFrameRight, l.lowerFrameBottom);
  DrawTitle(state);
  state.colour(kTextColour);
  p.outtextxy(0, l.headerY, "INPUT PROCESSOR");
  p.outtextxy(l.headerNameX, l.headerY, "VELMORA");
  p.outtextxy(l.headerDateX, l.headerY, HeaderDateTime(p.now()));
}

std::array<std::string, kStatusLines> StatusTexts(const ModelStore& m) {
  const int type = m.ElementType >= 0 && m.ElementType <= kMaxElementType ? m.ElementType : 0;
  return {kTypeNames[type],
          "ELEMENT ",
          "# NODES " + FormatInteger(m.MaxNode, 3),
          "# ELEMS " + FormatInteger(m.ElementCount, 3),
          "# MATLS " + FormatInteger(m.MaterialCount, 3),
          "CUR MATL " + FormatInteger(m.CurrentMaterial, 2)};
}

void EraseStatusTexts(InputState& state, const std::array<std::string, kStatusLines>& texts) {
  const Layout& l = state.ui.layout;
  state.colour(kBackground);
  for (int k = 0; k < kStatusLines; ++k) {
    state.platform().outtextxy(l.statusX, l.statusY + k * l.lineStep,
                               texts[static_cast<std::size_t>(k)]);
  }
}

void UpdateStatus(InputState& state) {
  const Layout& l = state.ui.layout;
  EraseStatusTexts(state, state.model.StatusText);
  state.model.StatusText = StatusTexts(state.model);
  state.colour(kMenuColour);
  for (int k = 0; k < kStatusLines; ++k) {
    state.platform().outtextxy(l.statusX, l.statusY + k * l.lineStep,
                               state.model.StatusText[static_cast<std::size_t>(k)]);
  }
  state.colour(kTextColour);
}

void TitleCommand(InputState& state) {
  ModelStore& m = state.model;
  m.OldTitle = m.Title;
  const std::string answer = InputLine(state.ui, "ENTER A MODEL TITLE# ");
  m.Title = (kTitlePrefix + answer).substr(0, kMaxTitle);
  DrawTitle(state);
}

void ClearMemory(InputState& state) {
  Platform& p = state.platform();
  // The free-memory line goes to the text row below the header, which holds nothing on the
  // 640 x 480 screen, and always to the same place; it is erased after the answer and the
  // header and title line are drawn again (on 640 x 350 the title line starts in that row).
  const std::string line = std::to_string(p.freeMemory()) + " bytes memory avail";
  std::string answer;
  while (answer.empty()) {
    p.gotoxy(1, 2);
    p.consoleWrite(line + "\n");
    answer = InputLine(state.ui, "OK TO CLEAR MEMORY (Y OR N)# ");
  }
  p.gotoxy(1, 2);
  p.consoleWrite(std::string(line.size(), ' ') + "\n");
  DrawScreenFrame(state);
  if (!IsYes(answer)) return;
  GraphicsStart(state);
  DrawScreenFrame(state);
}

bool ExitCommand(InputState& state) {
  if (!AskYesNo(state.ui, "OK TO EXIT (Y OR N)# ")) return false;
  state.platform().closegraph();
  state.platform().textmode(3);
  return true;
}

const InputMenu kMainMenu{9,
                          {{1, "F1 FILES     ", FileMenu},
                           {2, "F2 MODEL DATA", ModelDataMenu},
                           {3, "F3 2D AUTOMSH", AutomeshMenu},
                           {4, "F4 TITLE     ", TitleCommand},
                           {6, "F6 CLEAR MEM ", ClearMemory},
                           {7, "F7 EXIT      "},
                           {8, "F8 VIEW OPTS ", ViewOptionsMenu},
                           {9, "F9 DSPLY OPTS", DisplayOptionsMenu}}};

int MainMenu(InputState& state) {
  for (;;) {
    const std::uint16_t key = kMainMenu.select(state.ui);
    if (key == 7) {
      if (ExitCommand(state)) return 0;
    } else if (const InputCommand run = kMainMenu.command(key)) {
      run(state);
    }
  }
}

int RunInputProgram(Platform& platform, const std::string& modelName) {
  // The state holds the model tables; keep it off the stack.
  auto state = std::make_unique<InputState>(platform);
  try {
    RegisterDrivers(*state);
    ShowTitleScreen(*state);
    GraphicsStart(*state);
    DrawScreenFrame(*state);
    // A name on the command line is recalled as F1 RCL FN.MOD would; a file that cannot be
    // recalled gives its message and leaves the empty model.
    if (!modelName.empty()) RecallModel(*state, modelName);
    return MainMenu(*state);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}

}  // namespace kova::input
