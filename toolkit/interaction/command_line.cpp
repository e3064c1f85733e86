// The command line of the graphical programs: the common one, with the settings of the screen.
#include "toolkit/interaction/command_line.h"

namespace kova {

int HandleCommandLine(const CommandLine& command, const ProgramDescription& program,
                      std::ostream& out, std::ostream& errors) {
  std::string settings =
      "Settings in the environment:\n"
      "  KOVA_VIDEO=EGA    the 640 x 350 EGA screen instead of 640 x 480 VGA\n";
  if (program.mouse) {
    settings += "  KOVA_MOUSE=0      no mouse: points are picked with the keyboard cross-hair\n";
  }
  settings += "  KOVA_SCRIPT=FILE  run without a window, from the script FILE (see the README)\n";
  return AnswerCommandLine(
      command, {program.name, kGraphicalVersion, program.summary, program.nameHelp, settings, "", ""}, out,
      errors);
}

}  // namespace kova
