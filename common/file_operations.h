// Files written under a temporary name and put in place together: the file operations behind
// one interface (so that a test can make any of them fail, or stop the program right after
// one), the sequence that moves finished files into place, and the lock that keeps two runs
// on one model apart.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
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
  // Forces the file or folder `path` out to the disk (fsync), so that what it holds, or the
  // names a folder lists, outlive a power cut; false when that fails.
  virtual bool Sync(const std::filesystem::path& path);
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

// Puts finished files in place: first forces every temporary and then the folders that hold
// them out to the disk, then removes every file of `removals`, then renames each temporary onto
// its target in order, and last forces the folders out again. So a power cut leaves each file
// old or new and whole; with every target among the removals, no old file ever stands beside a
// new one: a program stopped at any moment leaves each file old, new or absent.
// Stops at the first operation that fails and returns it; the temporaries not yet moved are
// then removed. Nothing when all went well.
std::optional<PlacingFailure> MoveIntoPlace(FileOperations& files,
                                            const std::vector<std::filesystem::path>& removals,
                                            const std::vector<FileMove>& moves);

// An exclusive lock on a model's files between processes: a lock file beside them (LockName),
// locked with flock. The holder removes the lock file as it lets go, so none stays behind; a
// process that got the lock of a file that was removed meanwhile takes the new one's instead.
// A lock that its process loses by dying goes with it.
class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { Release(); }

  // Takes the lock of `path`, creating the lock file. When another process holds it, calls
  // `waiting` once and waits for it to let go. False when the lock file cannot be created.
  bool Take(const std::filesystem::path& path, const std::function<void()>& waiting = {});
  // Removes the lock file and lets go; nothing when the lock is not held.
  void Release();
  bool Held() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
  std::filesystem::path path_;
};

// The lock file of the model whose file `modelFile` is (any of NAME.ANA, NAME.LST, ...):
// NAME.KOVALOCK beside it.
std::filesystem::path LockName(const std::filesystem::path& modelFile);

}  // namespace kova
