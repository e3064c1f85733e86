// kova's command line: a model name instead of the question, --help, --version and the usage.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "analysis/run/file_table.h"
#include "model_run.h"

namespace kova::test {
namespace {

const std::filesystem::path kFixtures = KOVA_FIXTURES;
const char* const kUsage =
    "usage: kova [--reactions] [--pool N|auto] [--solver skyline|sparse] [NAME]\n";

// Runs the kova program in `folder` with `arguments` (already quoted for the shell) and
// `typed` as its console input.
ProgramRun runKova(const std::filesystem::path& folder, const std::string& arguments,
                   const std::string& typed = "") {
  return RunInFolder(folder, "'" KOVA_PROGRAM "' " + arguments, typed);
}

TEST(CommandLine, NameAnalysesWithoutAskingAndWritesTheFilesOfThePromptedRun) {
  const std::filesystem::path folder = TestFolder();
  for (const char* run : {"asked", "named"}) {
    std::filesystem::create_directories(folder / run / "models");
    std::filesystem::copy_file(kFixtures / "MIXED.ANA", folder / run / "models" / "MIXED.ANA");
  }
  const ProgramRun asked = runKova(folder / "asked", "", "models/mixed\n");
  ASSERT_EQ(asked.status, 0) << asked.out << asked.errors;
  EXPECT_NE(asked.out.find(" ENTER MODEL FILE NAME - "), std::string::npos);
  // Lower case, an extension and a folder, as at the question.
  const ProgramRun named = runKova(folder / "named", "models/mixed.ana");
  ASSERT_EQ(named.status, 0) << named.out << named.errors;
  EXPECT_EQ(named.out.find("ENTER MODEL FILE NAME"), std::string::npos);
  EXPECT_EQ(named.errors, "");
  // The last line says where the results are, with the names as written.
  EXPECT_EQ(Lines(named.out).back(),
            " RESULTS IN models/MIXED.LST, models/MIXED.MSH AND models/MIXED.NVL");
  for (const char* file : {"MIXED.LST", "MIXED.MSH", "MIXED.NVL"}) {
    const std::string text = ReadFile(folder / "named" / "models" / file);
    EXPECT_FALSE(text.empty()) << file;
    EXPECT_EQ(text, ReadFile(folder / "asked" / "models" / file)) << file;
    EXPECT_EQ(text, ReadFile(kFixtures / file)) << file;
  }
  // Both runs tell the same story on the console, less the question.
  std::string withoutQuestion = asked.out;
  withoutQuestion.erase(withoutQuestion.find(" ENTER MODEL FILE NAME - "), 25);
  EXPECT_EQ(named.out, withoutQuestion);
}

TEST(CommandLine, NameIsUsedWholeWithItsFolders) {
  // A command-line name is a path: longer than the 20 characters of a typed name, and with a
  // blank in a folder's name.
  const std::filesystem::path folder = TestFolder();
  const std::filesystem::path models = folder / "my models" / "truss and beam runs";
  std::filesystem::create_directories(models);
  std::filesystem::copy_file(kFixtures / "TWOBAR.ANA", models / "twobar.ana");
  const ProgramRun run = runKova(folder, "'my models/truss and beam runs/TwoBar'");
  ASSERT_EQ(run.status, 0) << run.out << run.errors;
  EXPECT_EQ(ReadFile(models / "TWOBAR.NVL"), ReadFile(kFixtures / "TWOBAR.NVL"));
  EXPECT_EQ(ArgumentFileName("my models/a.b/beam1.ana", "LST").string(), "my models/a.b/BEAM1.LST");
}

TEST(CommandLine, MissingModelIsTheSameInputFailureAsAtTheQuestion) {
  const std::filesystem::path folder = TestFolder();
  const ProgramRun run = runKova(folder, "nothing");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find(" INPUT ERROR - CANNOT OPEN FILE NOTHING.ANA"), std::string::npos)
      << run.out;
}

TEST(CommandLine, ReactionsStandBeforeOrAfterTheNameOrBesideTheQuestion) {
  const std::filesystem::path folder = TestFolder();
  const char* const runs[] = {"before", "after", "asked", "plain"};
  for (const char* run : runs) {
    std::filesystem::create_directories(folder / run);
    std::filesystem::copy_file(kFixtures / "TWOBAR.ANA", folder / run / "TWOBAR.ANA");
  }
  EXPECT_EQ(runKova(folder / "before", "--reactions twobar").status, 0);
  EXPECT_EQ(runKova(folder / "after", "twobar --reactions").status, 0);
  const ProgramRun asked = runKova(folder / "asked", "--reactions", "twobar\n");
  EXPECT_EQ(asked.status, 0) << asked.out;
  EXPECT_NE(asked.out.find(" ENTER MODEL FILE NAME - "), std::string::npos);
  EXPECT_EQ(runKova(folder / "plain", "twobar").status, 0);
  const std::string listing = ReadFile(folder / "before" / "TWOBAR.LST");
  EXPECT_NE(listing.find("\n R E A C T I O N S \n"), std::string::npos) << listing;
  for (const char* run : {"after", "asked"}) {
    EXPECT_EQ(ReadFile(folder / run / "TWOBAR.LST"), listing) << run;
  }
  // Without the option the listing is the one it always was.
  EXPECT_EQ(ReadFile(folder / "plain" / "TWOBAR.LST"), ReadFile(kFixtures / "TWOBAR.LST"));
  for (const char* file : {"TWOBAR.MSH", "TWOBAR.NVL"}) {
    EXPECT_EQ(ReadFile(folder / "before" / file), ReadFile(kFixtures / file)) << file;
  }
}

TEST(CommandLine, HelpAndVersionPrintAndExitZero) {
  const std::filesystem::path folder = TestFolder();
  const ProgramRun help = runKova(folder, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind(kUsage, 0), 0u) << help.out;
  for (const char* setting : {"\n  NAME ", "\n  --reactions ", "\n  --pool N|auto ",
                              "\n  --solver skyline|sparse ", "\n  --help ", "\n  --version "}) {
    EXPECT_NE(help.out.find(setting), std::string::npos) << setting;
  }
  EXPECT_EQ(help.errors, "");
  const ProgramRun shortHelp = runKova(folder, "-h");
  EXPECT_EQ(shortHelp.status, 0);
  EXPECT_EQ(shortHelp.out, help.out);
  const ProgramRun version = runKova(folder, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "kova 1.0\n");
  // Neither asks for a model or writes a file.
  EXPECT_FALSE(std::filesystem::exists(folder / ".ELM"));
  EXPECT_FALSE(std::filesystem::exists(folder / "--HELP.ELM"));
}

TEST(CommandLine, UnknownOptionsAndExtraArgumentsGiveTheUsage) {
  const std::filesystem::path folder = TestFolder();
  // 64, not the 2 of an input that cannot be read, so that a script can tell the two apart.
  // An option without its value is one too.
  for (const char* arguments :
       {"-x", "--verbose", "--help --version", "one two", "''", "-", "--reactions --reactions",
        "--reactions=yes", "--reaction one", "one --reactions two", "--help --reactions",
        "--pool auto one two", "--solver sparse one two", "--pool", "plate --pool",
        "--pool= plate", "--pool auto --pool 100 plate"}) {
    const ProgramRun run = runKova(folder, arguments, "typed\n");
    EXPECT_EQ(run.status, 64) << arguments;
    EXPECT_EQ(run.errors, std::string(kUsage) + "Try kova --help for more.\n")
        << arguments << run.errors;
    EXPECT_EQ(run.out, "") << arguments;
  }
  // An option's value that kova does not know says which, before the usage.
  const struct {
    const char* arguments;
    const char* problem;
  } values[] = {
      {"--pool big plate", "kova: --pool takes auto or a number of reals from 1 to 2147483647, not big\n"},
      {"--pool 0 plate", "kova: --pool takes auto or a number of reals from 1 to 2147483647, not 0\n"},
      {"--pool -5 plate", "kova: --pool takes auto or a number of reals from 1 to 2147483647, not -5\n"},
      {"--pool 3000000000 plate",
       "kova: --pool takes auto or a number of reals from 1 to 2147483647, not 3000000000\n"},
      {"--solver banded plate", "kova: --solver takes skyline or sparse, not banded\n"},
  };
  for (const auto& c : values) {
    const ProgramRun run = runKova(folder, c.arguments);
    EXPECT_EQ(run.status, 64) << c.arguments;
    EXPECT_EQ(run.errors, std::string(c.problem) + kUsage + "Try kova --help for more.\n")
        << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
  }
  // Nothing but the run's own files: no model was read and no file written.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"run.err", "run.in", "run.out"}));
}

}  // namespace
}  // namespace kova::test
