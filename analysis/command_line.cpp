// kova's command line: a model name to analyse without asking, the pool and solver options,
// --help and --version.
#include "analysis/command_line.h"

#include <ostream>

#include "analysis/driver.h"
#include "analysis/run_options.h"
#include "common/command_line.h"

namespace kova {

// Turns the argument list into one run or one answer. The options are taken from a copy of the
// arguments first and read into RunOptions, and what is left goes to ParseCommandLine, which
// decides between running and answering. A failure at either option step is reported on `errors`
// and ends in the usage-error answer, so no run starts with half-read options.
int RunKovaCommandLine(const std::vector<std::string>& arguments, std::istream& consoleIn,
                       std::ostream& consoleOut, std::ostream& errors) {
  const ProgramUsage program{
      "kova", kKovaVersion,
      "Analyses NAME.ANA and writes NAME.LST, NAME.MSH and NAME.NVL; without NAME it asks for"
      " the name.",
      "the model name, with or without a folder and extension (beam1, models/beam1.ana)", "",
      "[--pool auto|N] [--solver skyline|sparse] ",
      "  --pool auto      a storage pool as large as the model needs, beyond the 11500 reals and\n"
      "                   5000 integers (models beyond them are solved by the sparse solver)\n"
      "  --pool N         a pool of N reals (and integers in the same ratio)\n"
      "  --solver skyline the skyline solver, whatever the pool\n"
      "  --solver sparse  the sparse solver (CHOLMOD); without --pool it takes --pool auto\n"};
  std::vector<std::string> rest = arguments;
  std::vector<OptionFound> found;
  RunOptions options;
  std::string problem;
  if (!TakeOptions(rest, RunOptionSpecs(), found)) {
    problem = "an option without its value";
  } else {
    ReadRunOptions(found, options, problem);
  }
  // One test covers both sources of trouble, an option without its value and a value
  // ReadRunOptions refused, because both leave their text in `problem`.
  if (!problem.empty()) {
    errors << "kova: " << problem << "\n";
    return AnswerCommandLine({CommandLine::Action::kUsageError, ""}, program, consoleOut, errors);
  }
  const CommandLine command = ParseCommandLine(rest);
  if (command.action == CommandLine::Action::kRun) {
    // An empty name is passed on as nullopt, which makes RunKova ask on the console; an empty
    // string would count as a given name.
    if (command.modelName.empty()) return RunKova(consoleIn, consoleOut, {}, std::nullopt, options);
    return RunKova(consoleIn, consoleOut, {}, command.modelName, options);
  }
  return AnswerCommandLine(command, program, consoleOut, errors);
}

}  // namespace kova
