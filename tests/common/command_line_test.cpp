// The command line every program shares: model name, --help, --version and the usage.
#include "common/command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace kova {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ANameHelpVersionOrTheUsage) {
  const struct {
    std::vector<std::string> arguments;
    Action action;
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

// A switch and an option with a value, as a program declares them.
const std::vector<ProgramOption> kOptions = {{"--reactions", "", "add the reactions"},
                                             {"--pool", "N|auto", "the pool size"}};

TEST(CommandLine, ProgramOptionsInAnyOrderAroundTheName) {
  const struct {
    std::vector<std::string> arguments;
    Action action;
    std::string name;
    std::map<std::string, std::string> options;
  } cases[] = {
      {{"--reactions", "plate"}, Action::kRun, "plate", {{"--reactions", ""}}},
      {{"plate", "--reactions"}, Action::kRun, "plate", {{"--reactions", ""}}},
      {{"--reactions"}, Action::kRun, "", {{"--reactions", ""}}},
      {{"--pool", "auto", "plate", "--reactions"},
       Action::kRun,
       "plate",
       {{"--pool", "auto"}, {"--reactions", ""}}},
      {{"plate", "--pool=20000"}, Action::kRun, "plate", {{"--pool", "20000"}}},
      // The value is the next argument whatever it looks like; the program judges it.
      {{"--pool", "-3"}, Action::kRun, "", {{"--pool", "-3"}}},
      {{"--pool"}, Action::kUsageError, "", {}},
      {{"--pool="}, Action::kUsageError, "", {}},
      {{"--reactions=1", "plate"}, Action::kUsageError, "", {}},
      {{"--reactions", "--reactions"}, Action::kUsageError, "", {}},
      {{"--pool", "1", "--pool", "2"}, Action::kUsageError, "", {}},
      {{"--reactions", "plate", "frame"}, Action::kUsageError, "", {}},
      {{"--reactions", "--help"}, Action::kUsageError, "", {}},
      {{"--react", "plate"}, Action::kUsageError, "", {}},
  };
  for (const auto& c : cases) {
    const CommandLine command = ParseCommandLine(c.arguments, kOptions);
    EXPECT_EQ(command.action, c.action) << testing::PrintToString(c.arguments);
    EXPECT_EQ(command.modelName, c.name) << testing::PrintToString(c.arguments);
    if (c.action == Action::kRun) {
      EXPECT_EQ(command.options, c.options) << testing::PrintToString(c.arguments);
    }
  }
  // A program without options takes none.
  EXPECT_EQ(ParseCommandLine({"--reactions", "plate"}).action, Action::kUsageError);
}

TEST(CommandLine, UsageAndHelpListTheOptions) {
  ProgramUsage program{"kovax", "2.5", "Does things with NAME.", "the model name", ""};
  program.options = kOptions;
  std::ostringstream out, errors;
  CommandLine help;
  help.action = Action::kHelp;
  EXPECT_EQ(AnswerCommandLine(help, program, out, errors), 0);
  EXPECT_EQ(out.str(),
            "usage: kovax [--reactions] [--pool N|auto] [NAME]\n"
            "Does things with NAME.\n"
            "  NAME           the model name\n"
            "  --reactions    add the reactions\n"
            "  --pool N|auto  the pool size\n"
            "  --help         print this help and exit\n"
            "  --version      print the version and exit\n");
  CommandLine wrong;
  wrong.action = Action::kUsageError;
  EXPECT_EQ(AnswerCommandLine(wrong, program, out, errors), kUsageStatus);
  EXPECT_EQ(errors.str(),
            "usage: kovax [--reactions] [--pool N|auto] [NAME]\nTry kovax --help for more.\n");
}

TEST(CommandLine, HelpVersionAndUsageErrorsPrintWhereTheyBelong) {
  const ProgramUsage program{"kovax", "2.5", "Does things with NAME.", "the model name (beam1)",
                             "Settings:\n  X=1  more\n"};
  std::ostringstream out, errors;
  EXPECT_EQ(AnswerCommandLine({Action::kHelp, ""}, program, out, errors), 0);
  EXPECT_EQ(out.str(),
            "usage: kovax [NAME]\n"
            "Does things with NAME.\n"
            "  NAME       the model name (beam1)\n"
            "  --help     print this help and exit\n"
            "  --version  print the version and exit\n"
            "Settings:\n  X=1  more\n");
  out.str("");
  EXPECT_EQ(AnswerCommandLine({Action::kVersion, ""}, program, out, errors), 0);
  EXPECT_EQ(out.str(), "kovax 2.5\n");
  EXPECT_EQ(errors.str(), "");

  out.str("");
  EXPECT_EQ(AnswerCommandLine({Action::kUsageError, ""}, program, out, errors), kUsageStatus);
  EXPECT_EQ(kUsageStatus, 64);  // EX_USAGE, unlike every status a program's run ends with
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(errors.str(), "usage: kovax [NAME]\nTry kovax --help for more.\n");

  errors.str("");
  EXPECT_EQ(AnswerCommandLine({Action::kRun, "plate"}, program, out, errors), -1);
  EXPECT_EQ(AnswerCommandLine({Action::kRun, ""}, program, out, errors), -1);
  EXPECT_EQ(out.str() + errors.str(), "");
}

}  // namespace
}  // namespace kova
