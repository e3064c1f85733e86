// The command line of every KOVA program: an optional model name, the program's own options,
// --help and --version.
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace kova {

// Exit status of a command line that a program does not understand: the usual EX_USAGE, apart
// from the statuses the programs end with otherwise (2 is an input or result file that cannot
// be used, 3 and 4 belong to the headless scripts), so that a script can tell the two apart.
inline constexpr int kUsageStatus = 64;

// An option a program takes beside --help and --version: a switch (`--reactions`) or an option
// with a value (`--pool N`, also written `--pool=N`).
struct ProgramOption {
  std::string name;   // "--reactions"
  std::string value;  // what the value is, for the usage ("N|auto"); empty for a switch
  std::string help;   // one line for --help
};

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  std::string modelName;  // empty: ask or start empty, as without arguments
  // The options given, by name; a switch has an empty value.
  std::map<std::string, std::string> options = {};

  bool Has(const std::string& name) const { return options.count(name) != 0; }
};

// The arguments behind the program name: at most one model name and the program's `options`,
// in any order, each option once; or --help (or -h) or --version alone. A name never starts
// with "-"; anything else is a usage error.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const std::vector<ProgramOption>& options = {});

// What a program says about itself on --help and --version.
struct ProgramUsage {
  std::string name;      // "kova"
  std::string version;   // "1.0"
  std::string summary;   // what the program does with NAME (may run over several lines)
  std::string nameHelp;  // what NAME is, with examples
  std::string settings;  // lines shown after the options (the environment), or empty
  std::vector<ProgramOption> options = {};  // the program's own options
};

// "usage: NAME [OPTION]... [NAME]" (one bracket per option) and its line end.
void WriteUsage(std::ostream& out, const std::string& programName,
                const std::vector<ProgramOption>& options = {});

// The usage line, the summary, one line per argument and option, then the settings.
void WriteHelp(std::ostream& out, const ProgramUsage& program);

// What a program does before it reads or opens anything: --help and --version print on `out`
// and give 0, a usage error prints the usage on `errors` and gives kUsageStatus; a run gives
// -1 and prints nothing.
int AnswerCommandLine(const CommandLine& command, const ProgramUsage& program, std::ostream& out,
                      std::ostream& errors);

}  // namespace kova
