// The command line of every KOVA program: an optional model name, --help and --version.
#include "common/command_line.h"

#include <ostream>

namespace kova {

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
  command.action = CommandLine::Action::kUsageError;
  return command;
}

void WriteUsage(std::ostream& out, const std::string& programName) {
  out << "usage: " << programName << " [NAME]\n";
}

void WriteHelp(std::ostream& out, const ProgramUsage& program) {
  WriteUsage(out, program.name);
  out << program.summary << "\n"
      << "  NAME       " << program.nameHelp << "\n"
      << "  --help     print this help and exit\n"
      << "  --version  print the version and exit\n"
      << program.settings;
}

int AnswerCommandLine(const CommandLine& command, const ProgramUsage& program, std::ostream& out,
                      std::ostream& errors) {
  switch (command.action) {
    case CommandLine::Action::kRun:
      return -1;
    case CommandLine::Action::kHelp:
      WriteHelp(out, program);
      return 0;
    case CommandLine::Action::kVersion:
      out << program.name << " " << program.version << "\n";
      return 0;
    case CommandLine::Action::kUsageError:
      break;
  }
  WriteUsage(errors, program.name);
  errors << "Try " << program.name << " --help for more.\n";
  return kUsageStatus;
}

}  // namespace kova
