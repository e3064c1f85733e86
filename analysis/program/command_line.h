// kova's command line: a model name to analyse without asking, its options, --help and
// --version.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kova {

// Runs kova for the command-line arguments behind the program name: none asks for the model
// name on `consoleIn`; NAME analyses NAME; the options (--reactions, --pool, --solver) stand
// before or after it; --help and --version print to `consoleOut` and exit 0; anything else
// prints the usage to `errors` (after the problem, for an option's value kova does not know)
// and returns kUsageStatus (common/command_line.h).
int RunKovaCommandLine(const std::vector<std::string>& arguments, std::istream& consoleIn,
                       std::ostream& consoleOut, std::ostream& errors);

}  // namespace kova
