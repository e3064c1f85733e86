// kovamsh end to end: .geo and .msh files made into analysis files that kova solves as the
// bundled examples and the closed forms say, the node map, Gmsh's crash, every refusal and the
// command line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "analysis/model_run.h"
#include "support/program_run.h"

namespace kova::test {
namespace {

namespace fs = std::filesystem;

// Inputs are read from the source tree: gmsh/fixtures holds the geometries and meshes that kovamsh
// converts, examples the analysis files whose results serve as references. The tests never run
// kovamsh in either folder, because it writes its output beside its input.
const fs::path kFixtures = fs::path(KOVA_SOURCE_DIR) / "tests" / "gmsh" / "fixtures";
const fs::path kExamples = fs::path(KOVA_SOURCE_DIR) / "examples";

// Runs kovamsh with `folder` as its working folder. The program's path is quoted but the arguments
// are passed as they stand, so one string can hold several options and the file name, and any
// quoting within it is up to the caller.
ProgramRun Kovamsh(const fs::path& folder, const std::string& arguments) {
  return RunInFolder(folder, "'" KOVAMSH_PROGRAM "' " + arguments);
}

// Copies the named fixtures into the test's folder, so that the .ANA and .MAP files kovamsh makes
// land beside the copies.
fs::path FolderWith(std::initializer_list<const char*> fixtures) {
  const fs::path folder = TestFolder();
  for (const char* name : fixtures) fs::copy_file(kFixtures / name, folder / name);
  return folder;
}

// A place in a model, to the thousandth: the result file's coordinates carry four digits, and
// Gmsh's last-digit noise in a coordinate stays below it.
using Place = std::pair<long, long>;
// Whole numbers make a place an exact map key, where doubles that differ in the last digit would
// not meet: x = 0.33333 and x = 0.3333 both give 333. Nodes closer together than about a
// thousandth can fall on one key, which ByPlace checks for.
Place At(double x, double y) {
  return {std::lround(x * 1000), std::lround(y * 1000)};
}

// The displacements of a run by the places of its nodes, from its mesh file.
std::map<Place, std::vector<double>> ByPlace(const ModelRun& run) {
  std::map<Place, std::vector<double>> out;
  // The second row of the mesh file starts with the node count and the nodes follow it in order,
  // so node n stands in rows[n + 1]: node 1 in rows[2].
  const std::vector<std::vector<double>> rows = Numbers(run.mesh);
  const int nodes = static_cast<int>(rows.at(1).at(0));
  for (int n = 1; n <= nodes; ++n) {
    const std::vector<double>& r = rows[static_cast<std::size_t>(n) + 1];
    // Three values are kept for every node, in the order of the degrees of freedom. Displacement
    // counts them from 1, the stored vector from 0.
    out[At(r[0], r[1])] = {run.Displacement(n, 1), run.Displacement(n, 2), run.Displacement(n, 3)};
  }
  // A second node in the same place overwrites the first, so a map smaller than the node count
  // betrays it. Without this check a comparison by place would silently pass over a node.
  EXPECT_EQ(out.size(), static_cast<std::size_t>(nodes)) << "two nodes in one place";
  return out;
}

TEST(Kovamsh, TheFourMshFormatsGiveTheGeometrysModel) {
  const fs::path folder = FolderWith(
      {"patch.geo", "patch-22.msh", "patch-22-binary.msh", "patch-41.msh", "patch-41-binary.msh"});
  ASSERT_EQ(Kovamsh(folder, "patch.geo").status, 0);
  // The model made straight from the geometry is the reference that each of the four mesh files
  // must reproduce.
  const std::vector<std::string> geometry = Lines(ReadFile(folder / "PATCH.ANA"));
  for (const char* stem : {"patch-22", "patch-22-binary", "patch-41", "patch-41-binary"}) {
    const ProgramRun run = Kovamsh(folder, std::string(stem) + ".msh");
    ASSERT_EQ(run.status, 0) << stem << run.errors;
    // kovamsh writes the analysis file under the stem in capitals: patch-22.msh becomes
    // PATCH-22.ANA.
    std::string upper = stem;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::vector<std::string> mesh = Lines(ReadFile(folder / (upper + ".ANA")));
    EXPECT_EQ(mesh[0], "TITLE: " + std::string(stem) + ".msh");
    // The title names the input file and so must differ. Once it is checked by itself it is
    // replaced by the reference's, and every other line has to match exactly, node and element
    // numbers included.
    mesh[0] = geometry[0];
    EXPECT_EQ(mesh, geometry) << stem;
  }
}

TEST(Kovamsh, APatchOfQuadrilateralsAndTurnedTrianglesCarriesAUniformStress) {
  const fs::path folder = FolderWith({"patch.geo"});
  const ProgramRun run = Kovamsh(folder, "patch.geo");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.out.find("8 elements ran clockwise and were turned round"), std::string::npos);
  const std::string text = ReadFile(folder / "PATCH.ANA");
  const ModelRun model = Analyse("PATCH", text);
  ASSERT_EQ(model.status, 0) << model.console;
  // sigma x = 10, E = 2E5, nu = 0.3: u = 5E-5 x and v = -1.5E-5 y exactly.
  for (const auto& [place, u] : ByPlace(model)) {
    EXPECT_NEAR(u[0], 5e-5 * static_cast<double>(place.first) / 1000, 1e-15);
    EXPECT_NEAR(u[1], -1.5e-5 * static_cast<double>(place.second) / 1000, 1e-15);
  }
  int elements = 0;
  for (const std::vector<double>& row : Numbers(model.listing)) {
    // The stress lines: element number, SIGX, SIGY, TAUXY, VON-MISES.
    if (row.size() == 5 && row[4] > 9.9 && row[4] < 10.1) {
      EXPECT_DOUBLE_EQ(row[1], 10.0);
      ++elements;
    }
  }
  // The count keeps the loop from passing emptily: if the listing's layout changed and no row
  // matched, the stress check above would never run.
  EXPECT_EQ(elements, 12);
}

TEST(Kovamsh, TheBundledExamplesDrawnInGmshGiveTheirResults) {
  // Each geometry is compared with a bundled example at every node and, where the tolerance is
  // above 0, with a closed form at the place (x, y). The dof counts from 1. For the cantilever 4.5
  // % of 0.1342 allows 0.0060, and the expected stiffness of 3.8 % takes up 0.0051 of it.
  const struct {
    const char* geometry;
    const char* options;
    const char* example;
    double x, y;
    int dof;
    double closedForm, tolerance;  // a closed-form displacement and its relative tolerance
  } cases[] = {
      // Timoshenko's tip deflection 0.1342; bilinear elements are 3.8 % stiff.
      {"cantilever.geo", "", "PLATE", 16, 4, 2, -0.1342, 0.045},
      // Lame: u(a) = 9.533E-5.
      {"cylinder.geo", "--type axisymmetric", "CYLINDER", 1, 0, 1, 9.533e-5, 0.005},
      // A roller along X at the right support.
      {"truss.geo", "", "TRUSS", 0, 0, 1, 0, 0},
      // Slope deflection: sway 2.667E-3.
      {"frame.geo", "--type beam", "FRAME", 0, 4, 1, 2.667e-3, 0.005},
  };
  for (const auto& c : cases) {
    const fs::path folder = FolderWith({c.geometry});
    const ProgramRun run = Kovamsh(folder, std::string(c.geometry) + " " + c.options);
    ASSERT_EQ(run.status, 0) << c.geometry << run.errors;
    std::string stem = fs::path(c.geometry).stem().string();
    for (char& ch : stem) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const std::string text = ReadFile(folder / (stem + ".ANA"));
    const std::string exampleText = ReadFile(kExamples / (std::string(c.example) + ".ANA"));
    const ModelRun ours = Analyse(stem, text);
    const ModelRun theirs = Analyse(c.example, exampleText);
    ASSERT_EQ(ours.status, 0) << ours.console;
    ASSERT_EQ(theirs.status, 0);
    // Every node moves as the example's node in the same place.
    const auto a = ByPlace(ours);
    const auto b = ByPlace(theirs);
    // Equal sizes here and the lookup of every example place below together show that both models
    // have their nodes in the same places. The node numbers may differ, which is why the
    // comparison goes by place.
    ASSERT_EQ(a.size(), b.size()) << c.geometry;
    double largest = 0;
    // The scale comes from the two translations only, since the third value is of another kind. It
    // makes the tolerance relative to the model's largest movement, so that nodes which hardly
    // move are not held to a relative error of their own.
    for (const auto& [place, u] : b) largest = std::max({largest, std::abs(u[0]), std::abs(u[1])});
    for (const auto& [place, u] : b) {
      // This must stop the test before the next line, where at() would throw for a place that is
      // not in the map.
      ASSERT_TRUE(a.count(place)) << c.geometry;
      for (int d = 0; d < 3; ++d) EXPECT_NEAR(a.at(place)[d], u[d], 1e-9 * largest) << c.geometry;
    }
    if (c.tolerance > 0) {
      // Turns the dof counted from 1 into an index: dof 2 of the cantilever's tip is element 1 of
      // the vector.
      const double u = a.at(At(c.x, c.y))[static_cast<std::size_t>(c.dof - 1)];
      EXPECT_NEAR(u, c.closedForm, c.tolerance * std::abs(c.closedForm)) << c.geometry;
    }
  }
}

TEST(Kovamsh, RenumberedNodesSolveAlikeThroughTheMapAndShrinkTheSkyline) {
  // Every kovamsh run first: the in-process analyses below take the test's folder for their own.
  const fs::path folder = FolderWith({"cantilever.geo"});
  ASSERT_EQ(Kovamsh(folder, "cantilever.geo").status, 0);
  EXPECT_FALSE(fs::exists(folder / "CANTILEVER.MAP"));  // Gmsh's tags are 1..85 already
  const std::string plainText = ReadFile(folder / "CANTILEVER.ANA");

  const ProgramRun run = Kovamsh(folder, "--renumber cantilever.geo");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.out.find("wrote CANTILEVER.MAP"), std::string::npos) << run.out;
  // Both files are read now because the next run overwrites CANTILEVER.ANA and removes the map.
  const std::string mapText = ReadFile(folder / "CANTILEVER.MAP");
  const std::string renumberedText = ReadFile(folder / "CANTILEVER.ANA");

