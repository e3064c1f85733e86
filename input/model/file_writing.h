// Writing a file so that it is either complete or not there, and removing a file case-blind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace kova::input {

enum class WriteStatus {
  kOk,
  kCannotCreate,  // the temporary file could not be created
  kWriteFailed,   // writing or closing the temporary file failed
  kCloseFailed,   // the finished file could not be put in place
};

// The file the program writes for `upperCaseName` (a path whose own name is already upper
// case): an existing file of that name in any case is written over in place, otherwise the
// upper-case name is created.
std::filesystem::path TargetFile(const std::filesystem::path& upperCaseName);

// Writes `data` to a temporary file beside `target` and renames it into place, so that a failed
// write leaves no partly written file under the target's name. On failure the temporary file is
// removed and an existing target is left as it was.
WriteStatus WriteFileWhole(const std::filesystem::path& target, std::string_view data);

// Removes every file of the folder whose name matches `path`'s name ignoring case.
void RemoveFileCaseBlind(const std::filesystem::path& path);

// Whether a file of that name, in any case, exists.
bool FileExistsCaseBlind(const std::filesystem::path& path);

}  // namespace kova::input
