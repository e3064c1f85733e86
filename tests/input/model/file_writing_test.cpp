// The files of a store: stopped after every step, a failure at every step, files found in any
// case, temporaries a stopped store left, and a temporary that cannot be written.
#include "input/model/file_writing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/faulty_files.h"
#include "support/program_run.h"

namespace kova::input {
namespace {

namespace fs = std::filesystem;
using test::FaultyFiles;
using test::ReadFile;
using test::TestFolder;
using test::WriteFile;
using Fault = FaultyFiles::Fault;

// NAME.MOD and NAME.ANA as "MOD ANA": each "old", "new", "-" (absent) or its content.
std::string pair(const fs::path& folder) {
  // Contents longer than four characters are cut to three, so "new analysis" becomes "new". A
  // finished store gives "new new", and a missing analysis file gives "old -" or "new -".
  std::string text;
  for (const char* name : {"PLATE.MOD", "PLATE.ANA"}) {
    std::string file = fs::exists(folder / name) ? ReadFile(folder / name) : "-";
    if (file.size() > 4) file = file.substr(0, 3);  // "old model" gives "old"
    text += (text.empty() ? "" : " ") + file;
  }
  return text;
}

// The order is whatever the directory iterator gives, so a caller that compares lists has to sort
// them.
std::vector<std::string> temporaries(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".KOVATMP") != std::string::npos) found.push_back(name);
  }
  return found;
}

// Written directly and not through the FileOperations under test, so these writes don't count as
// steps. The folder is returned so that a call can stand where a path is needed.
fs::path earlierStore(const fs::path& folder) {
  fs::create_directories(folder);
  WriteFile(folder / "PLATE.MOD", "old model");
  WriteFile(folder / "PLATE.ANA", "old analysis");
  return folder;
}

StoreOutcome store(const fs::path& folder, FileOperations& files = RealFileOperations()) {
  return StoreFiles(files, folder / "PLATE.MOD", "new model", folder / "PLATE.ANA", "new analysis");
}

// Both temporaries are written before any real file is touched, and the old analysis goes before
// the new model is moved in. A stop between any two steps can therefore leave a model without
// analysis, but never a new model beside an old analysis.
TEST(StoreFiles, AStoreStoppedAfterAnyStepLeavesAnAnalysisFileOnlyBesideItsModelFile) {
  const struct {
    bool earlier;  // a store of that name before
    // With an earlier store there are five steps; without one there is no old analysis to remove,
    // so four remain.
    std::vector<std::string> steps;
    std::vector<std::string> after;  // the files after each step
  } cases[] = {
      {true,
       {"write PLATE.MOD.KOVATMP", "write PLATE.ANA.KOVATMP", "remove PLATE.ANA",
        "rename PLATE.MOD.KOVATMP PLATE.MOD", "rename PLATE.ANA.KOVATMP PLATE.ANA"},
       {"old old", "old old", "old -", "new -", "new new"}},
      {false,
       {"write PLATE.MOD.KOVATMP", "write PLATE.ANA.KOVATMP", "rename PLATE.MOD.KOVATMP PLATE.MOD",
        "rename PLATE.ANA.KOVATMP PLATE.ANA"},
       {"- -", "- -", "new -", "new new"}},
  };
  const fs::path top = TestFolder();
  for (const auto& c : cases) {
    const std::vector<std::string>& steps = c.steps;
    // Without a fault this only logs the steps, and the log is checked against the expected order
    // before the steps are used as stopping points.
    FaultyFiles logged;
    const fs::path whole = top / (c.earlier ? "again" : "first") / "whole";
    if (c.earlier) {
      earlierStore(whole);
    } else {
      fs::create_directories(whole);
    }
    const StoreOutcome outcome = store(whole, logged);
    EXPECT_EQ(outcome.model, WriteStatus::kOk);
    EXPECT_EQ(outcome.analysis, WriteStatus::kOk);
    EXPECT_FALSE(outcome.notPlaced);
    EXPECT_EQ(logged.steps, steps);
    for (int step = 1; step <= static_cast<int>(steps.size()); ++step) {
      SCOPED_TRACE("stopped after " + steps[step - 1]);
      const fs::path folder = top / (c.earlier ? "again" : "first") / std::to_string(step);
      if (c.earlier) {
        earlierStore(folder);
      } else {
        fs::create_directories(folder);
      }
      // The stop comes once the step is done: stopped after the model's rename, the folder already
      // holds the new model.
      FaultyFiles stopping({{Fault::kStopAfter, step}});
      EXPECT_THROW(store(folder, stopping), test::Stopped);
      EXPECT_EQ(pair(folder), c.after[step - 1]);
      // The next store clears what this one left, first of all.
      std::vector<std::string> left = temporaries(folder);
      FaultyFiles next;
      store(folder, next);
      EXPECT_EQ(pair(folder), "new new");
      EXPECT_TRUE(temporaries(folder).empty());
      // What the next store did before its first write. Stopped after step 2, for example, both
      // temporaries are left, and both removals must stand here; stopped after the last step, the
      // list is empty.
      std::vector<std::string> cleared(
          next.steps.begin(),
          std::find(next.steps.begin(), next.steps.end(), "write PLATE.MOD.KOVATMP"));
      for (std::string& name : left) name = "remove " + name;
      std::sort(left.begin(), left.end());
      std::sort(cleared.begin(), cleared.end());
      EXPECT_EQ(cleared, left);
    }
  }
}

