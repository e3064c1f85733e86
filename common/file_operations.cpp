// Files written under a temporary name and put in place together, and the lock of a model's
// files.
#include "common/file_operations.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

bool FileOperations::Sync(const std::filesystem::path& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  int done;
  do {
    done = ::fsync(descriptor);
  } while (done != 0 && errno == EINTR);
  // A file system that keeps nothing to force out (EINVAL) has nothing to lose either.
  const bool synced = done == 0 || errno == EINVAL;
  ::close(descriptor);
  return synced;
}

FileOperations& RealFileOperations() {
  static FileOperations real;
  return real;
}

std::optional<PlacingFailure> MoveIntoPlace(FileOperations& files,
                                            const std::vector<std::filesystem::path>& removals,
                                            const std::vector<FileMove>& moves) {
  std::optional<PlacingFailure> failed;
  // The folders that name the files, each once, with the first file named there.
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> folders;
  auto addFolder = [&](const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    for (const auto& known : folders) {
      if (known.first == folder) return;
    }
    folders.emplace_back(folder, file);
  };
  for (const FileMove& move : moves) addFolder(move.target);
  const std::size_t newFolders = folders.size();
  for (const std::filesystem::path& old : removals) addFolder(old);
  // Every new file is on the disk, under its temporary name, before any old one goes.
  for (const FileMove& move : moves) {
    if (!files.Sync(move.temporary)) {
      failed = PlacingFailure{move.target, false};
      break;
    }
  }
  for (std::size_t k = 0; !failed && k < newFolders; ++k) {
    if (!files.Sync(folders[k].first)) failed = PlacingFailure{folders[k].second, false};
  }
  for (std::size_t k = 0; !failed && k < removals.size(); ++k) {
    const std::filesystem::path& old = removals[k];
    if (!files.Remove(old)) failed = PlacingFailure{old, true};
  }
  std::size_t next = 0;  // the first move not done
  while (!failed && next < moves.size()) {
    if (files.Rename(moves[next].temporary, moves[next].target)) {
      ++next;
    } else {
      failed = PlacingFailure{moves[next].target, false};
    }
  }
  if (failed) {
    // Nothing half done stays behind.
    for (std::size_t k = next; k < moves.size(); ++k) files.Remove(moves[k].temporary);
    return failed;
  }
  // The new names, and the old ones gone, on the disk too. The files are whole and in place
  // whatever this gives: a folder that cannot be forced out loses at most the renames and
  // removals, never a file's content.
  for (const auto& folder : folders) files.Sync(folder.first);
  return failed;
}

bool FileLock::Take(const std::filesystem::path& path, const std::function<void()>& waiting) {
  Release();
  bool told = false;
  for (;;) {
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Another user's lock file locks as well when it can only be read.
    if (descriptor < 0 && errno == EACCES) descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    int done = ::flock(descriptor, LOCK_EX | LOCK_NB);
    if (done != 0 && errno == EWOULDBLOCK) {
      if (!told && waiting) waiting();
      told = true;
      do {
        done = ::flock(descriptor, LOCK_EX);
      } while (done != 0 && errno == EINTR);
    }
    if (done != 0) {
      ::close(descriptor);
      return false;
    }
    // The holder before us removes the file as it lets go: the lock counts only while the file
    // locked is still the one of that name.
    struct stat locked {
    }, named{};
    if (::fstat(descriptor, &locked) == 0 && ::stat(path.c_str(), &named) == 0 &&
        locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
      descriptor_ = descriptor;
      path_ = path;
      return true;
    }
    ::close(descriptor);
  }
}

void FileLock::Release() {
  if (descriptor_ < 0) return;
  // Removed while still locked, so that nobody takes the lock of a file about to go.
  ::unlink(path_.c_str());
  ::close(descriptor_);
  descriptor_ = -1;
  path_.clear();
}

std::filesystem::path LockName(const std::filesystem::path& modelFile) {
  std::filesystem::path lock = modelFile;
  lock.replace_extension(".KOVALOCK");
  return lock;
}

}  // namespace kova