  // Gmsh's numbering again: the older map would tell wrong numbers and goes.
  const ProgramRun again = Kovamsh(folder, "cantilever.geo");
  ASSERT_EQ(again.status, 0);
  EXPECT_NE(again.out.find("removed the older CANTILEVER.MAP"), std::string::npos) << again.out;
  EXPECT_FALSE(fs::exists(folder / "CANTILEVER.MAP"));

  EXPECT_EQ(Lines(mapText)[0], "GMSH NODE  KOVA NODE");
  const std::vector<std::vector<double>> map = Numbers(mapText);
  // The heading counts as a row, so 85 nodes make 86 rows and the loop below starts at 1.
  ASSERT_EQ(map.size(), 86u);
  const ModelRun plain = Analyse("CANTILEVER", plainText);
  const ModelRun renumbered = Analyse("CANTILEVER", renumberedText);
  ASSERT_EQ(plain.status, 0);
  ASSERT_EQ(renumbered.status, 0);
  for (std::size_t line = 1; line < map.size(); ++line) {
    // The map is ordered by kova's number, so row 1 is kova's node 1. The plain run needed no map,
    // which means that its node numbers are Gmsh's tags: the displacement of `number` in one run
    // belongs beside that of `tag` in the other.
    const int tag = static_cast<int>(map[line][0]), number = static_cast<int>(map[line][1]);
    EXPECT_EQ(number, static_cast<int>(line));
    for (int d = 1; d <= 2; ++d) {
      EXPECT_NEAR(renumbered.Displacement(number, d), plain.Displacement(tag, d), 1e-12);
    }
  }
  // Takes the whole number after the equals sign on the listing's line for the average half
  // bandwidth.
  const auto averageBandwidth = [](const std::string& listing) {
    for (const std::string& line : Lines(listing)) {
      if (line.rfind("AVERAGE HALF BANDWIDTH", 0) == 0)
        return std::stoi(line.substr(line.find('=') + 1));
    }
    return -1;
  };
  // Renumbering has to bring the average to less than half: from a plain average of 20, a
  // renumbered 9 passes and 10 does not.
  EXPECT_LT(averageBandwidth(renumbered.listing) * 2, averageBandwidth(plain.listing));
}

