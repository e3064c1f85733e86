// kova beyond the standard pool: --pool auto and --pool N keep every model the standard pool
// holds byte for byte, take the models beyond it (with the sparse solver), widen the fields
// that would overflow, and count the skyline's figures in 64 bits; plain kova says how to lift
// its limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analysis/solvers/sparse_factor.h"
#include "support/generated_models.h"
#include "support/std_regex.h"
#include "model_run.h"

namespace kova::test {
namespace {

using Pool = RunOptions::Pool;
using Solver = RunOptions::Solver;

const std::string kSolverLine = "SPARSE SOLVER CHOLMOD, TERMS IN FACTOR .  =";

bool sparseAvailable() {
  std::string reason;
  return SparseFactor::Available(reason);
}

std::vector<std::filesystem::path> bundledModels() {
  const std::filesystem::path source = KOVA_SOURCE_DIR;
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"examples", "docs", "tests/analysis/fixtures"}) {
    for (const auto& entry : std::filesystem::directory_iterator(source / folder)) {
      if (entry.path().extension() == ".ANA") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(LargePool, EveryModelTheStandardPoolHoldsKeepsItsFilesByteForByte) {
  // The bundled models, a shuffled one, one with rollers, and the fan that fills the pool to
  // its last word.
  std::vector<std::pair<std::string, std::string>> models;
  for (const auto& file : bundledModels()) models.emplace_back(file.stem().string(), ReadFile(file));
  models.emplace_back("SHUFFLED", Cantilever(8, 3, 11));
  models.emplace_back("RING", QuarterRing(2, 3, -60));
  for (const auto& [name, text] : models) {
    const ModelRun plain = Analyse(name, text);
    ASSERT_EQ(plain.status, 0) << name << plain.console;
    for (const RunOptions& options : {Options(Pool::kAuto), Options(Pool::kFixed, Solver::kChosen, 11500),
                                      Options(Pool::kFixed, Solver::kChosen, 50000)}) {
      const ModelRun run = AnalyseWith(options, name, text);
      EXPECT_EQ(run.status, 0) << name;
      EXPECT_EQ(run.listing, plain.listing) << name;
      EXPECT_EQ(run.mesh, plain.mesh) << name;
      EXPECT_EQ(run.nodalValues, plain.nodalValues) << name;
      EXPECT_EQ(run.console, plain.console) << name;
    }
  }
}

TEST(LargePool, AModelJustBeyondTheStandardPoolIsTakenByTheSparseSolver) {
  // The 10 x 20 quarter ring of 231 nodes: its skyline needs more than the 11500 reals.
  const std::string ring = QuarterRing(10, 20);
  const ModelRun plain = Analyse("RING", ring);
  EXPECT_EQ(plain.status, 1);
  EXPECT_NE(plain.console.find(" ERROR 1 - OUT OF SPACE, MODEL IS TOO LARGE (7)\n"
                               " (kova --pool auto RING lifts this limit)\n"
                               " ERROR - CHECK FILENAME.LST FILE\n"),
            std::string::npos)
      << plain.console;
  EXPECT_EQ(plain.listing.find("lifts this limit"), std::string::npos);

  const ModelRun skyline = AnalyseWith(Options(Pool::kAuto, Solver::kSkyline), "RING", ring);
  ASSERT_EQ(skyline.status, 0) << skyline.console;
  EXPECT_EQ(skyline.listing.find(kSolverLine), std::string::npos);
  const ModelRun automatic = AnalyseWith(Options(Pool::kAuto), "RING", ring);
  ASSERT_EQ(automatic.status, 0) << automatic.console;
  if (!sparseAvailable()) {
    EXPECT_EQ(automatic.listing, skyline.listing);  // without CHOLMOD the skyline takes it
    return;
  }
  // The sparse solver: the same listing up to its line behind the skyline's figures, the
  // displacements to 1E-9 of the largest.
  const std::size_t at = automatic.listing.find(kSolverLine);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(automatic.listing.substr(0, at), skyline.listing.substr(0, at));
  double largest = 0;
  for (double u : skyline.displacement) largest = std::max(largest, std::fabs(u));
  for (std::size_t i = 0; i < skyline.displacement.size(); ++i) {
    EXPECT_NEAR(automatic.displacement[i], skyline.displacement[i], 1e-9 * largest) << i;
  }
  EXPECT_EQ(automatic.mesh, skyline.mesh);

  // A pool of N reals holds it with the sparse solver (whose matrix lives beside the pool),
  // not with the skyline: that is ERROR 1 (7) again, with the hint.
  EXPECT_EQ(AnalyseWith(Options(Pool::kFixed, Solver::kChosen, 12000), "RING", ring).status, 0);
  const ModelRun small = AnalyseWith(Options(Pool::kFixed, Solver::kSkyline, 12000), "RING", ring);
  EXPECT_EQ(small.status, 1);
  EXPECT_NE(small.console.find("(7)\n (kova --pool auto RING lifts this limit)\n"),
            std::string::npos);
}

// A model of `nodes` nodes, every one fixed, and no groups or load cases.
std::string fixedNodes(int nodes) {
  return "FIXED\n" + std::to_string(nodes) + " 0 0\n1 1 1 1 0 0 0 1\n" + std::to_string(nodes) +
         " 1 1 1 1 0 0 0\n0\n";
}

TEST(LargePool, APoolOfNRealsHoldsIntegersInTheStandardRatio) {
  // 23000 reals come with 10000 integers: 3333 nodes fill the equation table to its last word
  // (3 x 3333 + 1 = 10000) and pass check 1, to be refused by check 4 (10001); 3334 do not.
  const RunOptions pool = Options(Pool::kFixed, Solver::kChosen, 23000);
  const ModelRun fits = AnalyseWith(pool, "FIXED", fixedNodes(3333));
  EXPECT_EQ(fits.status, 1);
  EXPECT_NE(fits.console.find(" ERROR 1 - OUT OF SPACE, MODEL IS TOO LARGE (4)\n"), std::string::npos)
      << fits.console;
  EXPECT_EQ(AnalyseWith(pool, "FIXED", fixedNodes(3332)).status, 1);  // no equations
  EXPECT_NE(AnalyseWith(pool, "FIXED", fixedNodes(3332)).console.find("NO FREE DEGREE"),
            std::string::npos);
  const ModelRun over = AnalyseWith(pool, "FIXED", fixedNodes(3334));
  EXPECT_EQ(over.status, 1);
  EXPECT_NE(over.console.find(" ERROR 1 - OUT OF SPACE, MODEL IS TOO LARGE (1)\n"
                              " (kova --pool auto FIXED lifts this limit)\n"),
            std::string::npos)
      << over.console;
  // A growing pool never says so.
  const ModelRun grows = AnalyseWith(Options(Pool::kAuto), "FIXED", fixedNodes(100000));
  EXPECT_NE(grows.console.find("NO FREE DEGREE OF FREEDOM"), std::string::npos);
  EXPECT_EQ(grows.console.find("lifts this limit"), std::string::npos);
}

TEST(LargePool, FieldsTooNarrowForTheirNumbersWiden) {
  if (!sparseAvailable()) GTEST_SKIP() << "this build has no CHOLMOD";
  // 6000 bars free in X and Y: node and equation numbers beyond their columns (the inner nodes
  // are a mechanism, refused once every section before the stiffness matrix is written).
  const ModelRun loose = AnalyseWith(Options(Pool::kAuto), "LOOSE", Chain(6000, true));
  EXPECT_EQ(loose.status, 1);
  const std::vector<std::string> lines = Lines(loose.listing);
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // The node table: a number of 4 digits in its 3 columns, at the start of the line.
  EXPECT_TRUE(has("999  0  0  1   9.980E+02  0.000E+00  0.000E+00   0"));
  EXPECT_TRUE(has("1000  0  0  1   9.990E+02  0.000E+00  0.000E+00   0"));
  // Equation numbers of 5 digits fill their columns; behind a digit they take a blank.
  EXPECT_TRUE(has("    5001    9999 10000    0"));
  EXPECT_TRUE(has("    5002   10001 10002    0"));
  EXPECT_TRUE(has("    6000   11997 11998    0"));
  EXPECT_TRUE(has("    6001       0    0    0"));
  EXPECT_TRUE(has(" 6000 TRUSS ELEMENTS IN THIS GROUP"));
  // Nowhere a row of asterisks.
  EXPECT_EQ(loose.listing.find("**"), std::string::npos);
  // ERROR 10 names an equation of the mechanism, in full whatever its width.
  EXPECT_TRUE(std::regex_search(loose.console,
                                std::regex(" NEGATIVE STIFFNESS DIAGONAL TERM FOR EQUATION +[1-9][0-9]*\n")))
      << loose.console;

  // Plain kova, given the same listing sections within the standard pool, keeps its stars.
  const ModelRun plain = Analyse("CHAIN", Chain(1200, false));
  EXPECT_EQ(plain.status, 1);
  EXPECT_NE(plain.listing.find("\n***  0  1  1   9.990E+02"), std::string::npos);
}

TEST(LargePool, TheSkylineFiguresOfALargeModelCountIn64Bits) {
  if (!sparseAvailable()) GTEST_SKIP() << "this build has no CHOLMOD";
  // The fan of 35000 nodes: equations 1 and 2 at the hub, 3 at node 3, 2n - 4 and 2n - 3 at
  // node n >= 4, so E = 69997; every bar reaches equation 1, so column i holds i terms and the
  // skyline E (E + 1) / 2 = 2449825003 terms, beyond 2^31.
  const std::int64_t e = 69997;
  const ModelRun fan = AnalyseWith(Options(Pool::kAuto), "FAN", Fan(35000));
  ASSERT_EQ(fan.status, 0) << fan.console;
  EXPECT_NE(fan.listing.find("NUMBER OF EQUATIONS. . . . . . . . . . .  =69997\n"
                             "NUMBER OF STIFFNESS MATRIX TERMS . . . .  = " +
                             std::to_string(e * (e + 1) / 2) +
                             "\n"
                             "MAXIMUM HALF BANDWIDTH . . . . . . . . .  =69997\n"
                             "AVERAGE HALF BANDWIDTH . . . . . . . . .  =" +
                             std::to_string((e + 1) / 2) + "\n" + kSolverLine),
            std::string::npos);
  // The hub carries the load: the fan's first node moves down, the pinned nodes do not.
  EXPECT_LT(fan.Displacement(1, 2), 0);
  EXPECT_EQ(fan.Displacement(2, 1), 0);
  // The skyline by hand: its terms are beyond the pool's 32-bit indices, ERROR 1 (7) even for
  // a pool that grows, and no hint to lift a limit that cannot be lifted.
  const ModelRun skyline = AnalyseWith(Options(Pool::kAuto, Solver::kSkyline), "FAN", Fan(35000));
  EXPECT_EQ(skyline.status, 1);
  EXPECT_NE(skyline.console.find(" ERROR 1 - OUT OF SPACE, MODEL IS TOO LARGE (7)\n"
                                 " ERROR - CHECK FILENAME.LST FILE\n"),
            std::string::npos)
      << skyline.console;
}

TEST(LargePool, OptionsStandBeforeOrAfterTheNameOrWithTheQuestion) {
  const std::filesystem::path folder = TestFolder();
  const std::string ring = QuarterRing(10, 20);
  std::vector<std::string> listings;
  for (const char* run : {"before", "after", "asked", "plain"}) {
    std::filesystem::create_directories(folder / run);
    WriteFile(folder / run / "RING.ANA", ring);
  }
  const std::string kova = "'" KOVA_PROGRAM "' ";
  EXPECT_EQ(RunInFolder(folder / "before", kova + "--pool auto ring").status, 0);
  EXPECT_EQ(RunInFolder(folder / "after", kova + "ring --pool=auto").status, 0);
  EXPECT_EQ(RunInFolder(folder / "asked", kova + "--pool auto", "ring\n").status, 0);
  const ProgramRun plain = RunInFolder(folder / "plain", kova + "ring");
  EXPECT_EQ(plain.status, 1);
  EXPECT_NE(plain.out.find(" (kova --pool auto ring lifts this limit)\n"
                           " ERROR - CHECK FILENAME.LST FILE\n"),
            std::string::npos)
      << plain.out;
  for (const char* file : {"RING.LST", "RING.MSH", "RING.NVL"}) {
    const std::string before = ReadFile(folder / "before" / file);
    EXPECT_FALSE(before.empty()) << file;
    EXPECT_EQ(ReadFile(folder / "after" / file), before) << file;
    EXPECT_EQ(ReadFile(folder / "asked" / file), before) << file;
  }
}

}  // namespace
}  // namespace kova::test
