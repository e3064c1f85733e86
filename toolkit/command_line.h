// The command line of the graphical programs: an optional model name, --help and --version.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kova {

inline constexpr const char* kGraphicalVersion = "1.0";
// Exit status of a command line that the program does not understand: the usual EX_USAGE,
// apart from the statuses the programs end with otherwise (kovaop's 2 is an unusable result
// file, 3 and 4 belong to the headless scripts).
inline constexpr int kCommandLineStatus = 64;

struct ProgramDescription {
  std::string name;     // "kovaop"
  std::string summary;  // one sentence: what the program does with NAME
  std::string nameHelp; // what NAME is, with examples
  bool mouse = false;   // whether KOVA_MOUSE applies
};

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  std::string modelName;  // empty: ask or start empty, as without arguments
};

// The arguments behind the program name: none, one model name, --help or --version.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The usage line, the options and one line per setting of the environment.
void WriteHelp(std::ostream& out, const ProgramDescription& program);
void WriteUsage(std::ostream& out, const ProgramDescription& program);

// What main does before anything opens a window: --help and --version print and give 0, an
// unknown option prints the usage on `errors` and gives kCommandLineStatus; a run gives -1.
int HandleCommandLine(const CommandLine& command, const ProgramDescription& program,
                      std::ostream& out, std::ostream& errors);

}  // namespace kova
