// A text file written through one large buffer under a temporary name: the listing, mesh and
// nodal values files.
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/file_operations.h"
#include "common/fixed_format.h"

namespace kova {

// Fields written straight into a TextFile's buffer: `file << Integer(n, 5) << Scientific(x, 11, 3)`
// writes what FormatInteger and FormatScientific return, without a string in between.
struct IntegerField {
  long long value;
  int width;
};
struct ScientificField {
  double value;
  int width;
  int decimals;
};
inline IntegerField Integer(long long value, int width) {
  return {value, width};
}
inline ScientificField Scientific(double value, int width, int decimals) {
  return {value, width, decimals};
}

// Removes an existing regular file of that name, so that it is created anew.
void ReplaceFile(const std::filesystem::path& path);

class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();  // writes what is buffered; failures are no longer reported then

  // Creates the file's temporary (TemporaryName of `target`), where everything goes until
  // Finish; an input failure, naming the target, when it cannot be created.
  void Create(const std::filesystem::path& target, FileOperations& files);
  bool IsOpen() const { return file_.is_open(); }
  const std::filesystem::path& Target() const { return path_; }
  const std::filesystem::path& Temporary() const { return temporary_; }

  TextFile& operator<<(std::string_view text) {
    if (muted_) return *this;
    if (text.size() > kRoom - size_) {
      writeText(text);
    } else {
      std::memcpy(buffer_ + size_, text.data(), text.size());
      size_ += text.size();
      if (size_ >= kBufferSize) writeBuffer();
    }
    return *this;
  }
  TextFile& operator<<(char c) {
    if (muted_) return *this;
    buffer_[size_++] = c;
    if (size_ >= kBufferSize) writeBuffer();
    return *this;
  }
  TextFile& operator<<(IntegerField field) {
    if (muted_) return *this;
    if (field.width > kFieldRoom - 24) return *this << FormatInteger(field.value, field.width);
    const char previous = size_ > 0 ? buffer_[size_ - 1] : last_;
    size_ = WriteIntegerAfter(buffer_ + size_, previous, field.value, field.width) - buffer_;
    if (size_ >= kBufferSize) writeBuffer();
    return *this;
  }
  TextFile& operator<<(ScientificField field) {
    if (muted_) return *this;
    if (field.width > kFieldRoom) {
      return *this << FormatScientific(field.value, field.width, field.decimals);
    }
    size_ = WriteScientific(buffer_ + size_, field.value, field.width, field.decimals) - buffer_;
    if (size_ >= kBufferSize) writeBuffer();
    return *this;
  }

  // While muted, what is written to the file is dropped: results that go to the listing only.
  void Mute(bool muted) { muted_ = muted; }

  // Writes the buffer to the file; an input failure when the file cannot be written.
  void Flush();
  // Flushes and closes.
  void Close();
  // Starts the file again from empty (the file is rewound and cut); nothing to do while
  // nothing has been written to it, or while muted.
  void Restart();
  // Writes what is buffered and closes the temporary, ready to be moved into place; false when
  // any of the file could not be written. Nothing is reported.
  bool Finish();

 private:
  // The buffer is written out once it holds kBufferSize characters; behind that there is
  // always room for one more field or character.
  static constexpr std::size_t kBufferSize = 1 << 14;
  static constexpr int kFieldRoom = 64;
  static constexpr std::size_t kRoom = kBufferSize + kFieldRoom;
  void writeBuffer();
  void writeText(std::string_view text);
  std::filesystem::path path_, temporary_;
  FileOperations* files_ = nullptr;
  std::ofstream file_;
  char buffer_[kRoom];
  std::size_t size_ = 0;
  bool failed_ = false;
  bool written_ = false;  // bytes have gone to the file since it was created
  char last_ = '\n';      // the last character written out of the buffer
  bool muted_ = false;
};

}  // namespace kova