// An annulus, clamped inside, of one surface.
std::string Annulus(const std::string& algorithm) {
  // Two half circles of radius 1 and two of radius 2 around point 1. The outer loop comes first in
  // the plane surface and the inner one cuts the hole. `algorithm` is inserted after the surface,
  // so that a statement in it can refer to Surface{1}.
  return "Point(1)={0,0,0,0.4}; Point(2)={1,0,0,0.4}; Point(3)={2,0,0,0.4};\n"
         "Point(4)={-1,0,0,0.4}; Point(5)={-2,0,0,0.4};\n"
         "Circle(1)={2,1,4}; Circle(2)={4,1,2}; Circle(3)={3,1,5}; Circle(4)={5,1,3};\n"
         "Curve Loop(1)={3,4}; Curve Loop(2)={1,2}; Plane Surface(1)={1,2};\n" +
         algorithm +
         "\nPhysical Surface(\"MATERIAL 1 0.3\")={1}; Physical Curve(\"FIX XY\")={1,2};\n";
}

TEST(Kovamsh, TheQuadAlgorithmThatCrashesGmshIsReplacedAndSaidSo) {
  const fs::path folder = TestFolder();
  WriteFile(folder / "ring.geo", Annulus("Mesh.Algorithm = 8;"));
  const ProgramRun run = Kovamsh(folder, "ring.geo");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.out.find("ring.geo: the file asks for Mesh.Algorithm = 8 (Frontal-Delaunay for"
                         " Quads), which crashes in Gmsh 4.8."),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("meshed with Mesh.Algorithm = 6 (Frontal-Delaunay) and"
                         " Mesh.RecombineAll = 1 instead"),
            std::string::npos);
  // Recombined: quadrilaterals, no triangle (a repeated third node) among them.
  const std::vector<std::vector<double>> rows = Numbers(ReadFile(folder / "RING.ANA"));
  // Rows of seven numbers are the element lines, with the four nodes in row[1] to row[4]. A
  // triangle would have its third node again as its fourth. The minimum count below makes sure
  // that such rows were found at all.
  int quadrilaterals = 0;
  for (const std::vector<double>& row : rows) {
    if (row.size() == 7) {
      EXPECT_NE(row[3], row[4]);
      ++quadrilaterals;
    }
  }
  EXPECT_GT(quadrilaterals, 20);
}

