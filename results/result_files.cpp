// The model name, the names of its result files and their opening.
#include "results/result_files.h"

#include <system_error>

#include "common/file_names.h"
#include "results/result_messages.h"

namespace kova {

std::string ResultModelName(const std::string& given) {
  return WithoutExtension(given, {"msh", "nvl"});
}

// The extension is added before the name is put in upper case, so "frame" becomes FRAME.MSH.
std::filesystem::path MeshFileName(const std::string& modelName) {
  return UpperCaseFileName(modelName + ".msh");
}

std::filesystem::path NodalValuesFileName(const std::string& modelName) {
  return UpperCaseFileName(modelName + ".nvl");
}

bool IsFolder(const std::filesystem::path& path) {
  // With an error code the query does not throw; a path that cannot be examined counts as no
  // folder.
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

std::string OpenResultFile(const std::filesystem::path& wanted, std::ifstream& file,
                           std::filesystem::path& found,
                           std::string (*missingText)(const std::filesystem::path&)) {
  found = FindExistingFile(wanted);
  // Tested before the open, which could succeed on a folder.
  if (IsFolder(found)) return FolderNotFileText(found);
  file.open(found, std::ios::binary);
  // The message gives the name asked for, not `found`.
  return file.is_open() ? "" : missingText(wanted);
}

}  // namespace kova
