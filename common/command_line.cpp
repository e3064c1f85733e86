// The command line of every KOVA program: an optional model name, the program's own options,
// --help and --version.
#include "common/command_line.h"

#include <algorithm>
#include <ostream>

namespace kova {
namespace {

CommandLine usageError() {
  CommandLine command;
  command.action = CommandLine::Action::kUsageError;
  return command;
}

const ProgramOption* findOption(const std::vector<ProgramOption>& options,
                                const std::string& name) {
  const auto found = std::find_if(options.begin(), options.end(),
                                  [&](const ProgramOption& option) { return option.name == name; });
  return found == options.end() ? nullptr : &*found;
}

// "--reactions" or "--pool N|auto" as the usage and the help show it.
std::string optionText(const ProgramOption& option) {
  return option.value.empty() ? option.name : option.name + " " + option.value;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const std::vector<ProgramOption>& options) {
  CommandLine command;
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
  }
  bool named = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument.empty()) return usageError();
    // A name never starts with "-": that is an option, known or not.
    if (argument[0] != '-') {
      if (named) return usageError();
      command.modelName = argument;
      named = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const ProgramOption* option = findOption(options, name);
    if (option == nullptr || command.Has(name)) return usageError();
    std::string value;
    if (option->value.empty()) {
      if (equals != std::string::npos) return usageError();  // a switch takes no value
    } else if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else {
      if (i + 1 == arguments.size()) return usageError();
      value = arguments[++i];
    }
    if (!option->value.empty() && value.empty()) return usageError();
    command.options[name] = value;
  }
  return command;
}

void WriteUsage(std::ostream& out, const std::string& programName,
                const std::vector<ProgramOption>& options) {
  out << "usage: " << programName;
  for (const ProgramOption& option : options) out << " [" << optionText(option) << "]";
  out << " [NAME]\n";
}

void WriteHelp(std::ostream& out, const ProgramUsage& program) {
  WriteUsage(out, program.name, program.options);
  out << program.summary << "\n";
  // The names in one column, at least as wide as the --version of every program.
  std::size_t width = 9;
  for (const ProgramOption& option : program.options) {
    width = std::max(width, optionText(option).size());
  }
  const auto line = [&](const std::string& name, const std::string& help) {
    out << "  " << name << std::string(width + 2 - name.size(), ' ') << help << "\n";
  };
  line("NAME", program.nameHelp);
  for (const ProgramOption& option : program.options) line(optionText(option), option.help);
  line("--help", "print this help and exit");
  line("--version", "print the version and exit");
  out << program.settings;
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
  WriteUsage(errors, program.name, program.options);
  errors << "Try " << program.name << " --help for more.\n";
  return kUsageStatus;
}

}  // namespace kova
