// kova's command line: a model name to analyse without asking, its options (the reactions, the
// pool and the solver), --help and --version.
#include "analysis/program/command_line.h"

#include <ostream>

#include "analysis/program/driver.h"
#include "analysis/run/run_options.h"
#include "common/command_line.h"

namespace kova {

// Parses the arguments, then either runs the analysis or leaves the answer to AnswerCommandLine,
// and returns the status of whichever it took. Options are read in two steps: ParseCommandLine
// splits the arguments, and ReadRunOptions turns them into RunOptions or a problem text.
int RunKovaCommandLine(const std::vector<std::string>& arguments, std::istream& consoleIn,
                       std::ostream& consoleOut, std::ostream& errors) {
  const ProgramUsage program{
      "kova",
      kKovaVersion,
      "Analyses NAME.ANA and writes NAME.LST, NAME.MSH and NAME.NVL; without NAME it asks for"
      " the name.",
      "the model name, with or without a folder and extension (beam1, models/beam1.ana)",
      "",
      RunProgramOptions()};
  const CommandLine command = ParseCommandLine(arguments, program.options);
  if (command.action == CommandLine::Action::kRun) {
    RunOptions options;
    std::string problem;
    if (!ReadRunOptions(command, options, problem)) {
      errors << "kova: " << problem << "\n";
      // The problem is printed first, so it stands above the usage.
      return AnswerCommandLine({CommandLine::Action::kUsageError, ""}, program, consoleOut, errors);
    }
    // No name means nullopt, on which RunKova prompts and reads one from consoleIn.
    if (command.modelName.empty()) return RunKova(consoleIn, consoleOut, {}, std::nullopt, options);
    return RunKova(consoleIn, consoleOut, {}, command.modelName, options);
  }
  return AnswerCommandLine(command, program, consoleOut, errors);
}

}  // namespace kova
