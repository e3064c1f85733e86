// Name dialog, file opening and loading of the result files, on the text screen.
#include "output/open_results.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "common/file_names.h"
#include "output/result_loading.h"
#include "results/result_files.h"
#include "results/result_messages.h"
#include "results/result_records.h"

namespace kova {
namespace {

// A message that ends the program: on the text screen, on the error stream for batch runs,
// and left on the screen long enough to be read before the window closes.
int stopWithMessage(OutputState& state, const std::string& line) {
  state.platform().consoleWrite(line + "\n");
  std::cerr << line << "\n";
  state.platform().delay(3000);
  return kExitFileFailure;
}

}  // namespace

void LoadResultStreams(OutputState& state, std::istream& mesh, const std::string& meshName,
                       std::istream& values, const std::string& valuesName) {
  Platform& p = state.platform();
  ResultFileReader meshReader(mesh, meshName);
  ResultFileReader valuesReader(values, valuesName);
  ReadCounts(meshReader, state.results);
  p.consoleWrite("KOVAOP: Reading input files\n");
  LoadResults(meshReader, valuesReader, state.results);
  // The further groups are only counted, and the results behind the first group's are not
  // read; both files are still read to their ends, where a cut would show.
  std::istringstream furtherGroups(meshReader.readRest());
  valuesReader.readRest();
  state.results.groupTypes = FurtherGroupTypes(furtherGroups);
  state.results.groupTypes.insert(state.results.groupTypes.begin(), state.results.elementType);
  state.results.groupCount = static_cast<int>(state.results.groupTypes.size());
  if (state.results.groupCount > 1) {
    p.consoleWrite("KOVAOP: the mesh file holds " + std::to_string(state.results.groupCount) +
                   " element groups; only the first is shown\n");
  }
  if (state.results.isTwoD()) {
    p.consoleWrite("KOVAOP: Finding 2-D model boundaries\n");
    FindOutline(state.results, meshName);
  }
  p.consoleWrite("KOVAOP: Scaling geometry data\n");
  ScaleGeometry(state.results, state.ui.view, meshName);
}

std::optional<int> OpenAndLoadResults(OutputState& state, const std::string& givenName) {
  Platform& p = state.platform();
  std::ifstream mesh;
  std::filesystem::path meshPath;
  std::string modelName = ResultModelName(TrimmedName(givenName));
  for (bool ask = modelName.empty();; ask = true) {
    if (ask) {
      p.consoleWrite(" ENTER MODEL FILE NAME (NO EXT) - ");
      modelName = ResultModelName(TrimmedName(p.consoleReadLine()));
    }
    const std::string problem =
        OpenResultFile(MeshFileName(modelName), mesh, meshPath, MissingMeshFileText);
    if (problem.empty()) break;
    if (IsFolder(meshPath)) return stopWithMessage(state, problem);
    // The usual slip: the results asked for before kova has made them.
    if (const std::string hint = RunKovaFirstText(modelName); !hint.empty()) {
      p.consoleWrite(hint + "\n");
    }
    p.consoleWrite(problem + "\n");
    p.consoleWrite(" Reenter name or Exit (R or E)? ");
    const std::string answer = p.consoleReadLine();
    // Leaving here is no success: the results were not there.
    if (answer.empty() || (answer[0] != 'R' && answer[0] != 'r')) return kExitFileFailure;
  }

  std::ifstream values;
  std::filesystem::path valuesPath;
  const std::string problem = OpenResultFile(NodalValuesFileName(modelName), values, valuesPath,
                                             MissingNodalValuesFileText);
  if (!problem.empty()) return stopWithMessage(state, problem);

  try {
    LoadResultStreams(state, mesh, meshPath.string(), values, valuesPath.string());
  } catch (const ResultFileError& error) {
    return stopWithMessage(state, UnusableResultsText(error.what(), "KOVAOP", "nothing plotted"));
  }
  state.modelName = modelName;
  return std::nullopt;
}

}  // namespace kova
