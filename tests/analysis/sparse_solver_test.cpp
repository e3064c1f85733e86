// The sparse solver: its pivots are those of the elimination in its own order, it agrees with
// the skyline on every bundled and test model, on shuffled numbering and on inclined rollers,
// its support reactions are the skyline's, and it refuses the mechanisms the skyline refuses
// with the same ERROR 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "analysis/solvers/sparse_factor.h"
#include "analysis/solvers/sparse_system.h"
#include "support/generated_models.h"
#include "support/std_regex.h"
#include "model_run.h"

namespace kova::test {
namespace {

const RunOptions kSparse = Options(RunOptions::Pool::kAuto, RunOptions::Solver::kSparse);

bool sparseAvailable() {
  std::string reason;
  return SparseFactor::Available(reason);
}

#define REQUIRE_SPARSE()                                                  \
  if (!sparseAvailable()) GTEST_SKIP() << "this build has no sparse factor"

// The listing's label of the factor's line, the same width for each factor's name.
std::string solverLabel() {
  const std::string name = SparseFactor::Name();
  if (name == "EIGEN") return "SPARSE SOLVER EIGEN, TERMS IN FACTOR . .  =";
  return "SPARSE SOLVER CHOLMOD, TERMS IN FACTOR .  =";
}

double largestMagnitude(const std::vector<double>& values) {
  double largest = 0;
  for (double v : values) largest = std::max(largest, std::fabs(v));
  return largest;
}

// The skyline's and the sparse solver's displacements of one model agree to 1E-9 of the
// largest.
void expectAgreement(const std::string& name, const std::string& text) {
  const ModelRun skyline = Analyse(name, text);
  const ModelRun sparse = AnalyseWith(kSparse, name, text);
  ASSERT_EQ(skyline.status, 0) << name << skyline.console;
  ASSERT_EQ(sparse.status, 0) << name << sparse.console;
  ASSERT_EQ(sparse.displacement.size(), skyline.displacement.size()) << name;
  const double largest = largestMagnitude(skyline.displacement);
  ASSERT_GT(largest, 0) << name;
  for (std::size_t i = 0; i < skyline.displacement.size(); ++i) {
    EXPECT_NEAR(sparse.displacement[i], skyline.displacement[i], 1e-9 * largest)
        << name << ", node " << i / 3 + 1 << ", direction " << i % 3 + 1;
  }
  // The listing names the solver right behind the skyline's four figures.
  EXPECT_TRUE(std::regex_search(
      sparse.listing, std::regex("AVERAGE HALF BANDWIDTH . . . . . . . . .  = *[0-9]+\n" +
                                 std::regex_replace(solverLabel(), std::regex("[.]"), "\\.") +
                                 " *[1-9][0-9]*\n\n")))
      << name;
}

std::vector<std::filesystem::path> modelsIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), ::toupper);
    if (extension == ".ANA") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(SparseSolver, AgreesWithTheSkylineOnEveryBundledAndTestModel) {
  REQUIRE_SPARSE();
  const std::filesystem::path source = KOVA_SOURCE_DIR;
  int solved = 0;
  for (const char* folder : {"examples", "docs", "tests/analysis/fixtures",
                             "tests/fuzz/regression/analysis_file"}) {
    for (const std::filesystem::path& file : modelsIn(source / folder)) {
      const std::string text = ReadFile(file);
      const ModelRun skyline = Analyse("MODEL", text);
      if (skyline.status != 0) {
        // The models that end in an error stop end in the same one.
        const ModelRun sparse = AnalyseWith(kSparse, "MODEL", text);
        EXPECT_EQ(sparse.status, skyline.status) << file;
        EXPECT_EQ(Lines(sparse.console).back(), Lines(skyline.console).back()) << file;
        continue;
      }
      expectAgreement(file.stem().string(), text);
      ++solved;
    }
  }
  EXPECT_GE(solved, 8);
}

