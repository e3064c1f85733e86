// Files written under a temporary name and put in place together: the file operations behind
// one interface (so that a test can make any of them fail, or stop the program right after
// one), and the sequence that moves finished files into place.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

namespace kova {

// The name a file is written under until it is complete, beside it: NAME.LST.KOVATMP.
std::filesystem::path TemporaryName(const std::filesystem::path& target);

enum class WholeWrite { kWritten, kCannotCreate, kWriteFailed };

// The operations of the write sequences. The members do the real thing; a test overrides them.
class FileOperations {
 public:
  virtual ~FileOperations() = default;
  // Opens `path` for writing (binary), created anew; false when it cannot be created.
  virtual bool Create(std::ofstream& file, const std::filesystem::path& path);
  // Writes `data` as the whole file `path`, created anew. What cannot be written whole stays
  // behind as it is (the caller removes it).
  virtual WholeWrite WriteWhole(const std::filesystem::path& path, std::string_view data);
  // Removes the file (or link) `path`; true when nothing of that name is left, also when there
  // was nothing. Anything else of that name (a folder) is never removed: false.
  virtual bool Remove(const std::filesystem::path& path);
  // Renames `from` to `to`, which is replaced when it is a file; false when that fails.
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
};

// The operations on the real file system.
FileOperations& RealFileOperations();

// A finished temporary file and the name it is to have.
struct FileMove {
  std::filesystem::path temporary, target;
};

// The step that failed: an old file that could not be removed, or a target that its new file
// could not be moved to.
struct PlacingFailure {
  std::filesystem::path file;
  bool removing = false;
};

// Puts finished files in place: first removes every file of `removals`, then renames each
// temporary onto its target in order. With every target among the removals, no old file ever
// stands beside a new one: a program stopped at any moment leaves each file old, new or absent.
// Stops at the first operation that fails and returns it; the temporaries not yet moved are
// then removed. Nothing when all went well.
std::optional<PlacingFailure> MoveIntoPlace(FileOperations& files,
                                            const std::vector<std::filesystem::path>& removals,
                                            const std::vector<FileMove>& moves);

}  // namespace kova
