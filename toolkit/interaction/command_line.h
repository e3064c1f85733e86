// The command line of the graphical programs: the common one, with the settings of the screen.
#pragma once

#include <iosfwd>
#include <string>

#include "common/command_line.h"

namespace kova {

inline constexpr const char* kGraphicalVersion = "1.0";

struct ProgramDescription {
  std::string name;      // "kovaop"
  std::string summary;   // one sentence: what the program does with NAME
  std::string nameHelp;  // what NAME is, with examples
  bool mouse = false;    // whether KOVA_MOUSE applies
};

// What main does before anything opens a window: --help (the options and one line per setting
// of the environment) and --version print and give 0, an unknown option prints the usage on
// `errors` and gives kUsageStatus; a run gives -1.
int HandleCommandLine(const CommandLine& command, const ProgramDescription& program,
                      std::ostream& out, std::ostream& errors);

}  // namespace kova
