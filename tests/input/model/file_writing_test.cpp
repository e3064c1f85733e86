// Whole-file writing and case-blind removal of the files a store writes.
#include "input/model/file_writing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kova::input {
namespace {

namespace fs = std::filesystem;

class FileWriting : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::path("file_writing") / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  fs::path folder_;
};

TEST_F(FileWriting, WritesTheWholeFileAndLeavesNoTemporary) {
  ASSERT_EQ(WriteFileWhole(folder_ / "PLATE.ANA", "abc\n"), WriteStatus::kOk);
  EXPECT_EQ(read(folder_ / "PLATE.ANA"), "abc\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(FileWriting, AnExistingFileInAnotherCaseIsWrittenOverInPlace) {
  write(folder_ / "plate.ana", "old");
  const fs::path target = TargetFile(folder_ / "PLATE.ANA");
  EXPECT_EQ(target.filename(), "plate.ana");
  EXPECT_EQ(TargetFile(folder_ / "OTHER.ANA").filename(), "OTHER.ANA");
  ASSERT_EQ(WriteFileWhole(target, "new"), WriteStatus::kOk);
  EXPECT_EQ(read(folder_ / "plate.ana"), "new");
  EXPECT_TRUE(FileExistsCaseBlind(folder_ / "PLATE.ANA"));
}

TEST_F(FileWriting, AFolderThatDoesNotExistCannotBeCreated) {
  EXPECT_EQ(WriteFileWhole(folder_ / "missing" / "PLATE.ANA", "x"), WriteStatus::kCannotCreate);
}

TEST_F(FileWriting, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  // /dev/full accepts the open and fails every write; its folder cannot take the rename.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  write(folder_ / "KEEP.ANA", "old");
  fs::create_symlink("/dev/full", folder_ / "FULL.ANA.KOVATMP");
  EXPECT_EQ(WriteFileWhole(folder_ / "FULL.ANA", std::string(1 << 16, 'x')),
            WriteStatus::kWriteFailed);
  EXPECT_FALSE(fs::exists(folder_ / "FULL.ANA"));
  EXPECT_FALSE(fs::is_symlink(folder_ / "FULL.ANA.KOVATMP"));
  EXPECT_EQ(read(folder_ / "KEEP.ANA"), "old");
}

TEST_F(FileWriting, RemovesEveryCaseOfTheName) {
  write(folder_ / "PLATE.ANA", "1");
  write(folder_ / "plate.ana", "2");
  write(folder_ / "PLATE.MOD", "3");
  RemoveFileCaseBlind(folder_ / "PLATE.ANA");
  EXPECT_FALSE(FileExistsCaseBlind(folder_ / "PLATE.ANA"));
  EXPECT_TRUE(fs::exists(folder_ / "PLATE.MOD"));
  RemoveFileCaseBlind(folder_ / "NONE.ANA");  // nothing to remove: no error
}

}  // namespace
}  // namespace kova::input
