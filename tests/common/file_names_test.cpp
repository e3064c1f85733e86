// Case-blind lookup of existing files and upper-case names of created ones.
#include "common/file_names.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own under the system's temporary folder, named after the running
// test, and removes it afterwards. Tests create files there with touch and compare the whole path
// that comes back, so a change of case in either folder or file name shows.
class FileNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("kova_names_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was cut short skips TearDown, and its leftover files could change what a lookup
    // finds.
    fs::remove_all(root);
    fs::create_directories(root / "Models");
  }
  void TearDown() override { fs::remove_all(root); }
  // The unnamed stream closes at the end of the statement, so the file is on disk before the
  // lookup.
  void touch(const fs::path& p) { std::ofstream(p) << "x\n"; }
  fs::path root;
};

TEST_F(FileNamesTest, UpperCaseAppliesToTheFileNameOnly) {
  EXPECT_EQ(kova::UpperCaseFileName("models/beam1.ana"), fs::path("models/BEAM1.ANA"));
  EXPECT_EQ(kova::UpperCaseFileName("Beam1.Lst"), fs::path("BEAM1.LST"));
  EXPECT_EQ(kova::UpperCaseFileName("/tmp/Mixed/x.msh"), fs::path("/tmp/Mixed/X.MSH"));
}

TEST_F(FileNamesTest, ExistingFileIsFoundIgnoringCaseInItsFolder) {
  touch(root / "Models" / "beam1.ana");
  EXPECT_EQ(kova::FindExistingFile(root / "Models" / "BEAM1.ANA"), root / "Models" / "beam1.ana");
  // The folder keeps its case: a folder typed in another case is not searched for.
  EXPECT_EQ(kova::FindExistingFile(root / "models" / "BEAM1.ANA"), root / "models" / "BEAM1.ANA");
}

TEST_F(FileNamesTest, ExactMatchWinsAndMissingFileKeepsItsName) {
  touch(root / "Models" / "Demo.ana");
  // Needs a case-sensitive file system, where this is a second file beside Demo.ana.
  touch(root / "Models" / "DEMO.ANA");
  EXPECT_EQ(kova::FindExistingFile(root / "Models" / "DEMO.ANA"), root / "Models" / "DEMO.ANA");
  EXPECT_EQ(kova::FindExistingFile(root / "Models" / "NONE.ANA"), root / "Models" / "NONE.ANA");
  EXPECT_EQ(kova::FindExistingFile(root / "Nowhere" / "A.ANA"), root / "Nowhere" / "A.ANA");
}

}  // namespace
