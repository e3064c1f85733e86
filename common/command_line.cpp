// The command line of every KOVA program: an optional model name, --help and --version.
#include "common/command_line.h"

#include <ostream>

namespace kova {

// Turns the arguments of a program into one action and prints the answers to help, version and
// misuse. A program with options of its own calls TakeOptions first, because ParseCommandLine
// accepts no more than one argument. The resulting CommandLine goes to AnswerCommandLine, where -1
// means carry on and any other value is the exit status. No state is kept between the calls.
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
  // Reached by two or more arguments, an empty one, or an unknown one that starts with "-".
  command.action = CommandLine::Action::kUsageError;
  return command;
}

// Arguments that match no option are gathered in rest, which replaces the list only on success.
// After false the arguments are unchanged, but found may already hold earlier options.
bool TakeOptions(std::vector<std::string>& arguments, const std::vector<OptionSpec>& specs,
                 std::vector<OptionFound>& found) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const OptionSpec* spec = nullptr;
    std::string value;
    bool inlineValue = false;
    for (const OptionSpec& s : specs) {
      if (argument == s.name) {
        spec = &s;
      } else if (s.takesValue && argument.rfind(s.name + "=", 0) == 0) {
        spec = &s;
        // "--pool=a=b" gives "a=b", since only the first "=" belongs to the option. "--binary=1"
        // matches nothing when "--binary" takes no value and is left for ParseCommandLine to
        // refuse.
        value = argument.substr(s.name.size() + 1);
        inlineValue = true;
      }
    }
    if (spec == nullptr) {
      rest.push_back(argument);
      continue;
    }
    if (spec->takesValue && !inlineValue) {
      if (i + 1 == arguments.size()) return false;
      // Stepping i keeps the value from being read as a name or option. It is taken whatever it
      // looks like, even with a leading "-".
      value = arguments[++i];
    }
    // Catches "--pool=" as well as an empty next argument.
    if (spec->takesValue && value.empty()) return false;
    found.push_back({spec->name, value});
  }
  arguments = rest;
  return true;
}

void WriteUsage(std::ostream& out, const ProgramUsage& program) {
  out << "usage: " << program.name << " " << program.options << "[NAME]\n";
}

void WriteHelp(std::ostream& out, const ProgramUsage& program) {
  WriteUsage(out, program);
  out << program.summary << "\n"
      << "  NAME       " << program.nameHelp << "\n"
      << program.optionHelp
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
  // Only the usage error gets here; the other actions have returned.
  WriteUsage(errors, program);
  errors << "Try " << program.name << " --help for more.\n";
  return kUsageStatus;
}

}  // namespace kova
