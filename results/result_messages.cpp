// The messages of the programs that read the result files, when a file is missing, is a folder
// or cannot be used.
#include "results/result_messages.h"

#include <system_error>

#include "common/file_names.h"

namespace kova {

std::string MissingMeshFileText(const std::filesystem::path& wanted) {
  return " cannot find mesh file " + wanted.string();
}

std::string MissingNodalValuesFileText(const std::filesystem::path& wanted) {
  return " cannot find nodal values file " + wanted.string();
}

std::string RunKovaFirstText(const std::string& modelName) {
  std::error_code ignored;
  const std::filesystem::path analysisFile =
      FindExistingFile(UpperCaseFileName(modelName + ".ANA"));
  if (modelName.empty() || !std::filesystem::is_regular_file(analysisFile, ignored)) return "";
  return " run kova " + UpperCaseFileName(modelName).string() + " first to make the result files";
}

std::string FolderNotFileText(const std::filesystem::path& path) {
  return " " + path.string() + " is a folder, not a file";
}

std::string UnusableResultsText(const std::string& problem, const std::string& program,
                                const std::string& consequence) {
  return " " + problem + "\n" + program + ": the result files cannot be used, " + consequence;
}

}  // namespace kova
