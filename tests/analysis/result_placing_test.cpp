// The listing, mesh and nodal values files put in place at the end of a run: a run stopped
// after any step of its write sequence, for each way a run ends, leaves each file old, new or
// absent and never an old one beside a new one; a failed step leaves the earlier files; the
// next run clears what a stopped one left. A run that ends in an error leaves its listing and
// nothing else; a run that cannot open its analysis file creates nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "analysis/program/driver.h"
#include "model_run.h"
#include "support/faulty_files.h"

namespace kova::test {
namespace {

namespace fs = std::filesystem;
using Fault = FaultyFiles::Fault;
using Injection = FaultyFiles::Injection;

const char* const kResults[] = {"TWOBAR.LST", "TWOBAR.MSH", "TWOBAR.NVL"};

// The model of the earlier run, and the model of this run: the two-bar truss with two load
// cases, the new one with a title and loads of its own so that every one of its files differs.
const std::string kOldModel = ReadFile(fs::path(KOVA_FIXTURES) / "TWOBAR.ANA");
std::string newModel(const std::string& elements = "    2    2    3    1    0\n",
                     const std::string& node3 = "    3  0  0  1") {
  std::string text = kOldModel;
  text.replace(0, text.find('\n'), "TITLE: TWO-BAR TRUSS, NEW LOADS");
  text.replace(text.find("-1.00000E+02"), 12, "-2.50000E+02");
  text.replace(text.find(" 1.00000E+02"), 12, " 3.00000E+02");
  text.replace(text.find("    3  0  0  1"), 14, node3);
  text.replace(text.find("    2    2    3    1    0\n"), 26, elements);
  return text;
}

// A plane stress strip of `n` squares with two load cases: its nodal values file outgrows the
// program's buffer, so the second load case starts the file again on disk.
std::string strip(int n) {
  // Node 2i + 1 at (i, 0), node 2i + 2 at (i, 1): numbered across the strip.
  std::string text = "TITLE: STRIP WITH TWO LOAD CASES\n" + std::to_string(2 * (n + 1)) + " 1 2\n";
  for (int i = 0; i <= n; ++i) {
    for (int row = 0; row < 2; ++row) {
      text += std::to_string(2 * i + row + 1) + (i == 0 ? " 1 1 1 " : " 0 0 1 ") +
              std::to_string(i) + " " + std::to_string(row) + " 0 0\n";
    }
  }
  const std::string tip = std::to_string(2 * n + 1);
  text += "0\n1 1\n" + tip + " 1 10\n2 1\n" + tip + " 2 -1\n3 " + std::to_string(n) +
          " 1\n1 1000 0.3\n";
  for (int i = 1; i <= n; ++i) {
    text += std::to_string(i) + " " + std::to_string(2 * i - 1) + " " + std::to_string(2 * i + 1) +
            " " + std::to_string(2 * i + 2) + " " + std::to_string(2 * i) + " 1 0\n";
  }
  return text;
}

// Each result file's content, with the folder's name (in a listing's message) as "$"; nothing
// for a file that is not there.
using Files = std::map<std::string, std::optional<std::string>>;
Files results(const fs::path& folder) {
  Files files;
  for (const char* name : kResults) {
    if (!fs::exists(folder / name)) {
      files[name] = std::nullopt;
      continue;
    }
    std::string text = ReadFile(folder / name);
    for (std::size_t at; (at = text.find(folder.string())) != std::string::npos;) {
      text.replace(at, folder.string().size(), "$");
    }
    files[name] = text;
  }
  return files;
}

// Each file as "old", "new", "-" (absent) or "torn", in the order of kResults.
std::string describe(const Files& files, const Files& old, const Files& fresh) {
  std::string text;
  for (const char* name : kResults) {
    const auto& file = files.at(name);
    text += text.empty() ? "" : " ";
    text += !file ? "-" : file == old.at(name) ? "old" : file == fresh.at(name) ? "new" : "torn";
  }
  return text;
}

std::vector<std::string> temporaries(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find("KOVATMP") != std::string::npos) found.push_back(name);
  }
  return found;
}

struct KovaRun {
  int status = -1;
  std::string console;
};
KovaRun analyse(const fs::path& folder, FileOperations& files = RealFileOperations(),
                const RunOptions& options = {}) {
  std::istringstream typed;
  std::ostringstream console;
  const int status = RunKova(typed, console, folder, std::string("TWOBAR"), options, files);
  return {status, console.str()};
}

