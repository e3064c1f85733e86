// Every bundled analysis file that the editor can hold, imported, stored and analysed again by
// kova, moves as the original does, to the digits of the listing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "input/commands/file_menu.h"
#include "input/commands/import_file.h"
#include "input/model/model_store.h"
#include "tests/input/headless_session.h"

namespace kova::input {
namespace {

namespace fs = std::filesystem;
using testing::Session;

const fs::path kSource = KOVA_SOURCE_DIR;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// kova's listing of NAME.ANA in `folder`.
std::string analyse(const fs::path& folder, const std::string& name) {
  const std::string command = "cd '" + folder.string() + "' && '" + KOVA_ANALYSIS_PROGRAM + "' " +
                              name + " > " + name + ".console 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << contents(folder / (name + ".console"));
  return contents(folder / (name + ".LST"));
}

// The displacement table of the first load case, as the listing prints it.
std::string firstDisplacements(const std::string& listing) {
  const std::size_t start = listing.find(" D I S P L A C E M E N T S");
  if (start == std::string::npos) return "";
  return listing.substr(start, listing.find("\n\n", start) - start);
}

TEST(ImportRoundTrip, BundledModelsMoveAsTheOriginalsDo) {
  const fs::path files[] = {
      kSource / "examples/TRUSS.ANA",
      kSource / "examples/FRAME.ANA",
      kSource / "examples/FRAMES.ANA",
      kSource / "examples/PLATE.ANA",
      kSource / "examples/CYLINDER.ANA",
      kSource / "docs/CANTILEVER.ANA",
      kSource / "tests/analysis/fixtures/STRIP.ANA",
      kSource / "tests/analysis/fixtures/TWOBAR.ANA",
  };
  for (const fs::path& original : files) {
    SCOPED_TRACE(original.string());
    const fs::path folder = fs::path("round-trip") / original.stem();
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(original, folder / "ORIGINAL.ANA");
    const std::string expected = firstDisplacements(analyse(folder, "ORIGINAL"));
    ASSERT_NE(expected, "");

    // Import (a note to dismiss for the load cases behind the first, one for the sections),
    // then store.
    Session s("key space\nkey space\nkey space\nkey space\nkey space\n");
    bool imported = false, stored = false;
    EXPECT_TRUE(s.run([&](InputState& st) {
      imported = ImportModel(st, (folder / "original").string());
      stored = StoreModel(st, (folder / "copy").string());
    }));
    ASSERT_TRUE(imported);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(fs::exists(folder / "COPY.MOD"));
    EXPECT_EQ(firstDisplacements(analyse(folder, "COPY")), expected);
  }
}

// Everything the listing holds from the load cases on: the loads, the sections as kova read
// them, every case's and combination's results and the envelope.
std::string fromTheLoadCases(const std::string& listing) {
  const std::size_t start = listing.find(" L O A D    C A S E    D A T A");
  return start == std::string::npos ? "" : listing.substr(start);
}

// A frame with three load cases numbered 10, 20 and 30 and every section, imported, stored,
// recalled and stored again, analyses as the original does: the first case is the one edited,
// the others and the sections come back with their numbers and values.
TEST(ImportRoundTrip, EveryLoadCaseAndSectionOfAFrameComesBack) {
  const fs::path folder = "round-trip/SECTIONS";
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(kSource / "tests/input/program/SECTIONS.ANA", folder / "ORIGINAL.ANA");
  const std::string expected = fromTheLoadCases(analyse(folder, "ORIGINAL"));
  ASSERT_NE(expected.find("L O A D    C O M B I N A T I O N    2"), std::string::npos);

  // Two notes after the import and two messages after each store.
  std::string keys;
  for (int k = 0; k < 6; ++k) keys += "key space\n";
  Session s(keys);
  bool imported = false, stored = false, recalled = false, storedAgain = false;
  EXPECT_TRUE(s.run([&](InputState& st) {
    imported = ImportModel(st, (folder / "original").string());
    stored = StoreModel(st, (folder / "copy").string());
    ClearModel(st.model);
    recalled = RecallModel(st, (folder / "copy").string());
    storedAgain = StoreModel(st, (folder / "again").string());
  }));
  ASSERT_TRUE(imported && stored && recalled && storedAgain);
  const std::string copy = contents(folder / "COPY.ANA");
  EXPECT_EQ(contents(folder / "AGAIN.ANA"), copy);
  EXPECT_NE(copy.find("   10    1\n    3    2  -7.50000E+00\n20 2\n2 1 10\n4 3 2.5\n30 1\n"
                      "3 1 0.123456789012345\n"),
            std::string::npos)
      << copy;
  EXPECT_NE(copy.find("*Releases\n1 5 0 1\n*SPRINGS\n4 1 5000.000000000001\n"), std::string::npos)
      << copy;
  EXPECT_EQ(fromTheLoadCases(analyse(folder, "COPY")), expected);
  EXPECT_EQ(contents(folder / "COPY.FRC"), contents(folder / "ORIGINAL.FRC"));
}

TEST(ImportRoundTrip, TheBundledModelOfSeveralGroupsIsRefused) {
  const fs::path folder = "round-trip/MIXED";
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(kSource / "tests/analysis/fixtures/MIXED.ANA", folder / "MIXED.ANA");
  Session s("key space\n");
  bool imported = true;
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(
      s.run([&](InputState& st) { imported = ImportModel(st, (folder / "mixed").string()); }));
  EXPECT_EQ(
      ::testing::internal::GetCapturedStderr(),
      (folder / "MIXED.ANA").string() + " NOT IMPORTED: 3 ELEMENT GROUPS, THE EDITOR HOLDS 1\n");
  EXPECT_FALSE(imported);
}

}  // namespace
}  // namespace kova::input
