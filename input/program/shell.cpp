// The shell of kovaip: start-up, graphics start and the main menu.
#include "input/program/shell.h"

#include "input/commands/display_options.h"
#include "input/commands/file_menu.h"
#include "input/commands/import_file.h"
#include "input/commands/view.h"
#include "input/program/menu_tree.h"
#include "input/screen/model_steps.h"
#include "input/screen/prompts.h"
#include "toolkit/interaction/answers.h"
#include "toolkit/interaction/cursor.h"
#include "toolkit/interaction/input_line.h"
#include "toolkit/interaction/menus.h"
#include "toolkit/interaction/program_start.h"

namespace kova::input {
namespace {

// A fatal start-up failure: the line on the console and the terminal, then exit code 1.
[[noreturn]] void failStart(InputState& state, const std::string& line) {
  ReportStartFailure(state.platform(), line);
  throw ProgramExit{1};
}

}  // namespace

void RegisterDrivers(InputState& state) {
  if (const auto failure = RegisterDrivers(state.platform())) failStart(state, *failure);
}

void ShowTitleScreen(InputState& state) {
  ShowTitleScreen(state.platform(), {{34, 8, "K O V A I P"},
                                     {24, 10, "Velmora"},
                                     {32, 12, "Input Processor"},
                                     {19, 16, "Version 1.0 - plane finite element model editor"},
                                     {22, 17, "KOVA finite element package"},
                                     {16, 18, "trusses, frames, plane and axisymmetric solids"},
                                     {30, 19, "written for KOVA"}});
}

void GraphicsStart(InputState& state) {
  // The layout, the drawing area with its aspect values, the colour table in colour mode and
  // the text settings.
  if (const auto failure = StartGraphics(state.ui, false)) failStart(state, *failure);
  MouseReset(state.ui);
  ClearModel(state.model);
  FitAutoscaleWindow(state);
}

void TitleCommand(InputState& state) {
  ModelStore& m = state.model;
  m.OldTitle = m.Title;
  const std::string answer = InputLine(state.ui, "ENTER A MODEL TITLE# ");
  m.Title = (kTitlePrefix + answer).substr(0, kMaxTitle);
  DrawTitle(state);
  RecordStep(state, "TITLE CHANGED");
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
    answer = InputLine(state.ui, WithChangedWarning(state, "OK TO CLEAR MEMORY (Y OR N)# "));
  }
  p.gotoxy(1, 2);
  p.consoleWrite(std::string(line.size(), ' ') + "\n");
  DrawScreenFrame(state);
  if (!IsYes(answer)) return;
  GraphicsStart(state);
  DrawScreenFrame(state);
  RecordReplacement(state, "MEMORY CLEARED");
}

bool ExitCommand(InputState& state) {
  if (!AskYesNo(state.ui, WithChangedWarning(state, "OK TO EXIT (Y OR N)# "))) return false;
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
  const EditorKeys keys(*state);
  try {
    RegisterDrivers(*state);
    ShowTitleScreen(*state);
    GraphicsStart(*state);
    DrawScreenFrame(*state);
    // A name on the command line is recalled as F1 RCL FN.MOD would, or with .ANA imported as
    // F4 IMP FN.ANA would; a file that cannot be taken gives its message and leaves the empty
    // model.
    if (!modelName.empty()) OpenNamedModel(*state, modelName);
    return MainMenu(*state);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}

}  // namespace kova::input
