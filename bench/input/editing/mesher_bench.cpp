// Prints the times of the mesher on the largest mesh the tables hold: a region of 14 x 15
// elements (240 nodes) with one curved side. One smoothing round (five sweeps), numbering plus
// preview, and a whole GENMESH run with 50 rounds through the headless backend.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "input/commands/meshing.h"
#include "input/editing/arc_construction.h"
#include "input/editing/geometry_edits.h"
#include "input/editing/mesh_grid.h"
#include "input/program/shell.h"
#include "toolkit/platform/platform.h"

namespace {

using kova::bench::MedianMs;

using namespace kova;
using namespace kova::input;

constexpr int kRounds = 50;

// The region: bottom (0,0)-(14,0) in 14 elements, right side up to (14,15) in 15, the top an arc
// through (7,18) back to (0,15) in 14, the left side down in 15.
MeshGrid region() {
  MeshGrid grid;
  const ArcShape top = ConstructArc(14, 15, 7, 18, 0, 15);
  PlaceCurve(grid, LineNodes(0, 0, 14, 0, 14), kAlongPlusI);
  PlaceCurve(grid, LineNodes(14, 0, 14, 15, 15), kAlongPlusJ);
  PlaceCurve(grid, ArcNodes(14, 15, 0, 15, top.cx, top.cy, top.radius, top.theta, 14),
             kAlongMinusI);
  PlaceCurve(grid, LineNodes(0, 15, 0, 0, 15), kAlongMinusJ);
  FillInterior(grid);
  return grid;
}

struct Screen {
  std::unique_ptr<Platform> platform;
  std::unique_ptr<InputState> state;
  explicit Screen(const std::string& script) {
    HeadlessOptions o;
    o.script = script;
    o.throwOnExhausted = true;
    platform = CreateHeadlessPlatform(o);
    state = std::make_unique<InputState>(*platform);
    GraphicsStart(*state);
    DrawScreenFrame(*state);
    state->ui.view.AspectFit(-1, -1, 15, 19);
  }
  std::string click(double x, double y, const char* button = "left") const {
    std::int32_t sx = 0, sy = 0;
    const WorldView& v = state->ui.view;
    v.WorldToScreen(x, y, sx, sy);
    return std::string("click ") + button + " " + std::to_string(v.left + sx) + " " +
           std::to_string(v.top + sy) + "\n";
  }
};

}  // namespace

int main() {
  MeshPreview preview;
  {
    MeshGrid grid = region();
    if (NumberMesh(grid, 1, preview) != NumberingResult::kNumbered) return 1;
    std::printf("mesh: %d nodes, %d elements\n", preview.nodeCount, preview.elementCount);
  }

  // One round of five sweeps, timed over 50 rounds from the linear fill.
  const double fifty = MedianMs(21, [] {
    MeshGrid grid = region();
    for (int r = 0; r < kRounds; ++r) {
      for (int s = 0; s < kSweepsPerRound; ++s) SmoothSweep(grid);
    }
  });
  const double fill = MedianMs(21, [] { region(); });
  std::printf("one smoothing round (5 sweeps):  %8.4f ms  (50 rounds %.3f ms)\n",
              (fifty - fill) / kRounds, fifty - fill);

  // Numbering and the preview drawn into the headless framebuffer.
  Screen screen("");
  MeshGrid grid = region();
  const double numbering = MedianMs(201, [&] { NumberMesh(grid, 1, preview); });
  const double drawing = MedianMs(201, [&] { ShowMeshPreview(*screen.state, preview); });
  std::printf("numbering:                       %8.4f ms\n", numbering);
  std::printf("preview drawing:                 %8.4f ms\n", drawing);
  std::printf("numbering plus preview:          %8.4f ms\n", numbering + drawing);

  // The whole command: the walk, 50 rounds with their previews, kept.
  Screen layout("");
  std::string script = layout.click(0, 0) + "key space\nkey space\n";
  script += layout.click(7, 0) + "line 14\nline 1\n";
  script += layout.click(14, 7.5) + "line 15\nline 2\n";
  script += layout.click(7, 18) + "line 14\nline 3\n";
  script += layout.click(0, 7.5) + "line 15\nline 4\n";
  script += layout.click(7, 7, "right");
  for (int r = 1; r < kRounds; ++r) script += "line y\n";
  script += "line n\nline y\n";
  const double whole = MedianMs(5, [&] {
    Screen run(script);
    ModelStore& m = run.state->model;
    AddPoint(m, 0, 0);
    AddPoint(m, 14, 0);
    AddPoint(m, 14, 15);
    AddPoint(m, 0, 15);
    AddPoint(m, 7, 18);
    AddLine(m, 1, 2);
    AddLine(m, 2, 3);
    AddLine(m, 4, 1);
    AddArc(m, 3, 5, 4);
    m.ElementType = ElementType::kPlaneStress;
    m.WinXMin = -1;
    m.WinXMax = 15;
    GenerateMesh(*run.state);
    if (m.MaxNode != 240) std::printf("GENMESH made %d nodes\n", m.MaxNode);
  });
  std::printf("GENMESH with 50 rounds, headless: %7.3f ms\n", whole);
  return 0;
}
