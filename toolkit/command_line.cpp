// The command line of the graphical programs: an optional model name, --help and --version.
#include "toolkit/command_line.h"

#include <ostream>

namespace kova {

// Turns the arguments into a CommandLine and answers those that need no window. ParseCommandLine
// only decides and prints nothing; HandleCommandLine acts on its result, and a return of -1 tells
// the caller to go on with the run, while other values are exit statuses. No arguments leave the
// default, a run with an empty model name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine command;
  if (arguments.empty()) return command;
  if (arguments.size() == 1) {
    const std::string& argument = arguments[0];
    if (argument == "--help" || argument == "-h") {
      command.action = CommandLine::Action::kHelp;
      return command;
    }
    if (argument == "--version") {
      command.action = CommandLine::Action::kVersion;
      return command;
    }
    // A name never starts with "-": that is an option this program does not know.
    if (!argument.empty() && argument[0] != '-') {
      command.modelName = argument;
      return command;
    }
  }
  // Reached with two or more arguments, even if one is --help, with a single empty argument, and
  // with an unknown option.
  command.action = CommandLine::Action::kUsageError;
  return command;
}

void WriteUsage(std::ostream& out, const ProgramDescription& program) {
  out << "usage: " << program.name << " [NAME]\n";
}

void WriteHelp(std::ostream& out, const ProgramDescription& program) {
  WriteUsage(out, program);
  out << program.summary << "\n"
      << "  NAME       " << program.nameHelp << "\n"
      << "  --help     print this help and exit\n"
      << "  --version  print the version and exit\n"
      << "Settings in the environment:\n"
      << "  KOVA_VIDEO=EGA    the 640 x 350 EGA screen instead of 640 x 480 VGA\n";
  // Only programs that use the mouse list its setting.
  if (program.mouse) {
    out << "  KOVA_MOUSE=0      no mouse: points are picked with the keyboard cross-hair\n";
  }
  out << "  KOVA_SCRIPT=FILE  run without a window, from the script FILE (see the README)\n";
}

int HandleCommandLine(const CommandLine& command, const ProgramDescription& program,
                      std::ostream& out, std::ostream& errors) {
  switch (command.action) {
    case CommandLine::Action::kRun:
      return -1;
    case CommandLine::Action::kHelp:
      WriteHelp(out, program);
      return 0;
    case CommandLine::Action::kVersion:
      out << program.name << " " << kGraphicalVersion << "\n";
      return 0;
    case CommandLine::Action::kUsageError:
      // Leaves the switch for the usage text below, which goes to `errors` so that `out` stays
      // empty.
      break;
  }
  WriteUsage(errors, program);
  errors << "Try " << program.name << " --help for more.\n";
  return kCommandLineStatus;
}

}  // namespace kova