// Step numbers refer to the five steps over an earlier store. If the model can't be written,
// nothing changes. If the analysis can't be written, the new model is still placed and the old
// analysis goes. If the old analysis can't be removed, the model is not replaced either, so the
// old pair stays together.
TEST(StoreFiles, AFailedStepChangesNothingOrLeavesNoAnalysisFile) {
  const struct {
    // A plain failure of a write step shows as kCannotCreate, a full disk as kWriteFailed; a
    // failed remove or rename leaves both statuses kOk and is told through notPlaced.
    FaultyFiles::Injection injection;
    WriteStatus model, analysis;
    const char* notPlaced;  // nullptr: every file moved that was written
    bool removing;          // the old file could not be removed
    const char* left;
  } cases[] = {
      {{Fault::kFail, 1}, WriteStatus::kCannotCreate, WriteStatus::kOk, nullptr, false, "old old"},
      {{Fault::kFullDisk, 1},
       WriteStatus::kWriteFailed,
       WriteStatus::kOk,
       nullptr,
       false,
       "old old"},
      {{Fault::kFail, 2}, WriteStatus::kOk, WriteStatus::kCannotCreate, nullptr, false, "new -"},
      {{Fault::kFullDisk, 2}, WriteStatus::kOk, WriteStatus::kWriteFailed, nullptr, false, "new -"},
      {{Fault::kFail, 3}, WriteStatus::kOk, WriteStatus::kOk, "PLATE.ANA", true, "old old"},
      {{Fault::kFail, 4}, WriteStatus::kOk, WriteStatus::kOk, "PLATE.MOD", false, "old -"},
      {{Fault::kFail, 5}, WriteStatus::kOk, WriteStatus::kOk, "PLATE.ANA", false, "new -"},
  };
  for (const auto& c : cases) {
    // The loop variable is a reference, so its distance from the start of the array is the case's
    // index, which gives each case its own folder.
    const fs::path folder = earlierStore(TestFolder() / std::to_string(&c - cases));
    FaultyFiles failing({c.injection});
    const StoreOutcome outcome = store(folder, failing);
    // Set only after the store, because the log it reads is filled by that store; the failing step
    // is logged too.
    SCOPED_TRACE(failing.steps[c.injection.step - 1]);
    EXPECT_EQ(outcome.model, c.model);
    EXPECT_EQ(outcome.analysis, c.analysis);
    if (c.notPlaced == nullptr) {
      EXPECT_FALSE(outcome.notPlaced);
    } else {
      ASSERT_TRUE(outcome.notPlaced);
      EXPECT_EQ(outcome.notPlaced->file, folder / c.notPlaced);
      EXPECT_EQ(outcome.notPlaced->removing, c.removing);
    }
    EXPECT_EQ(pair(folder), c.left);
    // Unlike a stopped store, one that fails runs on to its end and clears its own temporaries.
    EXPECT_TRUE(temporaries(folder).empty()) << ::testing::PrintToString(temporaries(folder));
  }
}

// Needs a file system that tells case apart, since plate.ana and Plate.Ana must be two files.
// Capitals sort before small letters, so Plate.Ana is the one that takes the new text and
// plate.ana has to go.
TEST(StoreFiles, FilesInAnotherCaseAreWrittenOverAndEveryOldAnalysisFileGoes) {
  const fs::path folder = TestFolder();
  WriteFile(folder / "plate.mod", "old model");
  WriteFile(folder / "plate.ana", "old analysis");
  WriteFile(folder / "Plate.Ana", "older analysis");
  WriteFile(folder / "plate.mod.kovatmp", "left by a stopped store");
  WriteFile(folder / "PLATE.ANA.KOVATMP", "left by a stopped store");
  // An existing file is found whatever its case; a name with no match comes back as given.
  EXPECT_EQ(TargetFile(folder / "PLATE.MOD"), folder / "plate.mod");
  EXPECT_EQ(TargetFile(folder / "OTHER.MOD"), folder / "OTHER.MOD");
  const StoreOutcome outcome = store(folder);
  EXPECT_FALSE(outcome.notPlaced);
  EXPECT_EQ(ReadFile(folder / "plate.mod"), "new model");
  // The first of the analysis files in sorted order took the new text; no other stays.
  EXPECT_EQ(ReadFile(folder / "Plate.Ana"), "new analysis");
  EXPECT_EQ(FilesCaseBlind(folder / "PLATE.ANA"), std::vector<fs::path>{folder / "Plate.Ana"});
  EXPECT_TRUE(temporaries(folder).empty());
  EXPECT_TRUE(FileExistsCaseBlind(folder / "PLATE.MOD"));
  EXPECT_FALSE(FileExistsCaseBlind(folder / "NONE.MOD"));
}

TEST(StoreFiles, ATemporaryThatCannotBeWrittenLeavesNothing) {
  const fs::path folder = TestFolder();
  FileOperations& files = RealFileOperations();
  EXPECT_EQ(WriteTemporary(files, folder / "missing" / "PLATE.ANA", "x"),
            WriteStatus::kCannotCreate);
  // Something other than a file under the target's name could never be replaced.
  fs::create_directory(folder / "D.ANA");
  EXPECT_EQ(WriteTemporary(files, folder / "D.ANA", "x"), WriteStatus::kCannotCreate);
  EXPECT_FALSE(fs::exists(folder / "D.ANA.KOVATMP"));
  // /dev/full accepts the open and refuses every write.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // The link stands under the temporary's own name, so the write of 65536 characters goes to the
  // device and fails after a successful open.
  fs::create_symlink("/dev/full", folder / "FULL.ANA.KOVATMP");
  EXPECT_EQ(WriteTemporary(files, folder / "FULL.ANA", std::string(1 << 16, 'x')),
            WriteStatus::kWriteFailed);
  EXPECT_FALSE(fs::exists(folder / "FULL.ANA"));
  // Asks about the link itself, since exists would follow it to the device.
  EXPECT_FALSE(fs::is_symlink(folder / "FULL.ANA.KOVATMP"));
}

}  // namespace
}  // namespace kova::input
