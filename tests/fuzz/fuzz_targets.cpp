// The fuzz targets: each reader of the programs with the code that uses what it read.
#include "tests/fuzz/fuzz_targets.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "analysis/program/driver.h"
#include "input/commands/view.h"
#include "input/editing/analysis_import.h"
#include "input/editing/export.h"
#include "input/editing/geometry_edits.h"
#include "input/editing/model_edits.h"
#include "input/model/model_file.h"
#include "input/program/shell.h"
#include "input/screen/drawing.h"
#include "input/screen/input_state.h"
#include "input/screen/screen_frame.h"
#include "output/bar_charts.h"
#include "output/contours.h"
#include "output/deformed.h"
#include "output/output_state.h"
#include "output/open_results.h"
#include "results/result_reader.h"
#include "output/shell.h"
#include "toolkit/interaction/view_commands.h"
#include "toolkit/platform/headless_script.h"
#include "toolkit/platform/keys.h"
#include "toolkit/platform/platform.h"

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

// Runs kova over `text` as NAME.ANA in `folder` with the command line's `options`; its exit
// status and console.
int runKova(const std::string& name, const std::string& text, std::string& console,
            const std::filesystem::path& folder = scratchFolder(), const RunOptions& options = {}) {
  {
    std::FILE* file = std::fopen((folder / (name + ".ANA")).string().c_str(), "wb");
    if (file == nullptr) return -1;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  std::istringstream typed(name + "\n");
  std::ostringstream out;
  const int status = RunKova(typed, out, folder, std::nullopt, options);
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
    if (state.results.elementType == ElementType::kTruss) {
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

// Whether a script is worth running: it parses, and writes no snapshot, presses no F12 and
// waits no longer than 20 s in all (waits only cost time); with `noFolders`, no key it gives
// is a slash or a backslash, so that no typed name reaches a folder.
bool runnableScript(const std::string& script, bool noFolders) {
  std::vector<ScriptStep> steps;
  try {
    steps = ParseScript(script);
  } catch (const ScriptError&) {
    return false;
  }
  long waited = 0;
  for (const ScriptStep& step : steps) {
    if (step.kind == ScriptStep::Kind::kSnapshot) return false;
    if (step.kind == ScriptStep::Kind::kWait) waited += step.milliseconds;
    for (const KeyEvent& key : step.keys) {
      if (key.isScreenshotKey()) return false;
      if (noFolders && (key.ascii == '/' || key.ascii == '\\')) return false;
    }
  }
  return waited <= 20000;
}

// The editor's working folder for one script: an empty folder inside the scratch folder, one
// for each process (the fuzzer's jobs share a working folder), so that the files a store
// writes (and a recall finds) are only the script's own. The folder before is restored
// afterwards.
class InScratchFolder {
 public:
  InScratchFolder()
      : before_(std::filesystem::current_path()),
        folder_(scratchFolder() / ("kovaip-" + std::to_string(static_cast<long>(getpid())))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  ~InScratchFolder() {
    std::filesystem::current_path(before_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  InScratchFolder(const InScratchFolder&) = delete;
  InScratchFolder& operator=(const InScratchFolder&) = delete;

 private:
  std::filesystem::path before_, folder_;
};

// The editor's start model: two plane stress squares (nodes 1 2 3 / 4 5 6) with a material,
// a fixed node, a roller, an inclined roller, a force and a pressure, and the outline of a
// region above them: three lines and an arc over the top (its centre a point of its own).
void buildEditorModel(input::ModelStore& m) {
  m.Title = "TITLE: FUZZ PLATE";
  m.ElementType = ElementType::kPlaneStress;
  for (int k = 0; k < 6; ++k) input::DefineNode(m, k + 1, k % 3, k / 3);
  input::AddElement(m, {1, 2, 5, 4, 1});
  input::AddElement(m, {2, 3, 6, 5, 1});
  m.Materials[1].value = {1000, 0.25, 0, 0};
  m.MaterialCount = 1;
  input::SetRestraint(m, 1, 3);
  input::SetRestraint(m, 4, 1);
  input::SetRestraint(m, 3, input::InclinedRestraintCode(30));
  input::ApplyForce(m, 6, {0, -10, 0});
  input::RebuildEdgeList(m);
  for (int edge = 1; edge <= m.EdgeCount; ++edge) {
    const input::Edge& e = m.Edges[edge];
    if (m.NodeXY[e.Node1].y == 1 && m.NodeXY[e.Node2].y == 1) {
      input::ApplyEdgePressure(m, edge, 5);
      break;
    }
  }
  const int a = input::AddPoint(m, 0, 1.5), b = input::AddPoint(m, 2, 1.5);
  const int c = input::AddPoint(m, 0, 2.5), d = input::AddPoint(m, 2, 2.5);
  const int top = input::AddPoint(m, 1, 3);
  input::AddLine(m, a, b);
  input::AddLine(m, a, c);
  input::AddLine(m, b, d);
  input::AddArc(m, c, top, d);
  m.StatusText = input::StatusTexts(m);
}

bool finite(double v) {
  return std::isfinite(v);
}

// The bounds every edit keeps the model store in; the first one broken is a finding.
void checkModelStore(const input::ModelStore& m) {
  std::ostringstream bad;
  const auto check = [&](bool ok, const std::string& what) {
    if (!ok && bad.tellp() == 0) bad << what;
  };
  check(m.MaxNode >= 0 && m.MaxNode <= input::kMaxNodes, "MaxNode " + std::to_string(m.MaxNode));
  check(m.ElementCount >= 0 && m.ElementCount <= input::kMaxElements,
        "ElementCount " + std::to_string(m.ElementCount));
  check(m.MaterialCount >= 0 && m.MaterialCount <= input::kMaxMaterials,
        "MaterialCount " + std::to_string(m.MaterialCount));
  check(m.CurrentMaterial >= 1 && m.CurrentMaterial <= input::kMaxMaterials,
        "CurrentMaterial " + std::to_string(m.CurrentMaterial));
  check(m.NextPoint >= 1 && m.NextPoint <= input::kMaxPoints + 1,
        "NextPoint " + std::to_string(m.NextPoint));
  check(m.NextLine >= 1 && m.NextLine <= input::kMaxLines + 1,
        "NextLine " + std::to_string(m.NextLine));
  check(m.NextArc >= 1 && m.NextArc <= input::kMaxArcs + 1, "NextArc " + std::to_string(m.NextArc));
  check(m.EdgeCount >= 0 && m.EdgeCount <= input::kMaxEdges,
        "EdgeCount " + std::to_string(m.EdgeCount));
  check(m.Title.size() <= input::kMaxTitle, "a title of " + std::to_string(m.Title.size()));
  check(ElementTypeOfCode(CodeOf(m.ElementType)).has_value(),
        "ElementType " + std::to_string(CodeOf(m.ElementType)));
  if (!bad.str().empty()) finding("a counter of the model store out of range", bad.str());

  const auto defined = [&](int node) {
    return node >= 1 && node <= input::kMaxNodes && node <= m.MaxNode && m.NodeDefined[node];
  };
  for (int n = 1; n <= input::kMaxNodes; ++n) {
    const std::string at = " of node " + std::to_string(n);
    check(!m.NodeDefined[n] || n <= m.MaxNode, "defined above MaxNode" + at);
    check(finite(m.NodeXY[n].x) && finite(m.NodeXY[n].y), "coordinates" + at);
    check(finite(m.NodeForce[n].x) && finite(m.NodeForce[n].y) && finite(m.NodeForce[n].z),
          "force" + at);
    check(finite(m.PressureForce[n].x) && finite(m.PressureForce[n].y), "pressure force" + at);
  }
  const bool four = IsQuadrilateralType(m.ElementType);
  for (int e = 1; e <= input::kMaxElements; ++e) {
    const input::Element& el = m.Elements[e];
    const std::string at = " element " + std::to_string(e);
    if (e > m.ElementCount) continue;  // a recall leaves these as they were
    check(defined(el.NodeI) && defined(el.NodeJ), "an undefined node in" + at);
    check(!four || (defined(el.NodeK) && defined(el.NodeL)), "an undefined node in" + at);
    check(el.Material >= 1 && el.Material <= input::kMaxMaterials, "the material of" + at);
  }
  for (int k = 1; k <= input::kMaxMaterials; ++k) {
    for (double v : m.Materials[k].value) check(finite(v), "material " + std::to_string(k));
  }
  for (int p = 1; p <= input::kMaxPoints; ++p) {
    check(finite(m.Points[p].x) && finite(m.Points[p].y), "point " + std::to_string(p));
  }
  const auto point = [&](int p) { return p >= 1 && p < m.NextPoint; };
  for (int l = 1; l < m.NextLine; ++l) {
    const input::Line& line = m.Lines[l];
    check(!line.Active || (point(line.StartPoint) && point(line.EndPoint)),
          "the points of line " + std::to_string(l));
  }
  for (int a = 1; a < m.NextArc; ++a) {
    const input::Arc& arc = m.Arcs[a];
    check(!arc.Active || (point(arc.StartPoint) && point(arc.MidPoint) && point(arc.EndPoint) &&
                          point(arc.CenterPoint)),
          "the points of arc " + std::to_string(a));
    check(finite(m.ArcGeom[a].radius) && finite(m.ArcGeom[a].angle),
          "the radius or angle of arc " + std::to_string(a));
  }
  for (int k = 1; k <= m.EdgeCount; ++k) {
    check(finite(m.EdgePressure[k]), "the pressure on side " + std::to_string(k));
    if (!m.EdgesStale) {
      check(defined(m.Edges[k].Node1) && defined(m.Edges[k].Node2),
            "an undefined node on side " + std::to_string(k));
    }
  }
  check(finite(m.WinXMin) && finite(m.WinYMin) && finite(m.WinXMax) && finite(m.WinYMax),
        "the autoscale window");
  check(finite(m.ForceScale), "the force scale");
  if (!bad.str().empty()) finding("the model store out of its bounds", bad.str());
}

// What the editor made is stored and recalled unchanged in every table, and its analysis file
// is one that kova reads.
void checkStoreAndExport(input::ModelStore& m) {
  const input::EncodedModel stored = input::EncodeModel(m);
  if (!stored.ok) return;  // a value beyond the file's reals: the store says so
  auto recalled = std::make_unique<input::ModelStore>();
  if (input::DecodeModel(stored.bytes, *recalled) != input::DecodeStatus::kOk) {
    finding("a stored model cannot be recalled", "");
  }
  const input::EncodedModel again = input::EncodeModel(*recalled);
  if (!again.ok || again.bytes != stored.bytes) {
    finding("a recalled model is not the one stored", "");
  }
  const input::AnalysisExport exported = input::ExportAnalysis(m);
  if (!exported.complete()) return;
  std::string console;
  // In the script's own folder: the fuzzer's jobs run side by side.
  const int status = runKova("FUZZIP", exported.text, console, std::filesystem::current_path());
  if (status == 2 || console.find(" AT LINE ") != std::string::npos) {
    finding("kova refuses the analysis file of a model made in the editor",
            exported.text.substr(0, 2000) + "\n---\n" +
                console.substr(console.size() > 600 ? console.size() - 600 : 0));
  }
}

}  // namespace

// The analysis file taken into the editor: a model it imports must keep the store's bounds,
// store and recall whole and export a file that kova reads; a file kova cannot read must not
// be imported.
void importIntoTheEditor(const std::string& text, int kovaStatus) {
  std::istringstream in(text);
  const input::AnalysisImport imported = input::ImportAnalysis(in, "FUZZ.ANA", input::ModelStore{});
  if (imported.outcome != input::AnalysisImport::Outcome::kImported) return;
  if (kovaStatus == 2) finding("the editor imported an analysis file that kova cannot read", "");
  checkModelStore(*imported.model);
  const InScratchFolder scratch;
  checkStoreAndExport(*imported.model);
}

void AnalysisFile(const std::uint8_t* data, std::size_t size) {
  std::string console;
  // With the reactions, which read back every group and load case the run kept beside the pool.
  RunOptions options;
  options.reactions = true;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int status = runKova("FUZZ", text, console, scratchFolder(), options);
  if (status == 3) {
    finding("kova ended with an internal fault",
            console.substr(console.size() > 600 ? console.size() - 600 : 0));
  }
  importIntoTheEditor(text, status);
  // A normal end with results that are not numbers is a success reported for a failure.
  if (status == 0) {
    std::string values;
    if (std::FILE* f = std::fopen((scratchFolder() / "FUZZ.NVL").string().c_str(), "rb")) {
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        values.append(buffer, n);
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
  if (!runnableScript(script, false)) return;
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

void InputScript(const std::uint8_t* data, std::size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  // A typed folder could lead a store out of the scratch folder.
  if (!runnableScript(script, true)) return;
  const InScratchFolder scratch;
  // A comment line "# ega" gives the 640 x 350 screen, "# no mouse" a machine without a mouse
  // (picks with the cross-hair on the arrow keys).
  const auto has = [&](const std::string& line) {
    return ("\n" + script + "\n").find("\n" + line + "\n") != std::string::npos;
  };
  HeadlessOptions options;
  options.script = script;
  options.throwOnExhausted = true;
  options.snapshotFolder = scratchFolder().string();
  options.ega = has("# ega");
  options.mouse = !has("# no mouse");
  std::unique_ptr<Platform> platform = CreateHeadlessPlatform(options);
  auto state = std::make_unique<input::InputState>(*platform);
  try {
    input::GraphicsStart(*state);
    input::DrawScreenFrame(*state);
    buildEditorModel(state->model);
    input::FitAutoscaleWindow(*state);
    input::DrawTitle(*state);
    input::Redraw(*state);
    input::UpdateStatus(*state);
    input::MainMenu(*state);
  } catch (const ScriptExhausted&) {
  } catch (const input::ProgramExit&) {
  }
  checkModelStore(state->model);
  checkStoreAndExport(state->model);
}

}  // namespace kova::fuzz
