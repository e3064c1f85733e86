// The analysis file in every free form it may take reads as the same model, and file names.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "analysis/run/file_table.h"
#include "model_run.h"

namespace kova::test {
namespace {

const std::filesystem::path kFixtures = KOVA_FIXTURES;

// TWOBAR written with split records, extra values and comments, n*value, /, commas, tabs, D
// exponents, a material count of 0 (one record) and a fourth control value.
const char* const kFreeForm =
    "TITLE: TWO-BAR TRUSS, TWO LOAD CASES\n"
    "3,1,2, 1  the input program writes a fourth value\n"
    "1 3*1 3*0.0D0 0\n"
    "2 1 1\n"
    "  1 6.0 0\t0 0 9 9 9\n"
    "3 0,0,1 3.0 4.0E0 0 /\n"
    "0\n"
    "1\t1\n"
    "3 2 -1.0D+02\n"
    "2 1\n"
    "3 1 100.\n"
    "1 2 0\n"
    "1 3.0D+04 1\n"
    "1 1 3 1 /\n"
    "2 2 3 1 0\n";

TEST(ReaderForms, FreeFormsReadAsThePlainModel) {
  const ModelRun free = Analyse("TWOBAR", kFreeForm);
  ASSERT_EQ(free.status, 0) << free.console << free.listing;
  EXPECT_EQ(free.listing, ReadFile(kFixtures / "TWOBAR.LST"));
  EXPECT_EQ(free.mesh, ReadFile(kFixtures / "TWOBAR.MSH"));
  EXPECT_EQ(free.nodalValues, ReadFile(kFixtures / "TWOBAR.NVL"));
}

TEST(ReaderForms, SlashKeepsTheValuesOfTheRecordBefore) {
  // Node 3 ends at its Z: its increment is node 1's (2), so node 5 is made between 3 and 7.
  // The second load keeps the magnitude of the first, the second inclined record the angle.
  const ModelRun run = Analyse("SLASH",
                               "SLASH\n7 0 1\n1 0 0 1 0 0 0 2\n3 0 0 1 4 0 0 /\n7 0 0 1 8 2 0 0\n"
                               "2\n3 30\n7 /\n1 2\n5 2 -7.5\n5 1 /\n");
  const std::vector<std::string> lines = Lines(run.listing);
  auto has = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("  5  0  0  1   6.000E+00  1.000E+00  0.000E+00   0")) << run.listing;
  EXPECT_TRUE(has("   7   3.000E+01")) << run.listing;
  EXPECT_TRUE(has("  5         1          -7.500E+00")) << run.listing;
}

TEST(ReaderForms, LoadCaseWithoutLoads) {
  // An empty case first: it lists only the two heading lines and solves to zero.
  std::string model = ReadFile(kFixtures / "TWOBAR.ANA");
  model.replace(model.find("    3    1    2    1"), 20, "    3    1    3");
  model.insert(model.find("    1    1\n"), "    9    0\n");
  const ModelRun run = Analyse("EMPTY", model);
  ASSERT_EQ(run.status, 0) << run.console;
  EXPECT_NE(run.listing.find("LOAD CASE NUMBER . . . . . . . .  =    9\n"
                             "NUMBER OF CONCENTRATED LOADS . .  =    0\n"
                             "\nNODE    DIRECTION      \n"
                             "  #   (1=X,2=Y,3=Z)     MAGNITUDE\n"
                             "\nLOAD CASE NUMBER . . . . . . . .  =    1\n"),
            std::string::npos);
  EXPECT_NE(run.listing.find(" L O A D    C A S E    1\n\n D I S P L A C E M E N T S \n\n"
                             "NODE    X-DISP        Y-DISP        Z-DISP\n"
                             "   1    0.0000E+00    0.0000E+00    0.0000E+00\n"
                             "   2    0.0000E+00    0.0000E+00    0.0000E+00\n"
                             "   3    0.0000E+00    0.0000E+00    0.0000E+00\n"),
            std::string::npos);
  EXPECT_EQ(run.nodalValues, ReadFile(kFixtures / "TWOBAR.NVL"));
}

TEST(ReaderForms, DecimalCommaIsNamedWhereItStands) {
  // In a coordinate the comma would shift the values behind it into the next fields; in a
  // modulus the record would end early and read E = 3 with an area 0. Both stop naming it.
  const std::string model = ReadFile(kFixtures / "TWOBAR.ANA");
  const struct {
    const char* written;
    const char* comma;
    const char* line;
  } cases[] = {{"6.00000E+00", "6,00000E+00", "LINE 4, NODE RECORD"},
               {"3.00000E+04", "3,00000E+04", "LINE 12, MATERIAL RECORD"}};
  for (const auto& c : cases) {
    std::string text = model;
    ASSERT_NE(text.find(c.written), std::string::npos) << c.written;
    text.replace(text.find(c.written), 11, c.comma);
    const ModelRun run = Analyse("COMMA", text);
    EXPECT_EQ(run.status, 2) << c.comma;
    EXPECT_NE(run.console.find(std::string(c.line) + ": \"" + c.comma +
                               "\" HAS A DECIMAL COMMA; WRITE IT WITH A POINT ("),
              std::string::npos)
        << run.console;
  }
}

TEST(FileNames, TypedNamesGiveTheSixFiles) {
  struct Case {
    const char* typed;
    const char* extension;
    const char* file;
  };
  const Case cases[] = {
      {"demo", "ANA", "DEMO.ANA"},
      {"demo.ana", "LST", "DEMO.LST"},
      {"BEAM1.XYZ", "MSH", "BEAM1.MSH"},
      {"  beam1 extra words", "NVL", "BEAM1.NVL"},
      {"abcdefghijklmnopqrstuvwxyz", "ANA", "ABCDEFGHIJKLMNOPQRST.ANA"},  // 20 characters
      {"models/beam1", "ANA", "models/BEAM1.ANA"},
      {"../Runs.v2/plate.ana", "ELM", "../Runs.v2/PLATE.ELM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModelFileName(c.typed, c.extension).string(), c.file) << c.typed;
  }
}

TEST(FileNames, ExistingInputIsFoundCaseBlindAndCreatedFilesAreUpperCase) {
  const std::filesystem::path folder = TestFolder();
  std::filesystem::create_directories(folder / "Models");
  WriteFile(folder / "Models" / "twobar.Ana", ReadFile(kFixtures / "TWOBAR.ANA"));
  std::string console;
  EXPECT_EQ(RunProgram(folder, "Models/TwoBar.ana", &console), 0) << console;
  for (const char* file : {"TWOBAR.LST", "TWOBAR.MSH", "TWOBAR.NVL", "TWOBAR.ELM", "TWOBAR.LOD"}) {
    EXPECT_TRUE(std::filesystem::exists(folder / "Models" / file)) << file;
  }
  EXPECT_EQ(ReadFile(folder / "Models" / "TWOBAR.LST"), ReadFile(kFixtures / "TWOBAR.LST"));
}

}  // namespace
}  // namespace kova::test
