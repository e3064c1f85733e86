// Numbers beyond the range of a double and runs that stop early: the run ends with an error
// stop naming the element, equation or node, never as a normal run with rows of asterisks,
// and never leaves result files of an earlier run beside its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model_run.h"

namespace kova::test {
namespace {

// Node 1 pinned at (0, 0), node 2 free in X and Y at (4, 0), node 3 pinned at (0, 3); bars
// 1-2 and 3-2 of material `material`, load `load` on node 2.
std::string twoBars(const std::string& material, const std::string& load) {
  return "TWOBARS\n3 1 1\n1 1 1 1 0 0 0 0\n2 0 0 1 4 0 0 0\n3 1 1 1 0 3 0 0\n0\n1 1\n" + load +
         "\n1 2 1\n" + material + "\n1 1 2 1 1\n2 3 2 1 0\n";
}

// Nodes at x = 0, 1, 2 on one line, the middle one free in X only, joined to both others by
// bars of unit length and material `material`.
std::string inLine(const std::string& material) {
  return "INLINE\n3 1 1\n1 1 1 1 0 0 0 0\n2 0 1 1 1 0 0 0\n3 1 1 1 2 0 0 0\n0\n1 1\n2 1 1\n"
         "1 2 1\n" +
         material + "\n1 1 2 1 1\n2 3 2 1 0\n";
}

struct HostileCase {
  const char* name;
  std::string model;
  std::string message;  // the console line before the stop line
};

TEST(HostileNumbers, ValuesBeyondADoubleEndWithAnErrorStopNamingWhere) {
  const HostileCase cases[] = {
      // EA / l of 1E-10 and a load of 1E308: the displacement overflows.
      {"displacement", twoBars("1 1E-10 1", "2 2 1E308"),
       " ERROR - THE DISPLACEMENT OF NODE    2 IS NOT FINITE: CHECK THE LOADS AND THE MATERIALS"},
      // E = A = 1E200: the element matrix is infinite; an infinite pivot would pass the
      // positivity test and give displacement 0 and force 0.
      {"element matrix", twoBars("1 1E200 1E200", "2 2 -10"),
       " ERROR - THE STIFFNESS MATRIX OF ELEMENT    1 OF GROUP   1 IS NOT FINITE: CHECK ITS "
       "MATERIAL AND COORDINATES"},
      // Two finite bar matrices of 1E308 add up to an infinite diagonal.
      {"pivot", inLine("1 1E154 1E154"),
       " ERROR - THE STIFFNESS DIAGONAL TERM FOR EQUATION    1 IS NOT FINITE"},
      // E A = 1 keeps the displacements finite, E = 1E300 makes the stress infinite.
      {"element result", twoBars("1 1E300 1E-300", "2 1 1E10"),
       " ERROR - THE FORCES OR STRESSES OF ELEMENT    1 OF GROUP   1 ARE NOT FINITE: CHECK THE "
       "LOADS AND THE MATERIALS"},
  };
  for (const HostileCase& c : cases) {
    const std::filesystem::path folder = TestFolder() / c.name;
    std::filesystem::create_directories(folder);
    WriteFile(folder / "MODEL.ANA", c.model);
    std::string console;
    EXPECT_EQ(RunProgram(folder, "model", &console), 1) << c.name;
    const std::vector<std::string> lines = Lines(console);
    ASSERT_GE(lines.size(), 2u) << c.name;
    EXPECT_EQ(lines[lines.size() - 2], c.message) << c.name << "\n" << console;
    EXPECT_EQ(lines.back(), " ERROR - CHECK FILENAME.LST FILE") << c.name;
    EXPECT_EQ(ReadFile(folder / "MODEL.NVL").find('*'), std::string::npos) << c.name;
    const std::string listing = ReadFile(folder / "MODEL.LST");
    EXPECT_NE(listing.find(c.message), std::string::npos) << c.name;
  }
}

TEST(HostileNumbers, AnInputValueBeyondADoubleIsRefusedNamingItsRecordAndLine) {
  const std::filesystem::path folder = TestFolder();
  WriteFile(folder / "MODEL.ANA", twoBars("1 1E999 1", "2 2 -10"));
  std::string console;
  EXPECT_EQ(RunProgram(folder, "model", &console), 2);
  EXPECT_NE(console.find("LINE 10, MATERIAL RECORD: \"1E999\" IS NOT A NUMBER"), std::string::npos)
      << console;
}

TEST(HostileNumbers, AFailedRunLeavesItsListingAndNoOtherFile) {
  // The same bars with their first element record numbered 2: ERROR 7 in the element group.
  std::string early = twoBars("1 1000 1", "2 2 -10");
  early.replace(early.find("1 1 2 1 1\n"), 10, "2 1 2 1 1\n");
  // Two load cases, the second one's stresses beyond a double: the run stops after the
  // first load case's results have been written.
  std::string late = twoBars("1 1E300 1E-300", "2 1 1");
  late.replace(late.find("3 1 1\n"), 6, "3 1 2\n");
  late.replace(late.find("2 1 1\n"), 6, "2 1 1\n2 1\n2 1 1E10\n");
  const struct {
    const char* what;
    std::string model;
    int status;
    std::string message;  // the console's line before the stop line, also in the listing
  } cases[] = {
      {"empty file", "", 2, " INPUT ERROR - FILE MODEL.ANA, LINE 1, TITLE RECORD: END OF FILE"},
      {"error stop early", early, 1, " ERROR 7 - ELEMENT NO 1 IS NOT DEFINED FIRST"},
      {"error stop late", late, 1,
       " ERROR - THE FORCES OR STRESSES OF ELEMENT    1 OF GROUP   1 ARE NOT FINITE: CHECK THE "
       "LOADS AND THE MATERIALS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path folder = TestFolder() / c.what;
    std::filesystem::create_directories(folder);
    WriteFile(folder / "MODEL.ANA", twoBars("1 1000 1", "2 2 -10"));
    std::string console;
    ASSERT_EQ(RunProgram(folder, "model", &console), 0) << console;
    WriteFile(folder / "MODEL.ANA", c.model);
    ASSERT_EQ(RunProgram(folder, "model", &console), c.status) << console;

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("run.", 0) != 0) files.push_back(name);  // the test's own files
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"MODEL.ANA", "MODEL.LST"}));
    EXPECT_NE(ReadFile(folder / "MODEL.LST").find(c.message), std::string::npos);
    ASSERT_FALSE(console.empty());
    EXPECT_EQ(console.back(), '\n');
    const std::vector<std::string> lines = Lines(console);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], c.message) << console;
    EXPECT_EQ(lines.back(), " ERROR - CHECK FILENAME.LST FILE");
  }
}

}  // namespace
}  // namespace kova::test
