// kova's command line: a model name to analyse without asking, its options, --help and
// --version.
#include "analysis/command_line.h"

#include <ostream>

#include "analysis/driver.h"
#include "common/command_line.h"

namespace kova {
namespace {

const char* const kReactionsOption = "--reactions";

// The options, in the order the usage and the help list them.
std::vector<ProgramOption> kovaOptions() {
  return {{kReactionsOption, "", "add the support reactions to every load case of NAME.LST"}};
}

RunOptions runOptionsOf(const CommandLine& command) {
  RunOptions options;
  options.reactions = command.Has(kReactionsOption);
  return options;
}

}  // namespace

int RunKovaCommandLine(const std::vector<std::string>& arguments, std::istream& consoleIn,
                       std::ostream& consoleOut, std::ostream& errors) {
  const CommandLine command = ParseCommandLine(arguments, kovaOptions());
  if (command.action == CommandLine::Action::kRun) {
    const RunOptions options = runOptionsOf(command);
    if (command.modelName.empty()) return RunKova(consoleIn, consoleOut, {}, std::nullopt, options);
    return RunKova(consoleIn, consoleOut, {}, command.modelName, options);
  }
  const ProgramUsage program{
      "kova",
      kKovaVersion,
      "Analyses NAME.ANA and writes NAME.LST, NAME.MSH and NAME.NVL; without NAME it asks for"
      " the name.",
      "the model name, with or without a folder and extension (beam1, models/beam1.ana)",
      "",
      kovaOptions()};
  return AnswerCommandLine(command, program, consoleOut, errors);
}

}  // namespace kova
