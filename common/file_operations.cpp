// Files written under a temporary name and put in place together.
#include "common/file_operations.h"

#include <system_error>

namespace kova {

// Keeps unfinished output away from the final names: data is written under a temporary name, and
// MoveIntoPlace swaps the finished files in. It works through the virtual Remove and Rename, so a
// replaced FileOperations sees each step. The caller must have written and closed every temporary
// before that call.
std::filesystem::path TemporaryName(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += ".KOVATMP";
  return temporary;
}

bool FileOperations::Create(std::ofstream& file, const std::filesystem::path& path) {
  file.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
  return file.is_open();
}

WholeWrite FileOperations::WriteWhole(const std::filesystem::path& path, std::string_view data) {
  std::ofstream file(path, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!file) return WholeWrite::kCannotCreate;
  file.write(data.data(), static_cast<std::streamsize>(data.size()));
  file.flush();
  // Taken before close, and fail is asked again afterwards, because closing can fail too.
  const bool written = file.good();
  file.close();
  return written && !file.fail() ? WholeWrite::kWritten : WholeWrite::kWriteFailed;
}

bool FileOperations::Remove(const std::filesystem::path& path) {
  std::error_code error;
  // Looks at a link itself and not at its target, so a dangling link is still found and removed.
  const auto status = std::filesystem::symlink_status(path, error);
  if (!std::filesystem::exists(status)) return true;
  if (!std::filesystem::is_regular_file(status) && !std::filesystem::is_symlink(status)) {
    return false;
  }
  std::filesystem::remove(path, error);
  // A file that vanished since the status call is no error, so it counts as removed.
  return !error;
}

bool FileOperations::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return !error;
}

FileOperations& RealFileOperations() {
  static FileOperations real;
  return real;
}

std::optional<PlacingFailure> MoveIntoPlace(FileOperations& files,
                                            const std::vector<std::filesystem::path>& removals,
                                            const std::vector<FileMove>& moves) {
  std::optional<PlacingFailure> failed;
  for (const std::filesystem::path& old : removals) {
    if (!files.Remove(old)) {
      failed = PlacingFailure{old, true};
      break;
    }
  }
  std::size_t next = 0;  // the first move not done
  // If the second of three renames fails, next stays 1: the first target remains in place, and the
  // temporaries at index 1 and 2 are removed below. After a failed removal no rename is tried and
  // next is 0.
  while (!failed && next < moves.size()) {
    if (files.Rename(moves[next].temporary, moves[next].target)) {
      ++next;
    } else {
      failed = PlacingFailure{moves[next].target, false};
    }
  }
  // Results of this cleanup are ignored, so the caller gets the failure that stopped the sequence.
  if (failed) {
    // Nothing half done stays behind.
    for (std::size_t k = next; k < moves.size(); ++k) files.Remove(moves[k].temporary);
  }
  return failed;
}

}  // namespace kova
