// The manual's walk with examples/hole.geo: kovamsh, kova --pool auto, kovavtk, and the stress
// concentration read off the VTU file as ParaView shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "support/program_run.h"

namespace kova::test {
namespace {

namespace fs = std::filesystem;

// The numbers of the VTU data array named `name`.
std::vector<double> DataArray(const std::string& vtu, const std::string& name) {
  const std::size_t at = vtu.find("Name=\"" + name + "\"");
  if (at == std::string::npos) return {};
  const std::size_t start = vtu.find('>', at) + 1;
  const std::size_t end = vtu.find("</DataArray>", start);
  std::istringstream in(vtu.substr(start, end - start));
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

TEST(HoleExample, TheStressConcentrationOfAFiniteWidthPlate) {
  const fs::path folder = TestFolder();
  fs::copy_file(fs::path(KOVA_SOURCE_DIR) / "examples" / "hole.geo", folder / "hole.geo");
  const ProgramRun mesh = RunInFolder(folder, "'" KOVAMSH_PROGRAM "' --renumber hole.geo");
  ASSERT_EQ(mesh.status, 0) << mesh.errors;

  // The mesh is beyond plain kova's pool: the walk analyses it with a pool sized by the model.
  const ProgramRun analysis = RunInFolder(folder, "'" KOVA_PROGRAM "' --pool auto HOLE");
  if (analysis.status == 64) GTEST_SKIP() << "this kova has no --pool auto: " << analysis.errors;
  ASSERT_EQ(analysis.status, 0) << analysis.out;
  const ProgramRun vtk = RunInFolder(folder, "'" KOVAVTK_PROGRAM "' HOLE");
  ASSERT_EQ(vtk.status, 0) << vtk.errors;

  const std::string vtu = ReadFile(folder / "HOLE.vtu");
  const std::vector<double> points = DataArray(vtu, "Points");
  const std::vector<double> stressX = DataArray(vtu, "StressX");
  ASSERT_EQ(points.size(), 3 * stressX.size());
  ASSERT_FALSE(stressX.empty());
  // The largest sigma x, where ParaView's colour scale ends, is at the top of the hole (0, 1).
  std::size_t largest = 0;
  for (std::size_t i = 0; i < stressX.size(); ++i) {
    if (stressX[i] > stressX[largest]) largest = i;
  }
  EXPECT_NEAR(points[3 * largest], 0, 1e-3);
  EXPECT_NEAR(points[3 * largest + 1], 1, 1e-3);
  // A stress of 1 on the width 10, 8 of it left beside the hole of diameter 2: the net-section
  // stress is 1.25. Heywood: Kt = 2 + (1 - d/W)^3 = 2.512 for d/W = 0.2.
  const double kt = stressX[largest] / 1.25;
  const double heywood = 2 + std::pow(1 - 0.2, 3);
  EXPECT_NEAR(kt, heywood, 0.02 * heywood) << "sigma x at the hole " << stressX[largest];
}

}  // namespace
}  // namespace kova::test
