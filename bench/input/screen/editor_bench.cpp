// Benchmark of the model editor on a full model (250 nodes, 250 elements, every restraint, force,
// pressure and number label shown): a whole redraw, a pick of a node and of an element through a
// click on the headless backend, BuildEdgeList, and undo and redo with the memory their history
// holds. Prints the median and the slowest of many
// runs of each, in milliseconds; a frame at 60 Hz lasts 16.7 ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "input/commands/view.h"
#include "input/editing/edge_list.h"
#include "input/editing/model_edits.h"
#include "input/program/shell.h"
#include "input/screen/drawing.h"
#include "input/screen/model_steps.h"
#include "input/screen/picking.h"
#include "tests/input/sample_models.h"
#include "tests/input/screen_points.h"

namespace {

using namespace kova;
using namespace kova::input;
using Clock = std::chrono::steady_clock;

struct Figures {
  double median, slowest;
};

template <class Run>
Figures measure(int runs, Run run) {
  std::vector<double> ms;
  for (int k = 0; k < runs; ++k) {
    const auto start = Clock::now();
    run(k);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}

void print(const char* what, const Figures& f) {
  std::printf("%-44s median %8.4f ms   slowest %8.4f ms\n", what, f.median, f.slowest);
}

// The full model with a pressure on every free side.
ModelStore fullModel() {
  ModelStore m = testing::FullModel();
  RebuildEdgeList(m);
  for (int k = 1; k <= m.EdgeCount; ++k) ApplyEdgePressure(m, k, 1.0 + k % 3);
  return m;
}

}  // namespace

int main() {
  constexpr int kRuns = 501;
  const ModelStore model = fullModel();
  std::printf("full model: %d nodes, %d elements, %d boundary edges with pressures\n",
              model.MaxNode, model.ElementCount, model.EdgeCount);

  // The picks: one click for each run, at nodes and element centres spread over the model.
  std::string script;
  std::vector<std::pair<double, double>> targets;
  for (int k = 0; k < kRuns; ++k) targets.push_back({(k * 7) % 25 + 0.2, (k * 3) % 10 + 0.1});
  HeadlessOptions options;
  auto platform = CreateHeadlessPlatform(options);
  InputState probe(*platform);
  GraphicsStart(probe);
  probe.model = model;
  FitAutoscaleWindow(probe);
  for (const auto& [x, y] : targets) script += testing::ClickOn(x, y, probe.ui.view);
  for (const auto& [x, y] : targets) script += testing::ClickOn(x + 0.3, y + 0.4, probe.ui.view);

  options.script = script;
  auto headless = CreateHeadlessPlatform(options);
  auto state = std::make_unique<InputState>(*headless);
  GraphicsStart(*state);
  DrawScreenFrame(*state);
  state->model = model;
  FitAutoscaleWindow(*state);

  print("whole redraw (every symbol and label on)", measure(kRuns, [&](int) { Redraw(*state); }));
  int found = 0;
  print("PickNode (a click, the search, the marker)",
        measure(kRuns, [&](int) { found += PickNode(*state).entity > 0; }));
  print("PickElement", measure(kRuns, [&](int) { found += PickElement(*state).entity > 0; }));
  Table<Edge, kMaxEdges> edges{};
  int sides = 0;
  print("BuildEdgeList (250 elements)",
        measure(kRuns, [&](int) { sides = BuildEdgeList(model, edges); }));
  ModelStore rebuilt = model;
  print("RebuildEdgeList with every pressure carried", measure(kRuns, [&](int) {
          rebuilt.EdgesStale = true;
          RebuildEdgeList(rebuilt);
        }));
  std::printf("picks that found an entity: %d of %d; free sides: %d\n", found, 2 * kRuns, sides);

  // Undo and redo on the full model: a hundred steps recorded (each a node moved), then one step
  // undone and redone, first in the history alone, then as Ctrl+Z and Ctrl+Y do it, with the
  // model redrawn and the message written each time.
  for (int k = 1; k <= kUndoDepth; ++k) {
    MoveNodeTo(state->model, k, state->model.NodeXY[k].x + 0.1, state->model.NodeXY[k].y);
    RecordStep(*state, "NODE " + std::to_string(k) + " MOVED");
  }
  std::printf("undo history: %d steps of a %zu-byte store hold %.2f MB\n",
              state->history.undoSteps(), sizeof(ModelStore),
              static_cast<double>(state->history.bytes()) / (1024.0 * 1024.0));
  print("undo + redo of one step (history alone)", measure(kRuns, [&](int) {
          state->history.undo(state->model);
          state->history.redo(state->model);
        }));
  print("Ctrl+Z + Ctrl+Y (each with a whole redraw)", measure(kRuns, [&](int) {
          UndoStep(*state);
          RedoStep(*state);
        }));
  print("recording a step", measure(kRuns, [&](int k) {
          MoveNodeTo(state->model, 1, k * 0.01, 0);
          RecordStep(*state, "NODE 1 MOVED");
        }));
  return 0;
}
