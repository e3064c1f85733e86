// A text file written through one large buffer under a temporary name: the listing, mesh and
// nodal values files.
#include "analysis/run/text_file.h"

#include "analysis/run/error_stop.h"

namespace kova {

void ReplaceFile(const std::filesystem::path& path) {
  // Removing the old file instead of cutting it to zero spares the file system the forced
  // write-out it makes when a cut file is written again and closed (ext4 does this).
  std::error_code error;
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) {
    std::filesystem::remove(path, error);
  }
}

TextFile::~TextFile() {
  if (file_.is_open()) writeBuffer();
}

void TextFile::Create(const std::filesystem::path& target, FileOperations& files) {
  path_ = target;
  temporary_ = TemporaryName(target);
  files_ = &files;
  size_ = 0;
  failed_ = false;
  written_ = false;
  last_ = '\n';
  if (!files.Create(file_, temporary_) || !file_) {
    throw InputFailure(" ERROR - CANNOT CREATE FILE " + target.string());
  }
}

void TextFile::writeBuffer() {
  if (size_ > 0) {
    last_ = buffer_[size_ - 1];
    file_.write(buffer_, static_cast<std::streamsize>(size_));
    size_ = 0;
    written_ = true;
  }
  if (!file_) failed_ = true;
}

void TextFile::writeText(std::string_view text) {
  writeBuffer();
  if (text.size() < kBufferSize) {
    std::memcpy(buffer_, text.data(), text.size());
    size_ = text.size();
    return;
  }
  file_.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!text.empty()) last_ = text.back();
  written_ = true;
  if (!file_) failed_ = true;
}

void TextFile::Flush() {
  if (!file_.is_open()) return;
  writeBuffer();
  file_.flush();
  if (failed_ || !file_) throw InputFailure(" ERROR - CANNOT WRITE FILE " + path_.string());
}

void TextFile::Close() {
  if (!file_.is_open()) return;
  Flush();
  file_.close();
  if (file_.fail()) failed_ = true;
}

void TextFile::Restart() {
  if (muted_) return;
  size_ = 0;
  last_ = '\n';
  if (!written_) return;
  file_.close();
  // Removed first rather than cut: see ReplaceFile.
  files_->Remove(temporary_);
  Create(path_, *files_);
}

bool TextFile::Finish() {
  if (!file_.is_open()) return !failed_;
  writeBuffer();
  file_.flush();
  if (!file_) failed_ = true;
  file_.close();
  if (file_.fail()) failed_ = true;
  return !failed_;
}

}  // namespace kova
