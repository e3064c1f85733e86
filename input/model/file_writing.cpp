// The files of a store: NAME.MOD and NAME.ANA written whole under temporary names and put in
// place so that NAME.ANA never disagrees with NAME.MOD; and finding a file case-blind.
#include "input/model/file_writing.h"

#include <system_error>

#include "common/file_names.h"

namespace kova::input {

std::filesystem::path TargetFile(const std::filesystem::path& upperCaseName) {
  const std::filesystem::path existing = FindExistingFile(upperCaseName);
  std::error_code error;
  // A failed status query counts as no regular file instead of throwing, and the upper-case name
  // is then used.
  return std::filesystem::is_regular_file(existing, error) ? existing : upperCaseName;
}

bool FileExistsCaseBlind(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(FindExistingFile(path), error);
}

std::vector<std::filesystem::path> FilesCaseBlind(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> found;
  if (!path.has_filename()) return found;
  // A bare name has an empty parent, which cannot be listed, so the current folder is searched;
  // the results are still built on the empty parent and stay bare.
  const std::filesystem::path folder =
      path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  const auto wanted = UpperCaseFileName(path.filename());
  std::error_code error;
  // An error opening or walking the folder ends the loop, and the caller gets the names found so
  // far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::filesystem::path name = it->path().filename();
    std::error_code kind;
    if (UpperCaseFileName(name) != wanted) continue;
    // is_regular_file follows links, so the second test is what keeps a link whose target is gone.
    if (!it->is_regular_file(kind) && !it->is_symlink(kind)) continue;
    found.push_back(path.parent_path() / name);
  }
  return found;
}

WriteStatus WriteTemporary(FileOperations& files, const std::filesystem::path& target,
                           std::string_view data) {
  std::error_code error;
  const auto existing = std::filesystem::status(target, error);
  if (std::filesystem::exists(existing) && !std::filesystem::is_regular_file(existing)) {
    return WriteStatus::kCannotCreate;
  }
  const std::filesystem::path temporary = TemporaryName(target);
  switch (files.WriteWhole(temporary, data)) {
    case WholeWrite::kWritten:
      return WriteStatus::kOk;
    case WholeWrite::kCannotCreate:
      return WriteStatus::kCannotCreate;
    case WholeWrite::kWriteFailed:
      break;
  }
  // Reached only from kWriteFailed: the part already written must go.
  files.Remove(temporary);
  return WriteStatus::kWriteFailed;
}

StoreOutcome StoreFiles(FileOperations& files, const std::filesystem::path& modelName,
                        std::string_view model, const std::filesystem::path& analysisName,
                        std::optional<std::string_view> analysis) {
  // TargetFile may keep a lower-case name, so a leftover temporary can differ in case from the
  // upper-case one.
  for (const auto* name : {&modelName, &analysisName}) {
    for (const std::filesystem::path& stale : FilesCaseBlind(TemporaryName(*name))) {
      files.Remove(stale);
    }
  }
  StoreOutcome outcome;
  // Both targets are settled before the old analysis files go, so the new one takes over the
  // spelling found on disk.
  outcome.modelTarget = TargetFile(modelName);
  outcome.analysisTarget = TargetFile(analysisName);
  outcome.model = WriteTemporary(files, outcome.modelTarget, model);
  // The analysis status still reads kOk here though nothing was tried, so a caller must look at
  // the model status first.
  if (outcome.model != WriteStatus::kOk) return outcome;
  if (analysis) outcome.analysis = WriteTemporary(files, outcome.analysisTarget, *analysis);

  std::vector<FileMove> moves = {{TemporaryName(outcome.modelTarget), outcome.modelTarget}};
  // Without a written analysis file just the model moves, but the old analysis files are still
  // handed over for removal.
  if (analysis && outcome.analysis == WriteStatus::kOk) {
    moves.push_back({TemporaryName(outcome.analysisTarget), outcome.analysisTarget});
  }
  outcome.notPlaced = MoveIntoPlace(files, FilesCaseBlind(analysisName), moves);
  return outcome;
}

}  // namespace kova::input
