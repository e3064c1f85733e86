// Finished files moved into place together, with a stop or a failure at every step, and the
// real file operations on what may stand under a name.
#include "common/file_operations.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/faulty_files.h"
#include "support/program_run.h"

namespace kova {
namespace {

namespace fs = std::filesystem;
using test::FaultyFiles;
using test::ReadFile;
using test::TestFolder;
using test::WriteFile;
using Fault = FaultyFiles::Fault;

// Three old files A, B and C, and their finished temporaries holding "new".
struct ThreeFiles {
  explicit ThreeFiles(const fs::path& folder) {
    for (const char* name : {"A", "B", "C"}) {
      targets.push_back(folder / name);
      WriteFile(folder / name, "old");
      WriteFile(TemporaryName(folder / name), "new");
      moves.push_back({TemporaryName(folder / name), folder / name});
    }
  }
  // Each target's content, "-" when absent.
  std::string state() const {
    std::string s;
    for (const fs::path& target : targets) {
      s += (s.empty() ? "" : " ") + (fs::exists(target) ? ReadFile(target) : std::string("-"));
    }
    return s;
  }
  bool temporariesLeft() const {
    for (const FileMove& move : moves) {
      if (fs::exists(move.temporary)) return true;
    }
    return false;
  }
  std::vector<fs::path> targets;
  std::vector<FileMove> moves;
};

TEST(MoveIntoPlace, EveryStepLeavesEachFileOldNewOrAbsentAndNeverOldBesideNew) {
  // The states after each of the six steps: three removals, then three renames.
  const char* const after[] = {"- old old", "- - old",   "- - -",
                               "new - -",   "new new -", "new new new"};
  for (int step = 1; step <= 6; ++step) {
    const fs::path folder = TestFolder() / std::to_string(step);
    fs::create_directories(folder);
    ThreeFiles files(folder);
    FaultyFiles stopping({{Fault::kStopAfter, step}});
    EXPECT_THROW(MoveIntoPlace(stopping, files.targets, files.moves), test::Stopped);
    EXPECT_EQ(files.state(), after[step - 1]) << "stopped after step " << step;
  }
  const fs::path folder = TestFolder() / "whole";
  fs::create_directories(folder);
  ThreeFiles files(folder);
  FaultyFiles logged;
  EXPECT_EQ(MoveIntoPlace(logged, files.targets, files.moves), std::nullopt);
  EXPECT_EQ(logged.steps,
            (std::vector<std::string>{"remove A", "remove B", "remove C", "rename A.KOVATMP A",
                                      "rename B.KOVATMP B", "rename C.KOVATMP C"}));
  EXPECT_FALSE(files.temporariesLeft());
}

TEST(MoveIntoPlace, AFailedStepIsNamedAndNoTemporaryStays) {
  const struct {
    int step;
    const char* failed;  // the file named
    const char* state;
  } cases[] = {
      {1, "A", "old old old"}, {2, "B", "- old old"}, {3, "C", "- - old"},
      {4, "A", "- - -"},       {5, "B", "new - -"},   {6, "C", "new new -"},
  };
  // Steps 1 to 3 remove, 4 to 6 rename.
  for (const auto& c : cases) {
    const fs::path folder = TestFolder() / std::to_string(c.step);
    fs::create_directories(folder);
    ThreeFiles files(folder);
    FaultyFiles failing({{Fault::kFail, c.step}});
    const auto failed = MoveIntoPlace(failing, files.targets, files.moves);
    ASSERT_TRUE(failed.has_value()) << c.step;
    EXPECT_EQ(failed->file, folder / c.failed);
    EXPECT_EQ(failed->removing, c.step <= 3);
    EXPECT_EQ(files.state(), c.state) << "step " << c.step << " failed";
    EXPECT_FALSE(files.temporariesLeft()) << c.step;
    // Nothing is tried after the failure but the removal of the temporaries.
    for (std::size_t k = static_cast<std::size_t>(c.step); k < failing.steps.size(); ++k) {
      EXPECT_NE(failing.steps[k].find(".KOVATMP"), std::string::npos) << failing.steps[k];
      EXPECT_EQ(failing.steps[k].rfind("remove ", 0), 0u) << failing.steps[k];
    }
  }
}

TEST(MoveIntoPlace, TheNewFilesAndTheirFolderReachTheDiskBeforeTheFirstOldFileGoes) {
  const fs::path folder = TestFolder() / "whole";
  fs::create_directories(folder);
  ThreeFiles files(folder);
  FaultyFiles logged({}, true);
  EXPECT_EQ(MoveIntoPlace(logged, files.targets, files.moves), std::nullopt);
  EXPECT_EQ(logged.steps, (std::vector<std::string>{
                              "sync A.KOVATMP", "sync B.KOVATMP", "sync C.KOVATMP", "sync whole/",
                              "remove A", "remove B", "remove C", "rename A.KOVATMP A",
                              "rename B.KOVATMP B", "rename C.KOVATMP C", "sync whole/"}));
  EXPECT_EQ(files.state(), "new new new");
}

TEST(MoveIntoPlace, ASyncThatFailsBeforeTheRenamesLeavesTheOldFiles) {
  const struct {
    int step;
    const char* failed;  // the file named; nullptr: nothing fails
    const char* state;
  } cases[] = {
      {1, "A", "old old old"},  // A's temporary
      {2, "B", "old old old"},
      {4, "A", "old old old"},       // the folder, named by its first file
      {11, nullptr, "new new new"},  // the folder after the renames: every file is in place
  };
  for (const auto& c : cases) {
    const fs::path folder = TestFolder() / std::to_string(c.step);
    fs::create_directories(folder);
    ThreeFiles files(folder);
    FaultyFiles failing({{Fault::kFail, c.step}}, true);
    const auto failed = MoveIntoPlace(failing, files.targets, files.moves);
    SCOPED_TRACE(failing.steps[c.step - 1]);
    if (c.failed == nullptr) {
      EXPECT_EQ(failed, std::nullopt);
    } else {
      ASSERT_TRUE(failed.has_value());
      EXPECT_EQ(failed->file, folder / c.failed);
      EXPECT_FALSE(failed->removing);
    }
    EXPECT_EQ(files.state(), c.state);
    EXPECT_FALSE(files.temporariesLeft());
  }
}

TEST(FileOperations, SyncTakesFilesAndFoldersAndFailsOnWhatIsNotThere) {
  const fs::path folder = TestFolder();
  WriteFile(folder / "FILE", "text");
  FileOperations& files = RealFileOperations();
  EXPECT_TRUE(files.Sync(folder / "FILE"));
  EXPECT_TRUE(files.Sync(folder));
  EXPECT_FALSE(files.Sync(folder / "NONE"));
}

TEST(FileLock, ASecondTakerWaitsForTheFirstAndNoLockFileStaysBehind) {
  const fs::path folder = TestFolder();
  const fs::path lock = LockName(folder / "PLATE.LST");
  EXPECT_EQ(lock, folder / "PLATE.KOVALOCK");
  FileLock first;
  ASSERT_TRUE(first.Take(lock, [] { ADD_FAILURE() << "nobody held the lock"; }));
  EXPECT_TRUE(fs::exists(lock));

  std::atomic<bool> waited{false}, taken{false};
  std::thread second([&] {
    FileLock lockOfSecond;
    EXPECT_TRUE(lockOfSecond.Take(lock, [&] { waited = true; }));
    taken = true;
    EXPECT_TRUE(fs::exists(lock));
  });
  // The second taker says that it waits, then waits as long as the first holds the lock.
  while (!waited) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(taken);
  first.Release();
  second.join();
  EXPECT_TRUE(taken);
  EXPECT_FALSE(fs::exists(lock));

  // A lock file left by a holder that died is taken as it stands, and goes.
  WriteFile(lock, "");
  FileLock third;
  EXPECT_TRUE(third.Take(lock, [] { ADD_FAILURE() << "a dead holder holds nothing"; }));
  third.Release();
  EXPECT_FALSE(third.Held());
  EXPECT_FALSE(fs::exists(lock));

  EXPECT_FALSE(third.Take(folder / "NO FOLDER" / "PLATE.KOVALOCK"));
  EXPECT_FALSE(third.Held());
}

TEST(FileOperations, RemoveTakesFilesAndLinksButNeverAFolder) {
  const fs::path folder = TestFolder();
  FileOperations& files = RealFileOperations();
  EXPECT_TRUE(files.Remove(folder / "NONE"));  // nothing there: nothing left

  WriteFile(folder / "TARGET", "kept");
  fs::create_symlink("TARGET", folder / "LINK");
  EXPECT_TRUE(files.Remove(folder / "LINK"));
  EXPECT_FALSE(fs::is_symlink(folder / "LINK"));
  EXPECT_EQ(ReadFile(folder / "TARGET"), "kept");  // the link goes, not what it leads to

  fs::create_directory(folder / "FOLDER");
  EXPECT_FALSE(files.Remove(folder / "FOLDER"));
  EXPECT_TRUE(fs::is_directory(folder / "FOLDER"));

  WriteFile(folder / "NEW", "new");
  EXPECT_TRUE(files.Rename(folder / "NEW", folder / "TARGET"));
  EXPECT_EQ(ReadFile(folder / "TARGET"), "new");
  EXPECT_FALSE(files.Rename(folder / "NEW", folder / "TARGET"));  // nothing left to move
}

}  // namespace
}  // namespace kova