// A braced truss panel, pinned at node 1, held in X at node 4 and with node 2 on an inclined
// roller: sound at every angle of the roller.
std::string rollerTruss(double angle) {
  char text[512];
  std::snprintf(text, sizeof text,
                "ROLLER TRUSS\n4 1 1\n1 1 1 1 0 0 0 0\n2 0 0 1 4 0 0 0\n3 0 0 1 4 3 0 0\n"
                "4 1 0 1 0 3 0 0\n1\n2 %.6g\n1 3\n3 1 10\n3 2 -5\n2 2 -7\n1 6 1\n1 2E5 1E-2\n"
                "1 1 2 1 0\n2 2 3 1 0\n3 3 4 1 0\n4 4 1 1 0\n5 1 3 1 0\n6 2 4 1 0\n",
                angle);
  return text;
}

// On a ring of some thousands of equations, shuffled cantilevers and rollers among them, each
// factor keeps to 5E-11 of the largest displacement from the skyline, so that the two factors
// (this build's and the other's, CHOLMOD natively, Eigen in the web page) agree to 1E-10.
TEST(SparseSolver, KeepsTo5E11OfTheSkylineOnThousandsOfEquations) {
  REQUIRE_SPARSE();
  for (const auto& [name, text] : {std::pair<std::string, std::string>{"RING", QuarterRing(30, 60, -60)},
                                   {"SHUFFLED", Cantilever(40, 32, 3)}}) {
    const ModelRun skyline =
        AnalyseWith(Options(RunOptions::Pool::kAuto, RunOptions::Solver::kSkyline), name, text);
    const ModelRun sparse = AnalyseWith(kSparse, name, text);
    ASSERT_EQ(skyline.status, 0) << skyline.console;
    ASSERT_EQ(sparse.status, 0) << sparse.console;
    ASSERT_GT(sparse.displacement.size(), 3000u);
    const double largest = largestMagnitude(skyline.displacement);
    double worst = 0;
    for (std::size_t i = 0; i < skyline.displacement.size(); ++i) {
      worst = std::max(worst, std::fabs(sparse.displacement[i] - skyline.displacement[i]));
    }
    EXPECT_LE(worst, 5e-11 * largest) << name;
  }
}

TEST(SparseSolver, AgreesOnShuffledNumberingAndInclinedRollers) {
  REQUIRE_SPARSE();
  // The shuffle makes no difference to the sparse solver, whose ordering is its own.
  expectAgreement("SHUFFLED", Cantilever(12, 5, 7));
  // Rollers: the X equation the master (|t| < 1), the Y equation the master, a steep positive
  // angle taken as vertical (f = 0) and a steep negative one with its exact cotangent.
  for (double angle : {30.0, -30.0, 60.0, -45.0, 45.0, 89.99, -89.99, 0.0}) {
    expectAgreement("ROLLER", rollerTruss(angle));
  }
  expectAgreement("RING", QuarterRing(3, 4, 89.99));
  expectAgreement("RING", QuarterRing(3, 4, -60));
  // The inclined node of the slave is where the roller puts it: Y = tan(angle) X.
  const ModelRun sparse = AnalyseWith(kSparse, "ROLLER", rollerTruss(30));
  ASSERT_EQ(sparse.status, 0);
  EXPECT_NEAR(sparse.Displacement(2, 2), std::tan(30 * 3.1415926536 / 180) * sparse.Displacement(2, 1),
              1e-15);
}

