// kovainp as a program: the deck's name beside the analysis file, the messages and exit status of
// a file that is missing, unreadable or refused, and the command line.
#include "ccx/kovainp.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/program_run.h"

namespace kova {
namespace {

namespace fs = std::filesystem;
using test::ProgramRun;
using test::ReadFile;
using test::RunInFolder;
using test::TestFolder;
using test::WriteFile;

// The single quotes keep a program path with spaces as one shell word. Arguments are appended
// behind them as they stand, so a name with special characters has to bring its own quotes.
const std::string kKovainp = std::string("'") + KOVAINP_PROGRAM + "'";
const fs::path kExamples = fs::path(KOVA_SOURCE_DIR) / "examples";

TEST(Kovainp, WritesNameInpBesideTheAnalysisFileFoundInAnyCase) {
  const fs::path folder = TestFolder();
  fs::create_directories(folder / "models");
  // `argument` is what follows the program on the command line, with or without the extension:
  // models/Truss.ana finds models/truss.ana. The deck's name puts only the stem in capitals, so
  // the folder stays "models" and the result is models/TRUSS.inp. In the second case the deck on
  // disk keeps the raw line feed and escape byte, while `out` expects them as \x0A and \x1B.
  const struct {
    const char *file, *argument, *deck, *out;
  } cases[] = {
      {"models/truss.ana", "models/Truss.ana", "models/TRUSS.inp",
       "KOVAINP: Reading models/truss.ana\n"
       "KOVAINP: models/TRUSS.inp written, 6 nodes, 9 elements, 1 steps\n"},
      // A name's control bytes reach the terminal written out.
      {"t\n\x1B[2J.ana", "'t\n\x1B[2J'", "T\n\x1B[2J.inp",
       "KOVAINP: Reading t\\x0A\\x1B[2J.ana\n"
       "KOVAINP: T\\x0A\\x1B[2J.inp written, 6 nodes, 9 elements, 1 steps\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // copy_file throws when its target exists, so each case needs a file name of its own.
    fs::copy_file(kExamples / "TRUSS.ANA", folder / c.file);
    const ProgramRun run = RunInFolder(folder, kKovainp + " " + c.argument);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out, c.out);
    EXPECT_TRUE(fs::exists(folder / c.deck));
  }
  // rfind with position 0 can match only at the very start, so 0 means the deck begins with this
  // line. It names the analysis file without its folder.
  EXPECT_EQ(
      ReadFile(folder / "models/TRUSS.inp").rfind("** written by kovainp from truss.ana\n", 0), 0u);
  // Without a name it asks for one.
  fs::remove(folder / "models/TRUSS.inp");
  // The name now comes from the third argument, as typed input. The earlier deck was removed
  // first, so the one found next can only be from this run.
  EXPECT_EQ(RunInFolder(folder, kKovainp, "models/truss\n").status, 0);
  EXPECT_TRUE(fs::exists(folder / "models/TRUSS.inp"));
  EXPECT_EQ(InpFileName("models/plate").string(), "models/PLATE.inp");
  // Axisymmetric triangles are written with a note that ccx's element is another one.
  WriteFile(folder / "RING.ANA",
            "R\n3 1 0\n1 1 1 1 1 0 0 0\n2 0 1 1 2 0 0 0\n3 0 0 1 2 1 0 0\n0\n"
            "5 1 1\n1 1E3 0.3\n1 1 2 3 3 1 0\n");
  // The triangle is the element whose third node is repeated (1 2 3 3). The model has no load
  // case, hence 0 steps, and is still written.
  EXPECT_EQ(RunInFolder(folder, kKovainp + " ring").out,
            "KOVAINP: Reading RING.ANA\nKOVAINP: RING.inp written, 3 nodes, 1 elements, 0 steps\n"
            "KOVAINP: 1 axisymmetric triangles written as CAX3, a different element from kova's: "
            "expect displacements that differ a little\n");
}

TEST(Kovainp, FilesItCannotUseEndWithTheirMessageAndNoDeck) {
  const fs::path folder = TestFolder();
  // A deck from before, to show that a failed run neither empties nor deletes it.
  WriteFile(folder / "OLD.inp", "an older deck\n");
  WriteFile(folder / "OLD.ANA", "T\n2 1 0\n1 1 1 1 0 0 0 0\n2 0 0 0 1 0 0 x\n");
  WriteFile(folder / "BEAM.ANA",
            "T\n2 1 0\n1 1 1 1 0 0 0 0\n2 0 0 0 1 0 0 0\n0\n2 1 1\n1 1 1 1 1\n1 1 2 1 0\n");
  // A truss with a temperature change behind its group.
  WriteFile(folder / "HOT.ANA",
            "T\n2 1 1\n1 1 1 1 0 0 0 0\n2 1 1 1 1 0 0 0\n0\n1 0\n1 1 1\n1 1 1\n1 1 2 1 0\n"
            "** heated\n*Temperature\n1 1 1 1E-5 20 0 0\n");
  // A folder that carries an analysis file's name: the lookup succeeds, but there is nothing to
  // read.
  fs::create_directories(folder / "DIR.ANA");
  const struct {
    const char* name;
    std::string errors;
  } cases[] = {
      {"none", " cannot find analysis file NONE.ANA\n"},
      {"'n\x1B'", " cannot find analysis file N\\x1B.ANA\n"},
      {"dir", " DIR.ANA is a folder, not a file\n"},
      {"old",
       " INPUT ERROR - FILE OLD.ANA, LINE 4, NODE RECORD: \"x\" IS NOT AN INTEGER\n"
       "KOVAINP: the analysis file cannot be used, nothing written\n"},
      {"beam",
       " BEAM.ANA: GROUP 1 HOLDS BEAM ELEMENTS, WHICH KOVAINP DOES NOT WRITE: CALCULIX EXPANDS "
       "BEAMS TO 3-D, AND ITS RESULTS WOULD NOT MATCH KOVA'S PLANE FRAMES\n"
       "KOVAINP: nothing written\n"},
      {"hot",
       " HOT.ANA, LINE 11: *TEMPERATURE - KOVAINP TAKES NO SECTIONS BEHIND THE ELEMENT GROUPS\n"
       "KOVAINP: nothing written\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunInFolder(folder, kKovainp + " " + c.name);
    EXPECT_EQ(run.status, kKovainpFailure);
    EXPECT_EQ(run.errors, c.errors);
  }
  EXPECT_EQ(ReadFile(folder / "OLD.inp"), "an older deck\n");  // left as it was
  EXPECT_FALSE(fs::exists(folder / "BEAM.inp"));
}

// Requested information goes to the normal output with status 0. A surplus name gets the same
// usage line on the error output, with status 64, the EX_USAGE of sysexits.h.
TEST(Kovainp, CommandLine) {
  const fs::path folder = TestFolder();
  ProgramRun run = RunInFolder(folder, kKovainp + " --version");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "kovainp 1.0\n");
  run = RunInFolder(folder, kKovainp + " --help");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("usage: kovainp [NAME]\n", 0), 0u);
  run = RunInFolder(folder, kKovainp + " one two");
  EXPECT_EQ(run.status, 64);
  EXPECT_EQ(run.errors.rfind("usage: kovainp [NAME]\n", 0), 0u);
}

}  // namespace
}  // namespace kova
