// The model name dialog on the text screen and the loading of both result files with the
// progress lines.
#pragma once

#include <istream>
#include <optional>

#include "output/output_state.h"

namespace kova {

// Loads both open files with the progress lines on the text screen: counts, results, the
// outline of a 2-D mesh, the home window and DispScale. Throws ResultFileError.
void LoadResultStreams(OutputState& state, std::istream& mesh, const std::string& meshName,
                       std::istream& values, const std::string& valuesName);

// Asks for the model name (the first time not when `modelName` is given) until both files open,
// then loads them into the result store and scales the view. Returns an exit status when the
// program must end (a declined re-entry, a missing nodal values file, a file that cannot be read),
// nothing when the results are loaded.
std::optional<int> OpenAndLoadResults(OutputState& state, const std::string& modelName = "");

}  // namespace kova
