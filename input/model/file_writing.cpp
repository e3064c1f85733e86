// Writing a file so that it is either complete or not there, and removing a file case-blind.
#include "input/model/file_writing.h"

#include <fstream>
#include <system_error>

#include "common/file_names.h"

namespace kova::input {

std::filesystem::path TargetFile(const std::filesystem::path& upperCaseName) {
  const std::filesystem::path existing = FindExistingFile(upperCaseName);
  std::error_code error;
  return std::filesystem::is_regular_file(existing, error) ? existing : upperCaseName;
}

bool FileExistsCaseBlind(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(FindExistingFile(path), error);
}

WriteStatus WriteFileWhole(const std::filesystem::path& target, std::string_view data) {
  std::filesystem::path temporary = target;
  temporary += ".KOVATMP";
  std::error_code error;
  // Something other than a file under the target's name (a folder, say) cannot be replaced.
  const auto existing = std::filesystem::status(target, error);
  if (std::filesystem::exists(existing) && !std::filesystem::is_regular_file(existing)) {
    return WriteStatus::kCannotCreate;
  }
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return WriteStatus::kCannotCreate;
    file.write(data.data(), static_cast<std::streamsize>(data.size()));
    file.flush();
    const bool written = file.good();
    file.close();
    if (!written || file.fail()) {
      std::filesystem::remove(temporary, error);
      return WriteStatus::kWriteFailed;
    }
  }
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return WriteStatus::kCloseFailed;
  }
  return WriteStatus::kOk;
}

void RemoveFileCaseBlind(const std::filesystem::path& path) {
  // One file is found at a time; stop when nothing matches or a removal fails.
  for (int guard = 0; guard < 64; ++guard) {
    const std::filesystem::path existing = FindExistingFile(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(existing, error)) return;
    if (!std::filesystem::remove(existing, error) || error) return;
  }
}

}  // namespace kova::input
