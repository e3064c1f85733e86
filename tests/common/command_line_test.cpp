// The command line every program shares: model name, --help, --version and the usage.
#include "common/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kova {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ANameHelpVersionOrTheUsage) {
  const struct {
    // The arguments stand without the program's own name. No argument at all is a run with an
    // empty name, but an empty argument is a usage error, so an empty name in a run can only mean
    // that none was given.
    std::vector<std::string> arguments;
    Action action;
    // The name is passed on as typed, with its folder, blanks and extension. It stays empty for
    // every action but a run, even where a name stood beside --help.
    std::string name;
  } cases[] = {{{}, Action::kRun, ""},
               {{"plate"}, Action::kRun, "plate"},
               {{"results/Plate"}, Action::kRun, "results/Plate"},
               {{"my models/beam1.ana"}, Action::kRun, "my models/beam1.ana"},
               {{"--help"}, Action::kHelp, ""},
               {{"-h"}, Action::kHelp, ""},
               {{"--version"}, Action::kVersion, ""},
               {{"--verbose"}, Action::kUsageError, ""},
               {{"-"}, Action::kUsageError, ""},
               {{""}, Action::kUsageError, ""},
               {{"plate", "frame"}, Action::kUsageError, ""},
               {{"--help", "plate"}, Action::kUsageError, ""},
               {{"--help", "--version"}, Action::kUsageError, ""}};
  for (const auto& c : cases) {
    const CommandLine command = ParseCommandLine(c.arguments);
    EXPECT_EQ(command.action, c.action) << testing::PrintToString(c.arguments);
    EXPECT_EQ(command.modelName, c.name) << testing::PrintToString(c.arguments);
  }
}

TEST(CommandLine, HelpVersionAndUsageErrorsPrintWhereTheyBelong) {
  // The settings text brings its own line ends and is printed as it stands, while the description
  // gets its line end from the printing code.
  const ProgramUsage program{"kovax", "2.5", "Does things with NAME.", "the model name (beam1)",
                             "Settings:\n  X=1  more\n", "", ""};
  std::ostringstream out, errors;
  // The value returned is the exit status for the program to end with.
  EXPECT_EQ(AnswerCommandLine({Action::kHelp, ""}, program, out, errors), 0);
  EXPECT_EQ(out.str(),
            "usage: kovax [NAME]\n"
            "Does things with NAME.\n"
            "  NAME       the model name (beam1)\n"
            "  --help     print this help and exit\n"
            "  --version  print the version and exit\n"
            "Settings:\n  X=1  more\n");
  // Emptying the stream lets the next comparison see the next answer alone.
  out.str("");
  EXPECT_EQ(AnswerCommandLine({Action::kVersion, ""}, program, out, errors), 0);
  EXPECT_EQ(out.str(), "kovax 2.5\n");
  // The error stream has not been emptied since the start, so this covers both help and version.
  EXPECT_EQ(errors.str(), "");

  out.str("");
  EXPECT_EQ(AnswerCommandLine({Action::kUsageError, ""}, program, out, errors), kUsageStatus);
  EXPECT_EQ(kUsageStatus, 64);  // EX_USAGE, unlike every status a program's run ends with
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(errors.str(), "usage: kovax [NAME]\nTry kovax --help for more.\n");

  errors.str("");
  // -1 says that nothing was answered and the program should go on with its run. That holds
  // without a name too: asking for one is left to the program.
  EXPECT_EQ(AnswerCommandLine({Action::kRun, "plate"}, program, out, errors), -1);
  EXPECT_EQ(AnswerCommandLine({Action::kRun, ""}, program, out, errors), -1);
  // Joining the two texts checks in one step that a run prints nothing to either stream.
  EXPECT_EQ(out.str() + errors.str(), "");
}

}  // namespace
}  // namespace kova
