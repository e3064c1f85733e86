// The fuzz targets: each reader of the programs with the code that uses what it read.
#include "tests/fuzz/fuzz_targets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/driver.h"
#include "input/drawing.h"
#include "input/export.h"
#include "input/input_state.h"
#include "input/model_file.h"
#include "input/shell.h"
#include "input/view.h"
#include "output/bar_charts.h"
#include "output/contours.h"
#include "output/deformed.h"
#include "output/output_state.h"
#include "output/result_files.h"
#include "output/result_reader.h"
#include "output/shell.h"
#include "toolkit/headless_script.h"
#include "toolkit/keys.h"
#include "toolkit/platform.h"
#include "toolkit/view_commands.h"

namespace kova::fuzz {
namespace {

// The folder for the files kova writes: beside the fuzzer's or the test's working folder.
const std::filesystem::path& scratchFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path p = std::filesystem::current_path() / "fuzz-scratch";
    std::filesystem::create_directories(p);
    return p;
  }();
  return folder;
}

[[noreturn]] void finding(const std::string& what, const std::string& detail) {
  std::fprintf(stderr, "KOVA FUZZ FINDING: %s\n%s\n", what.c_str(), detail.c_str());
  std::abort();
}

std::unique_ptr<Platform> headless(const std::string& script) {
  HeadlessOptions options;
  options.script = script;
  options.throwOnExhausted = true;
  options.snapshotFolder = scratchFolder().string();
  return CreateHeadlessPlatform(options);
}

// Runs kova over `text` as NAME.ANA; its exit status and console.
int runKova(const std::string& name, const std::string& text, std::string& console) {
  {
    std::FILE* file = std::fopen((scratchFolder() / (name + ".ANA")).string().c_str(), "wb");
    if (file == nullptr) return -1;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  std::istringstream typed(name + "\n");
  std::ostringstream out;
  const int status = RunKova(typed, out, scratchFolder());
  console = out.str();
  return status;
}

// Every plot of the loaded results, in the current view.
void drawEveryPlot(OutputState& state) {
  DrawPlotScreen(state);
  DrawDeformedPlot(state);
  for (double s : {-1.0, 0.5, 1.0}) DrawDisplacedOutline(state, s);
  if (state.results.isTwoD()) {
    for (int component = 1; component <= 5; ++component) {
      state.plotComponent = component;
      const ContourLevels levels = ComputeLevels(state.results, component);
      DrawContourLegend(state, levels, false);
      DrawContourPlot(state, levels);
    }
    return;
  }
  // The charts page on keys; the empty script ends them after their first page.
  try {
    if (state.results.elementType == kTruss) {
      TrussChart(state);
    } else {
      BeamChart(state);
    }
  } catch (const ScriptExhausted&) {
  }
}

// A plate of two plane stress quadrilaterals, for the script target.
const char* const kPlateMesh =
    "FUZZ PLATE\n     6     2     3\n0 0\n1 0\n2 0\n0 1\n1 1\n2 1\n1 2 5 4\n2 3 6 5\n";
const char* const kPlateValues =
    "0 0 0\n0.001 0 0\n0.002 0 0\n0 0 0\n0.001 -0.0005 0\n0.002 -0.001 0\n"
    "1 2 3 0 4 5 6 0 7 8 9 0 1 2 3 0\n2 3 4 0 5 6 7 0 8 9 1 0 2 3 4 0\n";

}  // namespace

void AnalysisFile(const std::uint8_t* data, std::size_t size) {
  std::string console;
  const int status = runKova("FUZZ", std::string(reinterpret_cast<const char*>(data), size),
                             console);
  // A normal end with results that are not numbers is a success reported for a failure.
  if (status == 0) {
    std::string values;
    if (std::FILE* f = std::fopen((scratchFolder() / "FUZZ.NVL").string().c_str(), "rb")) {
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) values.append(buffer, n);
      std::fclose(f);
    }
    if (values.find('*') != std::string::npos || values.find("nan") != std::string::npos ||
        values.find("inf") != std::string::npos) {
      finding("kova ended normally with results that are not numbers", values.substr(0, 400));
    }
  }
}

void ResultFiles(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string meshText = input.substr(0, split);
  const std::string valuesText = split == std::string::npos ? "" : input.substr(split + 1);
  std::unique_ptr<Platform> platform = headless("");
  auto state = std::make_unique<OutputState>(*platform);
  if (GraphicsStart(*state)) return;
  std::istringstream mesh(meshText), values(valuesText);
  try {
    LoadResultStreams(*state, mesh, "FUZZ.MSH", values, "FUZZ.NVL");
  } catch (const ResultFileError&) {
    return;
  }
  drawEveryPlot(*state);
  MagnifyWindow(state->ui.view, 1E8);
  drawEveryPlot(*state);
  MagnifyWindow(state->ui.view, 1E-8);
  MagnifyWindow(state->ui.view, 1E-8);
  drawEveryPlot(*state);
}

void ModelFile(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  std::unique_ptr<Platform> platform = headless("");
  auto state = std::make_unique<input::InputState>(*platform);
  input::GraphicsStart(*state);
  input::DrawScreenFrame(*state);
  if (input::DecodeModel(bytes, state->model) != input::DecodeStatus::kOk) return;
  input::FitAutoscaleWindow(*state);
  input::DrawTitle(*state);
  input::Redraw(*state);
  // A recalled model, autoscaled as the user may do next, is stored whole again.
  input::ComputeAutoscaleWindow(state->model);
  const input::EncodedModel stored = input::EncodeModel(state->model);
  if (!stored.ok) finding("a recalled model cannot be stored again", stored.badValue);
  const input::AnalysisExport exported = input::ExportAnalysis(state->model);
  if (!exported.complete()) return;
  std::string console;
  const int status = runKova("FUZZMOD", exported.text, console);
  // An exported analysis file that kova cannot read, or whose records it finds out of range,
  // was exported from a model the recall should not have taken.
  if (status == 2 || console.find(" AT LINE ") != std::string::npos) {
    finding("kova refuses an analysis file exported from a recalled model",
            console.substr(console.size() > 600 ? console.size() - 600 : 0));
  }
}

void HeadlessScript(const std::uint8_t* data, std::size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptStep> steps;
  try {
    steps = ParseScript(script);
  } catch (const ScriptError&) {
    return;
  }
  // Snapshots and F12 write files; long waits only cost time: none of them reads anything.
  long waited = 0;
  for (const ScriptStep& step : steps) {
    if (step.kind == ScriptStep::Kind::kSnapshot) return;
    if (step.kind == ScriptStep::Kind::kWait) waited += step.milliseconds;
    for (const KeyEvent& key : step.keys) {
      if (key.isScreenshotKey()) return;
    }
  }
  if (waited > 20000) return;
  std::unique_ptr<Platform> platform = headless(script);
  auto state = std::make_unique<OutputState>(*platform);
  try {
    if (GraphicsStart(*state)) return;
    std::istringstream mesh(kPlateMesh), values(kPlateValues);
    LoadResultStreams(*state, mesh, "PLATE.MSH", values, "PLATE.NVL");
    DrawPlotScreen(*state);
    MainMenu(*state);
  } catch (const ScriptExhausted&) {
  }
}

}  // namespace kova::fuzz
