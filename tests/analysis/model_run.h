// Test helper: analyses a model given as text, in-process or through the kova binary.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analysis/run/reaction_data.h"
#include "analysis/run/run_options.h"
#include "support/program_run.h"

namespace kova::test {

// The lines of a text.
std::vector<std::string> Lines(const std::string& text);

// The numbers of every line of a text (blank-separated reals).
std::vector<std::vector<double>> Numbers(const std::string& text);

struct ModelRun {
  int status = -1;
  std::string console, listing, mesh, nodalValues, forces;
  // X, Y, Z displacement of every node at full precision (the last load case); empty when the
  // run stopped.
  std::vector<double> displacement;
  double Displacement(int node, int dof) const { return displacement[3 * (node - 1) + dof - 1]; }
  // The reaction table of the last load case at full precision (runs with reactions only).
  std::optional<ReactionTable> reactions;
  // The nodal values file lines behind the NodeCount displacement lines.
  std::vector<std::vector<double>> ElementValues(int nodeCount) const;
};

// Writes `analysisText` as NAME.ANA in a fresh folder and runs the analysis in-process with
// `typed` (default: the name) as the console answer, with the command line's `options`.
ModelRun Analyse(const std::string& name, const std::string& analysisText,
                 const std::string& typed = "", const RunOptions& options = {});

// The same with the pool and solver of `options` (--pool auto, --solver sparse, ...).
inline ModelRun AnalyseWith(const RunOptions& options, const std::string& name,
                            const std::string& analysisText) {
  return Analyse(name, analysisText, "", options);
}

// Options of a run: `pool` kStandard, kAuto or kFixed (with `reals`), `solver` as chosen.
RunOptions Options(RunOptions::Pool pool, RunOptions::Solver solver = RunOptions::Solver::kChosen,
                   std::int64_t reals = 0);

// Runs the kova program in `folder` with `typed` as its console input; returns its exit status
// and fills `console` with what it wrote.
int RunProgram(const std::filesystem::path& folder, const std::string& typed, std::string* console);

}  // namespace kova::test