TEST(Kovamsh, GmshCrashingWhileMeshingEndsWithAMessageAndLeavesTheEarlierFile) {
  // One surface asking for algorithm 8 crashes Gmsh 4.8.4 where the global option does not
  // reach it. Elsewhere Gmsh may mesh it; then it is a model like any other.
  const fs::path folder = TestFolder();
  WriteFile(folder / "ring.geo", Annulus("MeshAlgorithm Surface{1} = 8;"));
  // An analysis file from before stands in the way on purpose: its text must survive the crash,
  // and no temporary file may stay beside it.
  WriteFile(folder / "RING.ANA", "EARLIER\n");
  const ProgramRun run = Kovamsh(folder, "ring.geo");
  // Whether Gmsh crashes depends on its version, so this is decided only after the run. A success
  // leaves nothing to test here.
  if (run.status == 0) GTEST_SKIP() << "this Gmsh meshes the surface with algorithm 8";
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("kovamsh: Gmsh crashed while meshing ring.geo ("),
            std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find("kovamsh: RING.ANA not written"), std::string::npos);
  EXPECT_EQ(ReadFile(folder / "RING.ANA"), "EARLIER\n");
  EXPECT_FALSE(fs::exists(folder / "RING.ANA.KOVATMP"));
}

TEST(Kovamsh, BadInputIsNamedAndLeavesTheEarlierAnalysisFile) {
  const std::string square =
      "Point(1)={0,0,0,1}; Point(2)={1,0,0,1}; Point(3)={1,1,0,1}; Point(4)={0,1,0,1};\n"
      "Line(1)={1,2}; Line(2)={2,3}; Line(3)={3,4}; Line(4)={4,1};\n"
      "Curve Loop(1)={1,2,3,4}; Plane Surface(1)={1};\n";
  // This group comes first in the files that use it and gets number 1, so the groups after it are
  // the 2 and 3 named in the expected messages.
  const std::string material = "Physical Surface(\"MATERIAL 1 0.3\")={1};\n";
  // An empty message marks an input that must succeed. In the roller case, curve 4 runs from point
  // 4 to point 1, so fixing the curve and putting point 4 on a roller puts both conditions on node
  // 4.
  const struct {
    const char* file;
    std::string text;
    const char* message;
  } cases[] = {
      {"bad.msh", "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n$Nodes\nrubbish\n",
       "kovamsh: bad.msh: Gmsh cannot read it: "},
      {"bad.geo", "Line(1) = {1, 2};\n", "kovamsh: bad.geo: Gmsh cannot read or mesh it: "},
      {"bad.geo", "// nothing here\n", "kovamsh: bad.geo: the mesh has no elements\n"},
      {"bad.geo", square + material + "Physical Curve(\"SUPPORT\")={4};\n",
       "kovamsh: bad.geo: physical group \"SUPPORT\" (curve group 2) fits no rule. The group"
       " names kovamsh knows:\n  FIX X, FIX Y, FIX XY"},
      {"bad.geo",
       square + material + "Physical Curve(\"FIX XY\")={4};\nPhysical Point(\"ROLLER 30\")={4};\n",
       "kovamsh: bad.geo: node 4 is both fixed, by physical group \"FIX XY\" (curve group 2), and"
       " on a roller, by physical group \"ROLLER 30\" (point group 3)"},
      {"bad.geo", square + material + "Mesh.ElementOrder = 2;\n", "of kind \"Triangle 6\""},
      {"bad.geo", square, "elements are in no MATERIAL group"},
      {"bad.geo", square + material + "Physical Curve(\"PRESSURE 1\")={4};\n", ""},
      {"bad.txt", "anything", "kovamsh: bad.txt: kovamsh reads Gmsh geometries (.geo) and meshes"},
  };
  for (const auto& c : cases) {
    // Each case has a fresh folder, because the file names recur and the successful case replaces
    // BAD.ANA.
    const fs::path folder = TestFolder();
    WriteFile(folder / c.file, c.text);
    WriteFile(folder / "BAD.ANA", "EARLIER\n");
    const ProgramRun run = Kovamsh(folder, c.file);
    if (*c.message == '\0') {
      // The control case: the square with a pressure is a model.
      EXPECT_EQ(run.status, 0) << run.errors;
      continue;
    }
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    // The file of an unknown type is left out here: only for .geo and .msh input does the test
    // expect the line about the analysis file.
    if (fs::path(c.file).extension() != ".txt") {
      EXPECT_NE(run.errors.find("kovamsh: BAD.ANA not written\n"), std::string::npos);
    }
    EXPECT_EQ(ReadFile(folder / "BAD.ANA"), "EARLIER\n") << c.message;
    EXPECT_FALSE(fs::exists(folder / "BAD.ANA.KOVATMP"));
  }
  const ProgramRun missing = Kovamsh(TestFolder(), "none.geo");
  EXPECT_EQ(missing.status, 2);
  // The whole error text is compared, so a missing input must give this one line and nothing more.
  EXPECT_EQ(missing.errors, "kovamsh: cannot open none.geo: no such file\n");
}

