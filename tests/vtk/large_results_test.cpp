// A model of 100000 equations through kova and kovavtk: the shuffled cantilever solves as its
// well-numbered twin does, and its results reach VTK as binary data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "support/generated_models.h"
#include "support/program_run.h"

namespace kova {
namespace {

namespace fs = std::filesystem;
using test::ProgramRun;
using test::ReadFile;
using test::RunInFolder;
using test::TestFolder;
using test::WriteFile;

// The X and Y displacements of every node, from the first NodeCount lines of NAME.NVL.
std::vector<std::pair<double, double>> displacements(const std::string& values, int nodes) {
  std::vector<std::pair<double, double>> d;
  std::istringstream in(values);
  for (int n = 0; n < nodes; ++n) {
    double x, y, z;
    in >> x >> y >> z;
    d.emplace_back(x, y);
  }
  return d;
}

TEST(LargeResults, AHundredThousandEquationsThroughKovaAndKovavtk) {
  // 250 x 199 unit squares: 50200 nodes, 200 of them clamped, 100000 equations.
  const int nx = 250, ny = 199, nodes = (nx + 1) * (ny + 1);
  const std::uint32_t seed = 2024;
  const fs::path folder = TestFolder();
  WriteFile(folder / "SHUFFLED.ANA", test::Cantilever(nx, ny, seed));
  WriteFile(folder / "ORDERED.ANA", test::Cantilever(nx, ny));
  const std::string kova = std::string("'") + KOVA_PROGRAM + "' --pool auto ";
  for (const char* name : {"SHUFFLED", "ORDERED"}) {
    const ProgramRun run = RunInFolder(folder, kova + name);
    ASSERT_EQ(run.status, 0) << run.out;
  }
  const std::string listing = ReadFile(folder / "SHUFFLED.LST");
  EXPECT_NE(listing.find("NUMBER OF EQUATIONS. . . . . . . . . . .  = 100000\n"),
            std::string::npos);
  EXPECT_NE(listing.find("SPARSE SOLVER CHOLMOD, TERMS IN FACTOR .  ="), std::string::npos);
  // The same displacements, node by node, whatever the numbering (to the 4 digits of the
  // nodal values file).
  const auto shuffled = displacements(ReadFile(folder / "SHUFFLED.NVL"), nodes);
  const auto ordered = displacements(ReadFile(folder / "ORDERED.NVL"), nodes);
  const std::vector<int> shuffledNode = test::CantileverNumbering(nx, ny, seed);
  double tip = 0;
  for (int i = 0; i <= nx; ++i) {
    for (int j = 0; j <= ny; ++j) {
      const auto& a = shuffled[shuffledNode[i * (ny + 1) + j] - 1];
      const auto& b = ordered[i * (ny + 1) + j];
      ASSERT_NEAR(a.first, b.first, 5e-4 * std::fabs(b.first) + 1e-12) << i << " " << j;
      ASSERT_NEAR(a.second, b.second, 5e-4 * std::fabs(b.second) + 1e-12) << i << " " << j;
      tip = std::min(tip, b.second);
    }
  }
  EXPECT_LT(tip, 0);

  const ProgramRun vtk = RunInFolder(folder, std::string("'") + KOVAVTK_PROGRAM + "' shuffled");
  ASSERT_EQ(vtk.status, 0) << vtk.errors;
  EXPECT_NE(vtk.out.find("SHUFFLED.vtu written, 50200 points, 49750 cells, binary data\n"),
            std::string::npos)
      << vtk.out;
  if (std::system("/usr/bin/python3 -c 'import vtkmodules.vtkIOXML' > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "/usr/bin/python3 cannot import vtk (Debian's python3-vtk9)";
  }
  // VTK reads the binary arrays back: the points and the displacements of a few nodes.
  const std::string script =
      "from vtkmodules.vtkIOXML import vtkXMLUnstructuredGridReader\n"
      "import sys\n"
      "r = vtkXMLUnstructuredGridReader(); r.SetFileName(sys.argv[1]); r.Update()\n"
      "g = r.GetOutput(); d = g.GetPointData().GetArray('Displacement')\n"
      "print(g.GetNumberOfPoints(), g.GetNumberOfCells())\n"
      "for n in (0, 4999, 50199): print(*g.GetPoint(n), *d.GetTuple3(n))\n";
  WriteFile(folder / "read.py", script);
  const ProgramRun read = RunInFolder(folder, "/usr/bin/python3 read.py SHUFFLED.vtu");
  ASSERT_EQ(read.status, 0) << read.errors;
  std::istringstream in(read.out);
  int points = 0, cells = 0;
  in >> points >> cells;
  EXPECT_EQ(points, nodes);
  EXPECT_EQ(cells, nx * ny);
  const std::string mesh = ReadFile(folder / "SHUFFLED.MSH");
  std::istringstream meshLines(mesh);
  std::vector<std::pair<double, double>> xy;
  std::string line;
  std::getline(meshLines, line);
  std::getline(meshLines, line);
  for (int n = 0; n < nodes && std::getline(meshLines, line); ++n) {
    std::istringstream f(line);
    double x, y;
    f >> x >> y;
    xy.emplace_back(x, y);
  }
  for (int n : {0, 4999, 50199}) {
    double x, y, z, ux, uy, uz;
    in >> x >> y >> z >> ux >> uy >> uz;
    EXPECT_EQ(x, xy[n].first) << n;
    EXPECT_EQ(y, xy[n].second) << n;
    EXPECT_EQ(ux, shuffled[n].first) << n;
    EXPECT_EQ(uy, shuffled[n].second) << n;
  }
}

}  // namespace
}  // namespace kova
