// The largest truss, frame and quad models that kova's storage pool holds, found by analysing
// them in-process.
#include "largest_models.h"

#include <sstream>

#include "analysis/program/driver.h"
#include "bench_support.h"
#include "models.h"

namespace kova::bench {

// Runs the analysis inside this process by passing the model's name through a string stream, as if
// typed at the prompt, so the counts and times can be read straight from the Analysis object. Only
// ErrorStop turns into ok = false; another exception leaves the function. The figures are copied
// after a stopped run too, and then show how far it had come.
InProcess AnalyseInProcess(const std::filesystem::path& folder, const std::string& name,
                           const std::string& text) {
  WriteFile(folder / (name + ".ANA"), text);
  std::istringstream in(name + "\n");
  std::ostringstream console;
  Analysis analysis(console);
  InProcess result;
  try {
    Analyse(analysis, in, folder);
    result.ok = true;
  } catch (const ErrorStop&) {
    result.ok = false;
  }
  result.nodes = analysis.control.nodeCount;
  result.equations = analysis.control.equationCount;
  result.terms = analysis.control.matrixTermCount;
  result.assembly = analysis.times.assemblySeconds;
  result.factorisation = analysis.times.factorisationSeconds;
  return result;
}

std::vector<ModelFamily> LargestModels(const std::filesystem::path& folder) {
  std::vector<ModelFamily> families;
  auto fits = [&](const std::string& text) { return AnalyseInProcess(folder, "FIT", text).ok; };
  // The search is sound only if every smaller model of a family fits whenever a larger one does.
  const int panels = Largest([&](int p) { return fits(TrussModel(p)); }, 2000);
  families.push_back({"TRUSS", TrussModel(panels), std::to_string(panels) + " panels"});
  const int storeys = Largest([&](int s) { return fits(FrameModel(s)); }, 2000);
  families.push_back({"FRAME", FrameModel(storeys), std::to_string(storeys) + " storeys"});
  int bestNx = 1, bestNy = 1;
  for (int ny = 1; ny <= 12; ++ny) {
    const int nx = Largest([&](int x) { return fits(QuadModel(x, ny)); }, 2000);
    // Largest returns 1 without having tried it, so the size is tested again before it may count.
    // The strict comparison keeps the smaller ny when two meshes have equally many elements.
    if (fits(QuadModel(nx, ny)) && nx * ny > bestNx * bestNy) bestNx = nx, bestNy = ny;
  }
  families.push_back({"QUADS", QuadModel(bestNx, bestNy),
                      std::to_string(bestNx) + " x " + std::to_string(bestNy) + " elements"});
  return families;
}

}  // namespace kova::bench
