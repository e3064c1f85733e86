// The command line of the graphical programs: the settings of the screen in their help.
#include "toolkit/interaction/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kova {
namespace {

using Action = CommandLine::Action;

// The help, version and usage calls share one error stream: it must still be empty after both help
// calls, and the exact comparison near the end holds only if the version call wrote nothing to it
// either.
TEST(CommandLine, HelpNamesEverySettingAndTheUsageGoesToTheErrors) {
  const ProgramDescription editor{"kovaip", "Edits.", "the model name", true};
  const ProgramDescription viewer{"kovaop", "Shows.", "the model name", false};
  std::ostringstream out, errors;
  EXPECT_EQ(HandleCommandLine({Action::kHelp, ""}, editor, out, errors), 0);
  const std::string help = out.str();
  // With position 0, rfind can match only at the very start, so this checks a prefix.
  EXPECT_EQ(help.rfind("usage: kovaip [NAME]\n", 0), 0u);
  for (const char* setting : {"KOVA_VIDEO=EGA", "KOVA_MOUSE=0", "KOVA_SCRIPT=FILE", "--version"}) {
    EXPECT_NE(help.find(setting), std::string::npos) << setting;
  }
  // Each pass measures from start to the next newline, which is not counted, so a line of 79
  // characters passes and one of 80 fails.
  for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos;
       start = end + 1) {
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
  }
  std::ostringstream viewerHelp;
  HandleCommandLine({Action::kHelp, ""}, viewer, viewerHelp, errors);
  EXPECT_EQ(viewerHelp.str().find("KOVA_MOUSE"), std::string::npos);  // kovaop has no mouse
  EXPECT_TRUE(errors.str().empty());

  std::ostringstream version;
  EXPECT_EQ(HandleCommandLine({Action::kVersion, ""}, viewer, version, errors), 0);
  EXPECT_EQ(version.str(), std::string("kovaop ") + kGraphicalVersion + "\n");

  std::ostringstream quiet;
  EXPECT_EQ(HandleCommandLine({Action::kUsageError, ""}, viewer, quiet, errors), kUsageStatus);
  EXPECT_TRUE(quiet.str().empty());
  EXPECT_EQ(errors.str(), "usage: kovaop [NAME]\nTry kovaop --help for more.\n");
  // A run request gives -1, distinct from the 0 that help and version return.
  EXPECT_EQ(HandleCommandLine({Action::kRun, "plate"}, viewer, quiet, errors), -1);
}

}  // namespace
}  // namespace kova
