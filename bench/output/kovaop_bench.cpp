// Prints the median times of loading a 600-element quad result (outline search included) and
// of drawing one contour plot and one deformed plot into the headless framebuffer.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "output/contours.h"
#include "output/deformed.h"
#include "output/result_loading.h"

namespace {

using kova::bench::MedianMs;

using namespace kova;

// 600 nodes on a 24 x 25 grid, its 552 cells as quads and 48 quads over 2 x 2 cells laid on
// top: 600 elements (a plane mesh of 600 quads would need more than 600 nodes).
void writeFixture(const std::filesystem::path& mesh, const std::filesystem::path& values) {
  // 24 columns by 25 rows give the 600 nodes, and the 23 x 24 cells between them give the first
  // 552 elements.
  const int nx = 24, ny = 25;
  // Nodes are numbered from 1, row by row with the column running fastest, so node(0, 0) is 1 and
  // node(23, 24) is 600. The coordinate and value loops below must keep this order, because the
  // node lines carry no numbers.
  auto node = [&](int i, int j) { return j * nx + i + 1; };
  std::vector<std::array<int, 4>> elements;
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i)
      elements.push_back({node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)});
  // Runs until the list holds 600 elements, so a change of nx or ny changes how many large quads
  // are added.
  for (int k = 0; elements.size() < 600; ++k) {
    // The large quads sit side by side in steps of two, 11 to a band, before j moves up by two: k
    // = 10 gives (20, 0), k = 11 gives (0, 2) and the last, k = 47, gives (6, 8). The largest i is
    // 20, so i + 2 stays inside the 24 columns.
    const int i = (k * 2) % (nx - 2), j = 2 * ((k * 2) / (nx - 2));
    elements.push_back({node(i, j), node(i + 2, j), node(i + 2, j + 2), node(i, j + 2)});
  }
  // Both streams are closed when the function returns, which is what lets main read complete files
  // straight afterwards.
  std::ofstream m(mesh), v(values);
  m << "BENCHMARK PLATE, 600 QUADRILATERALS\n" << nx * ny << " " << elements.size() << " 3\n";
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) m << " " << i * 1.0 << " " << j * 0.8 << "\n";
  for (const auto& e : elements) m << e[0] << " " << e[1] << " " << e[2] << " " << e[3] << "\n";
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) v << " " << 1e-3 * i * j << " " << -2e-3 * i << " 0.0\n";
  for (const auto& e : elements) {
    // One group of four values per corner, in the corner order of the element's line in the mesh
    // file.
    for (int k = 0; k < 4; ++k) {
      const int n = e[static_cast<std::size_t>(k)] - 1;
      // Undoes node(): the remainder is the column and the integer quotient the row, so node 30 (n
      // = 29) is column 5, row 1. The division is done on integers before the conversion to
      // double.
      const double x = n % nx, y = n / nx;
      v << " " << 100 * std::sin(x / 4) * std::cos(y / 5) << " " << 10 * x - 5 * y << " " << x * y
        << " 0.0";
    }
    v << "\n";
  }
}

}  // namespace

int main() {
  const auto folder = std::filesystem::temp_directory_path() / "kovaop_bench";
  std::filesystem::create_directories(folder);
  const auto meshPath = folder / "BENCH.MSH", valuesPath = folder / "BENCH.NVL";
  writeFixture(meshPath, valuesPath);

  auto platform = CreateHeadlessPlatform(HeadlessOptions{});
  int driver = kDetect, mode = 0;
  platform->initgraph(driver, mode, "");
  // Declared after the platform it is built on, so it is destroyed first.
  auto state = std::make_unique<OutputState>(*platform);
  SetUpScreen(state->ui, true);

  // Opens both files anew on each run, so opening them is part of the time. ReadCounts comes first
  // because LoadResults goes on with the same mesh reader. All runs fill the same state->results,
  // and the last one leaves the data that the later measurements use.
  auto load = [&] {
    std::ifstream mesh(meshPath), values(valuesPath);
    ResultFileReader meshReader(mesh, meshPath.string()), valuesReader(values, valuesPath.string());
    ReadCounts(meshReader, state->results);
    LoadResults(meshReader, valuesReader, state->results);
    FindOutline(state->results, meshPath.string());
    ScaleGeometry(state->results, state->ui.view, "BENCH.MSH");
  };
  const double loadMs = MedianMs(30, load);
  // Repeats the outline search alone on the results already loaded, to show its share of the load
  // time.
  const double outlineMs = MedianMs(30, [&] { FindOutline(state->results, "BENCH.MSH"); });
  state->plotComponent = 5;
  // Computed once outside the timed calls, so the contour times cover drawing only. It needs
  // plotComponent set first.
  const ContourLevels levels = ComputeLevels(state->results, state->plotComponent);
  const double contourMs = MedianMs(200, [&] { DrawContourPlot(*state, levels); });
  // These switches stay on, so the deformed plot below is timed with them set as well; moving this
  // line changes what both later figures measure.
  state->elementSwitch = state->nodeSwitch = true;
  const double contourMeshMs = MedianMs(200, [&] { DrawContourPlot(*state, levels); });
  const double deformedMs = MedianMs(200, [&] { DrawDeformedPlot(*state); });

  std::printf("kovaop benchmark: %d nodes, %d quadrilaterals, %d outline edges\n",
              state->results.nodeCount, state->results.elementCount, state->results.outlineCount);
  std::printf("  load both files + outline + scaling   %8.3f ms (median of 30; target < 20)\n",
              loadMs);
  std::printf("    of which the outline search         %8.3f ms\n", outlineMs);
  std::printf("  contour plot, von Mises               %8.3f ms (median of 200; target < 2)\n",
              contourMs);
  std::printf("  contour plot with mesh and nodes      %8.3f ms (median of 200)\n", contourMeshMs);
  std::printf("  deformed plot                         %8.3f ms (median of 200)\n", deformedMs);
  std::filesystem::remove_all(folder);
  return 0;
}
