// The files of a store: NAME.MOD and NAME.ANA written whole under temporary names and put in
// place so that NAME.ANA never disagrees with NAME.MOD; and finding a file case-blind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "common/file_operations.h"

namespace kova::input {

enum class WriteStatus {
  kOk,
  kCannotCreate,  // the temporary file could not be created
  kWriteFailed,   // writing or closing the temporary file failed
};

// The file the program writes for `upperCaseName` (a path whose own name is already upper
// case): an existing file of that name in any case is written over in place, otherwise the
// upper-case name is created.
std::filesystem::path TargetFile(const std::filesystem::path& upperCaseName);

// Writes `data` whole as the temporary file of `target` (TemporaryName). On failure nothing of
// it is left. Something other than a file under the target's name (a folder) could never be
// replaced: kCannotCreate.
WriteStatus WriteTemporary(FileOperations& files, const std::filesystem::path& target,
                           std::string_view data);

// What a store did with its two files.
struct StoreOutcome {
  WriteStatus model = WriteStatus::kOk;     // the model file's temporary
  WriteStatus analysis = WriteStatus::kOk;  // the analysis file's temporary (tried after it)
  // The old file that could not be removed, or the file that could not be moved into place.
  std::optional<PlacingFailure> notPlaced;
  std::filesystem::path modelTarget, analysisTarget;  // the names written (TargetFile)
};

// The files of one store, `modelName` and `analysisName` being the upper-case NAME.MOD and
// NAME.ANA. Temporaries a stopped store left are removed first. Both temporaries are written
// before anything else changes; then every NAME.ANA (in any case) is removed, NAME.MOD is moved
// into place and NAME.ANA after it. So at every moment NAME.ANA is absent or belongs to the
// NAME.MOD beside it. When the model file cannot be written nothing else is done; when the
// analysis file cannot be, or there is none to write (no `analysis`), the model file still goes
// in place, with no NAME.ANA beside it.
StoreOutcome StoreFiles(FileOperations& files, const std::filesystem::path& modelName,
                        std::string_view model, const std::filesystem::path& analysisName,
                        std::optional<std::string_view> analysis);

// Every file (or link) of the folder whose name matches `path`'s name ignoring case.
std::vector<std::filesystem::path> FilesCaseBlind(const std::filesystem::path& path);

// Whether a file of that name, in any case, exists.
bool FileExistsCaseBlind(const std::filesystem::path& path);

}  // namespace kova::input