// A folder holding the earlier run's files and this run's analysis file.
fs::path folderWithEarlierRun(const fs::path& folder, const std::string& model) {
  fs::create_directories(folder);
  WriteFile(folder / "TWOBAR.ANA", kOldModel);
  EXPECT_EQ(analyse(folder).status, 0);
  WriteFile(folder / "TWOBAR.ANA", model);
  return folder;
}

// Where the run's own files come in: the step that removes the first of the old files.
std::size_t firstPlacingStep(const std::vector<std::string>& steps) {
  return static_cast<std::size_t>(std::find(steps.begin(), steps.end(), "remove TWOBAR.LST") -
                                  steps.begin());
}

struct Ending {
  const char* what;
  std::string model;
  int status;
  std::string listed;           // what the listing of a stopped run says
  bool faultAtRestart = false;  // an internal fault when the second load case starts its file
};

TEST(ResultPlacing, ARunStoppedAfterAnyStepLeavesEachFileOldNewOrAbsent) {
  const Ending endings[] = {
      {"normal end", newModel(), 0, ""},
      {"error stop", newModel("    2    2    3    1    0\n", "    3  1  1  1"), 1,
       " ERROR - NO FREE DEGREE OF FREEDOM: THE MODEL HAS NO EQUATIONS\n"},
      {"input failure", newModel("    2    2    3    X    0\n"), 2, " INPUT ERROR - FILE ", false},
      {"internal fault", strip(100), 3,
       " ERROR - THE ANALYSIS FAILED: a fault injected by the test\n", true},
  };
  const fs::path top = TestFolder();
  const Files old = results(folderWithEarlierRun(top / "old", kOldModel));
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.what);
    // The whole run: its steps, its status and the files it leaves.
    const fs::path reference = folderWithEarlierRun(top / e.what / "whole", e.model);
    std::vector<Injection> injections;
    if (e.faultAtRestart) {
      FaultyFiles logged;
      analyse(folderWithEarlierRun(top / e.what / "log", e.model), logged);
      // The nodal values file is started again for the second load case.
      const auto restart =
          std::find(logged.steps.begin() + 4, logged.steps.end(), "remove TWOBAR.NVL.KOVATMP");
      ASSERT_NE(restart, logged.steps.end()) << ::testing::PrintToString(logged.steps);
      injections.push_back({Fault::kThrow, static_cast<int>(restart - logged.steps.begin()) + 1});
    }
    FaultyFiles whole(injections, true);
    const KovaRun run = analyse(reference, whole);
    ASSERT_EQ(run.status, e.status) << run.console;
    const Files expected = results(reference);
    ASSERT_TRUE(expected.at("TWOBAR.LST").has_value());
    EXPECT_NE(expected.at("TWOBAR.LST"), old.at("TWOBAR.LST"));
    for (const char* name : {"TWOBAR.MSH", "TWOBAR.NVL"}) {
      // No stale file beside a new one, and no result of a run that stopped.
      EXPECT_EQ(expected.at(name).has_value(), e.status == 0) << name;
      if (e.status == 0) {
        EXPECT_NE(expected.at(name), old.at(name)) << name;
      }
    }
    const std::string& listing = *expected.at("TWOBAR.LST");
    if (e.status != 0) {
      EXPECT_NE(listing.find(e.listed), std::string::npos) << listing;
    }
    EXPECT_TRUE(temporaries(reference).empty());

    // The end: the new files and their folder forced out to the disk, the old files removed,
    // the new ones renamed into place, and the folder forced out again.
    const std::size_t placing = firstPlacingStep(whole.steps);
    ASSERT_LT(placing, whole.steps.size());
    const std::vector<std::string> kept =
        e.status == 0
            ? std::vector<std::string>{"TWOBAR.LST", "TWOBAR.MSH", "TWOBAR.NVL", "TWOBAR.FRC"}
            : std::vector<std::string>{"TWOBAR.LST"};
    std::vector<std::string> end;
    for (const std::string& name : kept) end.push_back("sync " + name + ".KOVATMP");
    end.push_back("sync whole/");
    for (const char* name : kResults) end.push_back("remove " + std::string(name));
    end.push_back("remove TWOBAR.FRC");  // a truss's force file goes with them
    for (const std::string& name : kept) end.push_back("rename " + name + ".KOVATMP " + name);
    end.push_back("sync whole/");
    const std::size_t syncs = kept.size() + 1;
    ASSERT_GE(placing, syncs);
    EXPECT_EQ(std::vector<std::string>(whole.steps.begin() + (placing - syncs), whole.steps.end()),
              end);
    for (std::size_t step = 1; step <= whole.steps.size(); ++step) {
      if (!injections.empty() && injections[0].step == static_cast<int>(step)) continue;
      SCOPED_TRACE("stopped after step " + std::to_string(step) + ", " + whole.steps[step - 1]);
      const fs::path folder = folderWithEarlierRun(top / e.what / std::to_string(step), e.model);
      std::vector<Injection> stopping = injections;
      stopping.push_back({Fault::kStopAfter, static_cast<int>(step)});
      FaultyFiles stopped(stopping, true);
      EXPECT_THROW(analyse(folder, stopped), Stopped);
      const std::string left = describe(results(folder), old, expected);
      EXPECT_EQ(left.find("torn"), std::string::npos) << left;
      EXPECT_FALSE(left.find("old") != std::string::npos && left.find("new") != std::string::npos)
          << "an old file beside a new one: " << left;
      if (step <= placing) {
        EXPECT_EQ(left, "old old old") << "stopped before the end";
      }
      if (step == whole.steps.size()) {
        EXPECT_EQ(left, e.status == 0 ? "new new new" : "new - -");
      }

      // The next run clears the temporaries the stopped one left.
      const KovaRun next = analyse(folder);
      EXPECT_EQ(next.status, e.faultAtRestart ? 0 : e.status);
      EXPECT_TRUE(temporaries(folder).empty());
      if (e.status == 0) {
        EXPECT_EQ(results(folder), expected);
      }
    }
  }
}