TEST(SparseSolver, SolvesSoundModelsOfLargeContrast) {
  REQUIRE_SPARSE();
  // Two bars in series, the first 1E8 times stiffer: the tip moves by F (L1 / E1 A + L2 / E2 A).
  const std::string series =
      "SERIES\n3 1 1\n1 1 1 1 0 0 0 0\n2 0 1 1 1 0 0 0\n3 0 1 1 2 0 0 0\n0\n1 1\n3 1 10\n"
      "1 2 2\n1 1E11 1\n2 1E3 1\n1 1 2 1 0\n2 2 3 2 0\n";
  expectAgreement("SERIES", series);
  const ModelRun run = AnalyseWith(kSparse, "SERIES", series);
  EXPECT_NEAR(run.Displacement(3, 1), 10 * (1 / 1e11 + 1 / 1e3), 1e-12);
  // A cantilever of 200 beam elements: the tip deflection F L^3 / (3 E I), which the beam
  // element gives exactly. Its matrix is so ill-conditioned (axial, bending and rotation terms
  // of 4E7, 1.5E9 and 1.3E6 over 200 elements) that rounding moves both solvers' tips by about
  // 1E-8 of it, each its own way: they agree, and meet the closed form, to 1E-7.
  const std::string beam =
      "BEAM\n201 1 1\n1 1 1 1 0 0 0 0\n2 0 0 0 0.05 0 0 1\n201 0 0 0 10 0 0 0\n0\n1 1\n"
      "201 2 -1\n2 200 1\n1 2E8 1E-2 8E-5 0.1\n1 1 2 1 1\n200 200 201 1 0\n";
  const double exact = -1000.0 / (3 * 2e8 * 8e-5);
  const ModelRun skyline = Analyse("BEAM", beam);
  const ModelRun sparse = AnalyseWith(kSparse, "BEAM", beam);
  ASSERT_EQ(skyline.status, 0) << skyline.console;
  ASSERT_EQ(sparse.status, 0) << sparse.console;
  EXPECT_NEAR(sparse.Displacement(201, 2) / exact, 1.0, 1e-7);
  EXPECT_NEAR(skyline.Displacement(201, 2) / exact, 1.0, 1e-7);
  for (std::size_t i = 0; i < skyline.displacement.size(); ++i) {
    EXPECT_NEAR(sparse.displacement[i], skyline.displacement[i], 1e-7 * std::fabs(exact)) << i;
  }
}

