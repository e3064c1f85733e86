// The command line of every KOVA program: an optional model name, --help and --version.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kova {

// Exit status of a command line that a program does not understand: the usual EX_USAGE, apart
// from the statuses the programs end with otherwise (2 is an input or result file that cannot
// be used, 3 and 4 belong to the headless scripts), so that a script can tell the two apart.
inline constexpr int kUsageStatus = 64;

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  std::string modelName;  // empty: ask or start empty, as without arguments
};

// The arguments behind the program name: none, one model name, --help (or -h) or --version.
// A name never starts with "-"; anything else is a usage error.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What a program says about itself on --help and --version.
struct ProgramUsage {
  std::string name;      // "kova"
  std::string version;   // "1.0"
  std::string summary;   // what the program does with NAME (may run over several lines)
  std::string nameHelp;  // what NAME is, with examples
  std::string settings;  // lines shown after the options (the environment), or empty
  std::string options = "";     // the program's own options in the usage line ("[--binary] ")
  std::string optionHelp = "";  // one line per own option, shown after the NAME line
};

// "usage: NAME [NAME]" (with the program's own options before [NAME]) and its line end.
void WriteUsage(std::ostream& out, const ProgramUsage& program);

// A program's own option: "--pool" takes a value (the next argument, or behind "--pool="),
// "--binary" does not.
struct OptionSpec {
  std::string name;
  bool takesValue = false;
};
struct OptionFound {
  std::string name;
  std::string value;
};

// Takes the options of `specs` out of `arguments`, wherever they stand (before or after the
// name), and returns them in order; what is left goes to ParseCommandLine. False when an option
// that takes a value has none.
bool TakeOptions(std::vector<std::string>& arguments, const std::vector<OptionSpec>& specs,
                 std::vector<OptionFound>& found);

// The usage line, the summary, one line per argument and option, then the settings.
void WriteHelp(std::ostream& out, const ProgramUsage& program);

// What a program does before it reads or opens anything: --help and --version print on `out`
// and give 0, a usage error prints the usage on `errors` and gives kUsageStatus; a run gives
// -1 and prints nothing.
int AnswerCommandLine(const CommandLine& command, const ProgramUsage& program, std::ostream& out,
                      std::ostream& errors);

}  // namespace kova