TEST(Kovamsh, OptionsInAnyOrderAndUsageErrors) {
  const fs::path folder = FolderWith({"frame.geo"});
  const ProgramRun beam = Kovamsh(folder, "--renumber --type=beam frame.geo");
  ASSERT_EQ(beam.status, 0) << beam.errors;
  EXPECT_NE(beam.out.find("7 beam elements"), std::string::npos) << beam.out;
  // The option may also follow the file, with its type as a separate word.
  EXPECT_EQ(Kovamsh(folder, "frame.geo --type beam").status, 0);
  // Without --type the lines of frame.geo are taken as truss members, and its beam material does
  // not fit them. This is a fault in the input, hence status 2 and not the 64 of a wrong command
  // line.
  const ProgramRun truss = Kovamsh(folder, "frame.geo");
  EXPECT_EQ(truss.status, 2);  // a truss material has two constants
  EXPECT_NE(truss.errors.find("a truss material is written MATERIAL E A"), std::string::npos);

  // None of these may get as far as the input: a.geo and b.geo do not exist, yet the answer is the
  // usage error and not a missing file.
  const struct {
    const char* arguments;
    const char* problem;
  } usage[] = {
      {"", "kovamsh: no FILE\n"},
      {"a.geo b.geo", "kovamsh: one FILE only\n"},
      {"frame.geo --type", "kovamsh: --type needs a type\n"},
      {"--type solid frame.geo",
       "kovamsh: --type takes plane-stress, plane-strain, axisymmetric, truss or beam, not"
       " \"solid\"\n"},
      {"--bogus frame.geo", "kovamsh: unknown option --bogus\n"},
  };
  for (const auto& u : usage) {
    const ProgramRun run = Kovamsh(folder, u.arguments);
    EXPECT_EQ(run.status, 64) << u.arguments;
    // The problem must be the first thing printed, with the usage text somewhere after it.
    EXPECT_EQ(run.errors.rfind(u.problem, 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find("usage: kovamsh FILE [--type"), std::string::npos);
  }
  const ProgramRun help = Kovamsh(folder, "frame.geo --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("ROLLER a"), std::string::npos);
  const ProgramRun version = Kovamsh(folder, "--version");
  EXPECT_EQ(version.status, 0);
  // Only the start is compared, since the Gmsh version that follows depends on the library in use.
  EXPECT_EQ(version.out.rfind("kovamsh 1.0 (Gmsh ", 0), 0u) << version.out;
}

}  // namespace
}  // namespace kova::test