// Rotates the coordinates of every node record (lines 3 to 2 + nodes) of `text` by `degrees`.
std::string rotated(const std::string& text, int nodes, double degrees) {
  const double a = degrees * 3.14159265358979323846 / 180;
  std::vector<std::string> lines = Lines(text);
  for (int n = 0; n < nodes; ++n) {
    std::istringstream in(lines[2 + n]);
    int number, cx, cy, cz, increment;
    double x, y, z;
    in >> number >> cx >> cy >> cz >> x >> y >> z >> increment;
    char line[160];
    std::snprintf(line, sizeof line, "%d %d %d %d %.17g %.17g %.17g %d", number, cx, cy, cz,
                  x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a), z,
                  increment);
    lines[2 + n] = line;
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

struct Mechanism {
  const char* name;
  std::string text;
  std::set<int> moving;  // the nodes whose equations may be named
  bool skylineRefuses;   // the skyline refuses it too (without the relative pivot test, only
                         // the mechanisms whose pivot comes out zero or negative)
};

std::vector<Mechanism> mechanisms() {
  // Every node record on its own line, written in full, so that `rotated` can turn them.
  const std::string beam =
      "BEAM PINNED AT ONE END ONLY\n2 1 1\n1 1 1 0 0 0 0 0\n2 0 0 0 3 0 0 0\n0\n1 1\n2 2 -1\n"
      "2 1 1\n1 2E8 1E-2 8E-5 0.1\n1 1 2 1 0\n";
  const std::string panel =
      "PANEL WITHOUT ITS DIAGONAL\n4 1 1\n1 1 1 1 0 0 0 0\n2 1 1 1 1 0 0 0\n3 0 0 1 1 1 0 0\n"
      "4 0 0 1 0 1 0 0\n0\n1 1\n3 1 1\n1 4 1\n1 2E5 1\n1 1 2 1 0\n2 2 3 1 0\n3 3 4 1 0\n"
      "4 4 1 1 0\n";
  std::string plate = "PLATE HELD AT ONE NODE\n15 1 1\n";
  for (int i = 0; i <= 4; ++i) {
    for (int j = 0; j <= 2; ++j) {
      const int fixed = i == 0 && j == 0 ? 1 : 0;
      plate += std::to_string(3 * i + j + 1) + " " + std::to_string(fixed) + " " +
               std::to_string(fixed) + " 1 " + std::to_string(i) + " " + std::to_string(j) +
               " 0 0\n";
    }
  }
  plate += "0\n1 1\n15 2 -1\n3 8 1\n1 2E5 0.3\n";
  for (int i = 0, k = 1; i < 4; ++i) {
    for (int j = 0; j < 2; ++j, ++k) {
      const int n = 3 * i + j + 1;
      plate += std::to_string(k) + " " + std::to_string(n) + " " + std::to_string(n + 3) + " " +
               std::to_string(n + 4) + " " + std::to_string(n + 1) + " 1 0\n";
    }
  }
  const std::string collinear =
      "FOUR COLLINEAR BARS\n5 1 1\n1 1 1 1 0 0 0 0\n2 0 0 1 1 0 0 0\n3 0 0 1 2 0 0 0\n"
      "4 0 0 1 3 0 0 0\n5 1 1 1 4 0 0 0\n0\n1 1\n3 2 -1\n1 4 1\n1 2E5 1\n1 1 2 1 1\n"
      "4 4 5 1 0\n";
  const std::string freeTruss =
      "FREE TRUSS\n3 1 1\n1 0 0 1 0 0 0 0\n2 0 0 1 2 0 0 0\n3 0 0 1 1 1 0 0\n0\n1 1\n3 2 -1\n"
      "1 3 1\n1 2E5 1\n1 1 2 1 0\n2 2 3 1 0\n3 3 1 1 0\n";
  const std::string freeFrame =
      "FREE FRAME\n3 1 1\n1 0 0 0 0 0 0 0\n2 0 0 0 0 3 0 0\n3 0 0 0 4 3 0 0\n0\n1 1\n3 1 1\n"
      "2 2 1\n1 2E8 1E-2 8E-5 0.1\n1 1 2 1 0\n2 2 3 1 0\n";
  const std::string freePlate =
      "FREE PLATE\n4 1 1\n1 0 0 1 0 0 0 0\n2 0 0 1 1 0 0 0\n3 0 0 1 1 1 0 0\n4 0 0 1 0 1 0 0\n"
      "0\n1 1\n3 1 1\n3 1 1\n1 2E5 0.3\n1 1 2 3 4 1 0\n";
  auto across = [](double barAngle, double rollerAngle) {
    // Two collinear bars between two pins, the middle node on a roller across them.
    const double a = barAngle * 3.14159265358979323846 / 180;
    char text[512];
    std::snprintf(text, sizeof text,
                  "ROLLER ACROSS TWO BARS\n3 1 1\n1 1 1 1 0 0 0 0\n2 0 0 1 %.17g %.17g 0 0\n"
                  "3 1 1 1 %.17g %.17g 0 0\n1\n2 %.10g\n1 1\n2 1 1\n1 2 1\n1 2E5 1\n1 1 2 1 0\n"
                  "2 2 3 1 0\n",
                  std::cos(a), std::sin(a), 2 * std::cos(a), 2 * std::sin(a), rollerAngle);
    return std::string(text);
  };
  const std::string negative =
      "NEGATIVE MODULUS ON A ROLLER\n3 1 1\n1 1 1 1 0 0 0 0\n2 0 0 1 4 0 0 0\n"
      "3 1 1 1 4 3 0 0\n1\n2 30\n1 1\n2 2 -10\n1 2 1\n1 -2E5 1\n1 1 2 1 0\n2 2 3 1 0\n";

  std::vector<Mechanism> cases;
  for (double degrees : {0.0, 30.0, 73.0}) {
    cases.push_back({"beam pinned at one end", rotated(beam, 2, degrees), {1, 2}, degrees == 0});
    cases.push_back({"panel without diagonal", rotated(panel, 4, degrees), {3, 4}, degrees == 0});
    cases.push_back({"plate held at one node", rotated(plate, 15, degrees),
                     {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, false});
    cases.push_back({"collinear bars", rotated(collinear, 5, degrees), {2, 3, 4}, degrees == 0});
    cases.push_back({"free truss", rotated(freeTruss, 3, degrees), {1, 2, 3}, false});
    cases.push_back({"free frame", rotated(freeFrame, 3, degrees), {1, 2, 3}, false});
    cases.push_back({"free plate", rotated(freePlate, 4, degrees), {1, 2, 3, 4}, false});
  }
  cases.push_back({"roller across bars at 0", across(0, 89.99), {2}, true});
  cases.push_back({"roller across bars at 30", across(30, -60), {2}, false});
  cases.push_back({"roller across bars at 73", across(73, -17), {2}, false});
  cases.push_back({"negative modulus on a roller", negative, {2}, false});
  return cases;
}

// The equations of `nodes` as the listing numbers them.
std::set<int> equationsOf(const std::string& listing, const std::set<int>& nodes) {
  std::set<int> equations;
  const std::vector<std::string> lines = Lines(listing);
  const auto heading = std::find(lines.begin(), lines.end(), "       #       X    Y    Z");
  for (auto it = heading + 1; it != lines.end() && !it->empty(); ++it) {
    std::istringstream in(*it);
    int node, x, y, z;
    if (!(in >> node >> x >> y >> z) || nodes.count(node) == 0) continue;
    for (int e : {x, y, z}) {
      if (e != 0) equations.insert(e);
    }
  }
  return equations;
}

TEST(SparseSolver, RefusesMechanismsWithError10NamingAnEquationOfTheMechanism) {
  REQUIRE_SPARSE();
  // A pivot that is not positive, or one that is small compared with its diagonal and whose
  // mode moves every element rigidly.
  const std::regex error10(
      "\n\n ERROR 10 - STIFFNESS MATRIX NOT POSITIVE DEFINITE  \n\n"
      "(?: NEGATIVE STIFFNESS DIAGONAL TERM FOR EQUATION +([0-9]+)\n\n"
      " VALUE = +-?0\\.[0-9]{12}E[-+][0-9]{2}"
      "| STIFFNESS DIAGONAL TERM FOR EQUATION +([0-9]+) SMALL COMPARED WITH THE DIAGONAL\n\n"
      " VALUE = +0\\.[0-9]{12}E[-+][0-9]{2}\n DIAGONAL = +0\\.[0-9]{12}E[-+][0-9]{2})"
      "\n ERROR - CHECK FILENAME.LST FILE\n$");
  for (const Mechanism& m : mechanisms()) {
    const ModelRun sparse = AnalyseWith(kSparse, "MECH", m.text);
    EXPECT_EQ(sparse.status, 1) << m.name << sparse.console;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(sparse.console, match, error10)) << m.name << sparse.console;
    const int equation = std::stoi(match[1].matched ? match[1].str() : match[2].str());
    EXPECT_EQ(equationsOf(sparse.listing, m.moving).count(equation), 1u)
        << m.name << ": equation " << equation;
    if (m.skylineRefuses) {
      const ModelRun skyline = Analyse("MECH", m.text);
      EXPECT_EQ(skyline.status, 1) << m.name;
      EXPECT_TRUE(std::regex_search(skyline.console, error10)) << m.name << skyline.console;
    }
  }
}

TEST(SparseSolver, RefusesANodeOnTwoInclinedBoundaries) {
  REQUIRE_SPARSE();
  std::string text = rollerTruss(30);
  text.replace(text.find("1\n2 30\n"), 7, "2\n2 30\n2 40\n");
  const ModelRun run = AnalyseWith(kSparse, "TWICE", text);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.console.find(" ERROR - NODE   2 IS ON MORE THAN ONE INCLINED BOUNDARY, WHICH "
                             "THE SPARSE SOLVER CANNOT TAKE\n"),
            std::string::npos)
      << run.console;
}

