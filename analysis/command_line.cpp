// kova's command line: a model name to analyse without asking, --help and --version.
#include "analysis/command_line.h"

#include <ostream>

#include "analysis/driver.h"

namespace kova {
namespace {

const char* const kUsage = "usage: kova [NAME]\n";

void writeHelp(std::ostream& out) {
  out << kUsage
      << "Analyses NAME.ANA and writes NAME.LST, NAME.MSH and NAME.NVL; without NAME it asks for"
         " the name.\n"
      << "  NAME       the model name, with or without a folder and extension (beam1,"
         " models/beam1.ana)\n"
      << "  --help     print this help and exit\n"
      << "  --version  print the version and exit\n";
}

bool isOption(const std::string& argument) {
  return argument.size() > 1 && argument[0] == '-';
}

}  // namespace

int RunKovaCommandLine(const std::vector<std::string>& arguments, std::istream& consoleIn,
                       std::ostream& consoleOut, std::ostream& errors) {
  if (arguments.empty()) return RunKova(consoleIn, consoleOut);
  if (arguments.size() == 1) {
    const std::string& argument = arguments[0];
    if (argument == "--help") {
      writeHelp(consoleOut);
      return 0;
    }
    if (argument == "--version") {
      consoleOut << "kova " << kKovaVersion << '\n';
      return 0;
    }
    if (!isOption(argument) && !argument.empty()) {
      return RunKova(consoleIn, consoleOut, {}, argument);
    }
  }
  errors << kUsage << "Try kova --help for more.\n";
  return kUsageStatus;
}

}  // namespace kova
