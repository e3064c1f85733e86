// Name dialog, file opening and loading of the result files, on the text screen.
#include "output/open_results.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "common/file_names.h"
#include "output/result_loading.h"
#include "results/result_messages.h"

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

// Skips `count` lines; false when the stream ends first.
bool skipLines(std::istream& in, long count) {
  std::string line;
  for (long k = 0; k < count; ++k) {
    if (!std::getline(in, line)) return false;
  }
  return true;
}

}  // namespace

int CountFurtherGroups(std::istream& mesh) {
  // Each further group is a header line of three counts, its node lines and its element lines.
  // Anything that does not read so ends the count: the groups are only reported, never read.
  int groups = 0;
  std::string line;
  while (std::getline(mesh, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream header(line);
    long nodes = -1, elements = -1, type = 0;
    std::string rest;
    if (!(header >> nodes >> elements >> type) || (header >> rest) || nodes < 0 || elements < 0)
      break;
    ++groups;
    if (!skipLines(mesh, nodes) || !skipLines(mesh, elements)) break;
  }
  return groups;
}

std::filesystem::path MeshFileName(const std::string& modelName) {
  return UpperCaseFileName(modelName + ".msh");
}

std::filesystem::path NodalValuesFileName(const std::string& modelName) {
  return UpperCaseFileName(modelName + ".nvl");
}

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
  state.results.groupCount = 1 + CountFurtherGroups(furtherGroups);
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
    const std::filesystem::path wanted = MeshFileName(modelName);
    meshPath = FindExistingFile(wanted);
    if (IsFolder(meshPath)) return stopWithMessage(state, FolderNotFileText(meshPath));
    mesh.open(meshPath);
    if (mesh.is_open()) break;
    // The usual slip: the results asked for before kova has made them.
    if (const std::string hint = RunKovaFirstText(modelName); !hint.empty()) {
      p.consoleWrite(hint + "\n");
    }
    p.consoleWrite(MissingMeshFileText(wanted) + "\n");
    p.consoleWrite(" Reenter name or Exit (R or E)? ");
    const std::string answer = p.consoleReadLine();
    // Leaving here is no success: the results were not there.
    if (answer.empty() || (answer[0] != 'R' && answer[0] != 'r')) return kExitFileFailure;
  }

  const std::filesystem::path wantedValues = NodalValuesFileName(modelName);
  const std::filesystem::path valuesPath = FindExistingFile(wantedValues);
  if (IsFolder(valuesPath)) return stopWithMessage(state, FolderNotFileText(valuesPath));
  std::ifstream values(valuesPath);
  if (!values.is_open()) {
    return stopWithMessage(state, MissingNodalValuesFileText(wantedValues));
  }

  try {
    LoadResultStreams(state, mesh, meshPath.string(), values, valuesPath.string());
  } catch (const ResultFileError& error) {
    return stopWithMessage(state, UnusableResultsText(error.what(), "KOVAOP", "nothing plotted"));
  }
  return std::nullopt;
}

}  // namespace kova
