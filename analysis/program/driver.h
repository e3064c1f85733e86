// The analysis driver: the console dialog, the six files and the phases in their fixed order.
#pragma once

#include <exception>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "analysis/run/analysis.h"
#include "analysis/run/error_stop.h"

namespace kova {

// The version kova reports on its banner and for --version.
inline constexpr const char* kKovaVersion = "1.0";

// Runs the whole analysis, with the pool and solver of analysis.options: asks for the model
// name on `consoleIn`, opens the files (relative names against `folder`, the current folder
// when empty), runs every phase and puts the result files in place (PlaceResultFiles).
// Failures are thrown as ErrorStop.
void Analyse(Analysis& analysis, std::istream& consoleIn, const std::filesystem::path& folder);

// The same for the model named on the command line (see ArgumentFileName): nothing is asked.
void AnalyseModel(Analysis& analysis, const std::string& modelName,
                  const std::filesystem::path& folder);

// How a run ends: through its last load case, or stopped by an error.
enum class RunEnd { kNormal, kStopped };

// Puts the files of the run in place of the earlier run's: after a normal end the listing,
// mesh and nodal values files, after a stop the listing alone, the mesh and nodal values files
// being removed; the three old files are removed before the first new one is moved in. After a
// stop the scratch files go too. When the run did not create all three, or one of them could
// not be written, their temporaries are removed and the earlier files stay as they were.
// Places the files once; later calls only remove the scratch files. Returns the console lines
// of a failure, none when all went well.
std::vector<std::string> PlaceResultFiles(Analysis& analysis, RunEnd end);

// Ends a run after an error stop: its lines to the listing (when it is open), the files put in
// place, the lines to the console, then the stop line. Returns the exit status (the input
// failure status when the files could not be put in place).
int ReportErrorStop(Analysis& analysis, const ErrorStop& stop);

// Ends a run after a failure that is not the model's fault (out of memory, an internal fault).
int ReportInternalError(Analysis& analysis, const std::exception& error);

// The console line of a run whose model needs more memory than the machine gives (only a
// pool that grows, or the sparse solver's factor, gets there).
inline constexpr const char* kOutOfMemoryText =
    " ERROR - OUT OF MEMORY: THE MODEL NEEDS MORE MEMORY THAN THIS MACHINE GIVES";

// `word` as one word for the shell: quoted when it holds anything but letters, digits and
// ./_-+ (an empty word too).
std::string ShellWord(const std::string& word);

// Analyse (or AnalyseModel when `modelName` is given) with the error stops reported: the whole
// run, with the command line's `options` (reactions, pool and solver), its files written
// through `files`. Returns the exit status.
int RunKova(std::istream& consoleIn, std::ostream& consoleOut,
            const std::filesystem::path& folder = {},
            const std::optional<std::string>& modelName = std::nullopt,
            const RunOptions& options = {}, FileOperations& files = RealFileOperations());

}  // namespace kova