TEST(ResultPlacing, AFailedStepLeavesNoOldFileBesideANewOneAndSaysSo) {
  // Steps 1 to 4 remove leftovers, 5 to 8 create the temporaries (mesh, listing, nodal values,
  // and the truss's forces); 9 to 12 remove the old files, 13 to 16 rename the new ones into
  // place.
  const struct {
    Injection injection;
    std::vector<std::string> console;  // the lines before the stop line
    const char* left;                  // the listing, mesh and nodal values files left
  } cases[] = {
      {{Fault::kFail, 6}, {" ERROR - CANNOT CREATE FILE $/TWOBAR.LST"}, "old old old"},
      {{Fault::kFullDisk, 5},
       {" ERROR - CANNOT WRITE FILE $/TWOBAR.MSH",
        " $/TWOBAR.LST, $/TWOBAR.MSH AND $/TWOBAR.NVL ARE LEFT AS THEY WERE"},
       "old old old"},
      {{Fault::kFullDisk, 7},
       {" ERROR - CANNOT WRITE FILE $/TWOBAR.NVL",
        " $/TWOBAR.LST, $/TWOBAR.MSH AND $/TWOBAR.NVL ARE LEFT AS THEY WERE"},
       "old old old"},
      {{Fault::kFullDisk, 8},
       {" ERROR - CANNOT WRITE FILE $/TWOBAR.FRC",
        " $/TWOBAR.LST, $/TWOBAR.MSH AND $/TWOBAR.NVL ARE LEFT AS THEY WERE"},
       "old old old"},
      {{Fault::kFail, 9}, {" ERROR - CANNOT WRITE FILE $/TWOBAR.LST"}, "old old old"},
      {{Fault::kFail, 11}, {" ERROR - CANNOT WRITE FILE $/TWOBAR.NVL"}, "- - old"},
      {{Fault::kFail, 13}, {" ERROR - CANNOT WRITE FILE $/TWOBAR.LST"}, "- - -"},
      {{Fault::kFail, 15}, {" ERROR - CANNOT WRITE FILE $/TWOBAR.NVL"}, "new new -"},
      {{Fault::kFail, 16}, {" ERROR - CANNOT WRITE FILE $/TWOBAR.FRC"}, "new new new"},
  };
  const fs::path top = TestFolder();
  const Files old = results(folderWithEarlierRun(top / "old", kOldModel));
  const fs::path reference = folderWithEarlierRun(top / "new", newModel());
  FaultyFiles logged;
  ASSERT_EQ(analyse(reference, logged).status, 0);
  ASSERT_EQ(logged.steps.size(), 16u) << ::testing::PrintToString(logged.steps);
  ASSERT_EQ(logged.steps[5], "create TWOBAR.LST.KOVATMP");
  ASSERT_EQ(logged.steps[12], "rename TWOBAR.LST.KOVATMP TWOBAR.LST");
  const Files expected = results(reference);
  for (const auto& c : cases) {
    SCOPED_TRACE(logged.steps[c.injection.step - 1]);
    const fs::path folder =
        folderWithEarlierRun(top / std::to_string(c.injection.step), newModel());
    FaultyFiles failing({c.injection});
    const KovaRun run = analyse(folder, failing);
    EXPECT_EQ(run.status, 2);
    std::vector<std::string> console = c.console;
    for (std::string& line : console) {
      for (std::size_t at; (at = line.find('$')) != std::string::npos;) {
        line.replace(at, 1, folder.string());
      }
    }
    console.push_back(" ERROR - CHECK FILENAME.LST FILE");
    const std::vector<std::string> lines = Lines(run.console);
    ASSERT_GE(lines.size(), console.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - console.size(), lines.end()), console);
    EXPECT_EQ(describe(results(folder), old, expected), c.left);
    EXPECT_TRUE(temporaries(folder).empty());
  }
}

