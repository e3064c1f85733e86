// The analysis driver: the console dialog, the six files and the phases in their fixed order.
#pragma once

#include <exception>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "analysis/analysis.h"
#include "analysis/error_stop.h"

namespace kova {

// The version kova reports on its banner and for --version.
inline constexpr const char* kKovaVersion = "1.0";

// Runs the whole analysis: asks for the model name on `consoleIn`, opens the files (relative
// names against `folder`, the current folder when empty) and runs every phase. Failures are
// thrown as ErrorStop.
void Analyse(Analysis& analysis, std::istream& consoleIn, const std::filesystem::path& folder);

// The same for the model named on the command line (see ArgumentFileName): nothing is asked.
void AnalyseModel(Analysis& analysis, const std::string& modelName,
                  const std::filesystem::path& folder);

// Ends a run after an error stop: its lines to the listing (when it is open) and the console,
// then the stop line. Returns the exit status.
int ReportErrorStop(Analysis& analysis, const ErrorStop& stop);

// Ends a run after a failure that is not the model's fault (out of memory, an internal fault).
int ReportInternalError(Analysis& analysis, const std::exception& error);

// Analyse (or AnalyseModel when `modelName` is given) with the error stops reported: the whole
// run. Returns the exit status.
// `options` are those of the command line.
int RunKova(std::istream& consoleIn, std::ostream& consoleOut,
            const std::filesystem::path& folder = {},
            const std::optional<std::string>& modelName = std::nullopt,
            const RunOptions& options = {});

}  // namespace kova