// The reaction tables (kova --reactions) of the models in a listing, each from its heading to
// its LOAD line.
std::vector<std::string> reactionTables(const std::string& listing) {
  std::vector<std::string> tables;
  for (std::size_t at = listing.find("\n R E A C T I O N S \n"); at != std::string::npos;
       at = listing.find("\n R E A C T I O N S \n", at + 1)) {
    const std::size_t load = listing.find("\nLOAD", at);
    tables.push_back(listing.substr(at + 1, listing.find('\n', load + 1) - at));
  }
  return tables;
}

TEST(SparseSolver, ReactionsAreTheSkylines) {
  REQUIRE_SPARSE();
  RunOptions skylineReactions;
  skylineReactions.reactions = true;
  RunOptions sparseReactions = kSparse;
  sparseReactions.reactions = true;
  const std::filesystem::path source = KOVA_SOURCE_DIR;
  const struct {
    const char* name;
    std::string text;
  } models[] = {
      // Rollers with the X and with the Y equation the master, and one taken as vertical.
      {"ROLLER30", rollerTruss(30)},
      {"ROLLER-60", rollerTruss(-60)},
      {"ROLLER89", rollerTruss(89.99)},
      // A beam on a 45 degree roller, a bar and a ring in three groups.
      {"MIXED", ReadFile(source / "tests/analysis/fixtures/MIXED.ANA")},
      {"PLATE", ReadFile(source / "examples/PLATE.ANA")},
  };
  for (const auto& m : models) {
    SCOPED_TRACE(m.name);
    const ModelRun skyline = Analyse(m.name, m.text, "", skylineReactions);
    const ModelRun sparse = Analyse(m.name, m.text, "", sparseReactions);
    ASSERT_EQ(skyline.status, 0) << skyline.console;
    ASSERT_EQ(sparse.status, 0) << sparse.console;
    ASSERT_NE(sparse.listing.find(solverLabel()), std::string::npos);
    ASSERT_TRUE(skyline.reactions && sparse.reactions);
    const ReactionTable& expected = *skyline.reactions;
    const ReactionTable& table = *sparse.reactions;
    ASSERT_EQ(table.rows.size(), expected.rows.size());
    const double scale = std::max(std::fabs(expected.load[0]), std::fabs(expected.load[1]));
    ASSERT_GT(scale, 0);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      EXPECT_EQ(table.rows[r].node, expected.rows[r].node) << "row " << r;
      for (int dof = 0; dof < 3; ++dof) {
        EXPECT_NEAR(table.rows[r].value[dof], expected.rows[r].value[dof], 1e-9 * scale)
            << "node " << expected.rows[r].node << ", direction " << dof + 1;
      }
    }
    for (int dof = 0; dof < 2; ++dof) {
      EXPECT_NEAR(table.sum[dof], expected.sum[dof], 1e-9 * scale) << "direction " << dof + 1;
      EXPECT_EQ(table.load[dof], expected.load[dof]) << "direction " << dof + 1;
    }
    EXPECT_EQ(reactionTables(sparse.listing).size(), reactionTables(skyline.listing).size());
  }

  // The same through kova's command line, the options on either side of the name. The program
  // is the native build's, whose factor is CHOLMOD's: its tables are compared with this
  // build's only when that is CHOLMOD too.
  if (std::string(SparseFactor::Name()) != "CHOLMOD") return;
  const std::filesystem::path folder = TestFolder();
  WriteFile(folder / "PLATE.ANA", ReadFile(source / "examples/PLATE.ANA"));
  const ModelRun inProcess = Analyse("PLATE", ReadFile(source / "examples/PLATE.ANA"), "",
                                     sparseReactions);
  for (const char* arguments :
       {"--reactions --solver sparse plate", "plate --solver=sparse --reactions"}) {
    const ProgramRun run = RunInFolder(folder, "'" KOVA_PROGRAM "' " + std::string(arguments));
    ASSERT_EQ(run.status, 0) << arguments << run.out << run.errors;
    const std::string listing = ReadFile(folder / "PLATE.LST");
    EXPECT_NE(listing.find("SPARSE SOLVER CHOLMOD"), std::string::npos) << arguments;
    const std::vector<std::string> tables = reactionTables(listing);
    ASSERT_EQ(tables.size(), 1u) << arguments;
    EXPECT_EQ(tables, reactionTables(inProcess.listing)) << arguments;
  }
}

