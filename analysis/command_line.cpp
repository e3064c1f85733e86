// kova's command line: a model name to analyse without asking, --help and --version.
#include "analysis/command_line.h"

#include <ostream>

#include "analysis/driver.h"
#include "common/command_line.h"

namespace kova {

int RunKovaCommandLine(const std::vector<std::string>& arguments, std::istream& consoleIn,
                       std::ostream& consoleOut, std::ostream& errors) {
  const CommandLine command = ParseCommandLine(arguments);
  if (command.action == CommandLine::Action::kRun) {
    if (command.modelName.empty()) return RunKova(consoleIn, consoleOut);
    return RunKova(consoleIn, consoleOut, {}, command.modelName);
  }
  const ProgramUsage program{
      "kova", kKovaVersion,
      "Analyses NAME.ANA and writes NAME.LST, NAME.MSH and NAME.NVL; without NAME it asks for"
      " the name.",
      "the model name, with or without a folder and extension (beam1, models/beam1.ana)", ""};
  return AnswerCommandLine(command, program, consoleOut, errors);
}

}  // namespace kova