TEST(ResultPlacing, TheSparseSolverWritesAndPlacesItsFilesAsTheSkylineDoes) {
  RunOptions sparse;
  sparse.solver = RunOptions::Solver::kSparse;
  sparse.pool = RunOptions::Pool::kAuto;
  // Node 3 between the two pins: the bars are collinear and node 3 moves freely across them.
  std::string mechanism = newModel();
  mechanism.replace(mechanism.find("4.00000E+00"), 11, "0.00000E+00");
  const struct {
    const char* what;
    std::string model;
    int status;
  } cases[] = {{"normal end", newModel(), 0}, {"mechanism", mechanism, 1}};
  const fs::path top = TestFolder();
  const Files old = results(folderWithEarlierRun(top / "old", kOldModel));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FaultyFiles skylineSteps, sparseSteps;
    const KovaRun skyline =
        analyse(folderWithEarlierRun(top / c.what / "skyline", c.model), skylineSteps);
    const fs::path folder = folderWithEarlierRun(top / c.what / "sparse", c.model);
    const KovaRun run = analyse(folder, sparseSteps, sparse);
    ASSERT_EQ(skyline.status, c.status) << skyline.console;
    // A build without CHOLMOD refuses the sparse solver (status 3).
    if (run.status == 3) GTEST_SKIP() << "this build has no CHOLMOD: " << run.console;
    ASSERT_EQ(run.status, c.status) << run.console;
    EXPECT_EQ(sparseSteps.steps, skylineSteps.steps);
    EXPECT_TRUE(temporaries(folder).empty());

    // Stopped right before the first old file goes, the sparse run leaves the earlier run's.
    const fs::path stopped = folderWithEarlierRun(top / c.what / "stopped", c.model);
    FaultyFiles stopping(
        {{Fault::kStopAfter, static_cast<int>(firstPlacingStep(sparseSteps.steps))}});
    EXPECT_THROW(analyse(stopped, stopping, sparse), Stopped);
    EXPECT_EQ(results(stopped), old);
  }
}

TEST(ResultPlacing, AnAnalysisFileThatCannotBeOpenedCreatesNothing) {
  const struct {
    const char* typed;
    const char* missing;
  } cases[] = {{"nothing", "NOTHING.ANA"}, {"", ".ANA"}, {"   ", ".ANA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    const fs::path folder = TestFolder();
    // A stopped run's leftovers are cleared all the same.
    WriteFile(folder / "NOTHING.LST.KOVATMP", "left by a stopped run");
    std::string console;
    EXPECT_EQ(RunProgram(folder, c.typed, &console), 2);
    // The message stands on a line of its own, not behind the name prompt.
    const std::vector<std::string> lines = Lines(console);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        std::string(" INPUT ERROR - CANNOT OPEN FILE ") + c.missing),
              lines.end())
        << console;
    EXPECT_EQ(console.back(), '\n');
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
      files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    const std::vector<std::string> runFiles = {"run.err", "run.in", "run.out"};
    if (std::string(c.missing) == "NOTHING.ANA") {
      EXPECT_EQ(files, runFiles);
    } else {
      EXPECT_EQ(files,
                (std::vector<std::string>{"NOTHING.LST.KOVATMP", "run.err", "run.in", "run.out"}));
    }
  }
}

}  // namespace
}  // namespace kova::test