// The pivots of A = L D L^T in the factor's own order, worked out densely.
std::vector<double> densePivots(const std::vector<std::vector<double>>& a,
                                const std::vector<std::int64_t>& order, std::int64_t upTo) {
  const std::size_t n = order.size();
  std::vector<std::vector<double>> p(n, std::vector<double>(n));
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) p[i][j] = a[order[i]][order[j]];
  }
  std::vector<double> pivots;
  for (std::int64_t k = 0; k <= upTo && k < static_cast<std::int64_t>(n); ++k) {
    const double d = p[k][k];
    pivots.push_back(d);
    for (std::size_t i = k + 1; i < n; ++i) {
      const double factor = p[i][k] / d;
      for (std::size_t j = k + 1; j < n; ++j) p[i][j] -= factor * p[k][j];
    }
  }
  return pivots;
}

TEST(SparseSolver, PivotsAreThoseOfTheEliminationInTheFactorsOrder) {
  REQUIRE_SPARSE();
  // A banded matrix of 60 equations, positive definite, then made indefinite at one diagonal
  // term, or singular by a last equation that repeats the one before: the factor stops where
  // the elimination meets the first pivot that is not positive and gives the pivots up to
  // there, also inside the supernode it stopped in; a singular matrix leaves a pivot of
  // rounding noise.
  const int n = 60;
  struct Case {
    int changed;  // -1: none; n - 1: the last equation repeats the one before
    double diagonal;
    bool stops;
  };
  auto matrix = [&](const Case& c) {
    std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i) {
      for (int j = std::max(0, i - 4); j <= std::min(n - 1, i + 4); ++j) {
        a[i][j] = i == j ? 10.0 + i % 3 : -1.0 / (1 + std::abs(i - j)) - 0.01 * ((i + j) % 5);
      }
    }
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < i; ++j) a[i][j] = a[j][i];
    }
    if (c.changed == n - 1) {
      for (int j = 0; j < n; ++j) a[n - 1][j] = a[j][n - 1] = a[n - 2][j];
      a[n - 1][n - 1] = a[n - 2][n - 2];
      a[n - 1][n - 2] = a[n - 2][n - 1] = a[n - 2][n - 2];
    } else if (c.changed >= 0) {
      a[c.changed][c.changed] = c.diagonal;
    }
    return a;
  };
  for (const Case& c : {Case{-1, 0, false}, Case{37, -3.0, true}, Case{5, -50.0, true},
                        Case{20, 2.5, false}, Case{n - 1, 0, false}}) {
    const auto a = matrix(c);
    std::vector<std::int64_t> start{0}, rows;
    std::vector<double> values;
    for (int col = 0; col < n; ++col) {
      for (int row = 0; row <= col; ++row) {
        if (a[row][col] == 0) continue;
        rows.push_back(row);
        values.push_back(a[row][col]);
      }
      start.push_back(static_cast<std::int64_t>(rows.size()));
    }
    SparseSystem system(start, rows, values);
    SparseFactor factor;
    ASSERT_GT(factor.Analyse(system), n);
    const std::int64_t stopped = factor.Factorise(system);
    std::vector<std::int64_t> order;
    for (int k = 0; k < n; ++k) order.push_back(factor.EquationAt(k));
    const std::vector<double> dense = densePivots(a, order, stopped);
    if (c.stops) {
      ASSERT_LT(stopped, n) << c.changed;
      EXPECT_LE(dense[stopped], 0) << c.changed;
    }
    // Up to the pivot where the matrix turns out singular (behind it both are noise).
    double smallest = 1;
    for (std::int64_t k = 0; k <= stopped && k < n && smallest >= 1e-12; ++k) {
      EXPECT_NEAR(factor.Pivot(k), dense[k], 1e-12 * std::fabs(dense[k]) + 1e-12)
          << c.changed << ", column " << k;
      smallest = std::min(smallest, std::fabs(factor.Pivot(k)) / a[order[k]][order[k]]);
    }
    if (c.changed == n - 1) {
      EXPECT_LT(smallest, 1e-12);
    }
  }
}

}  // namespace
}  // namespace kova::test
