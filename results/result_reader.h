// Free-form reading of the text result files: numbers separated by blanks and line ends, with
// the line number kept for the messages of a short or unreadable file. The analysis ends both
// files with a line end, so a file whose last line has none was cut short (inside its last
// number, perhaps) and is refused wherever its end is reached.
#pragma once

#include <istream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace kova {

// A result file that cannot be read as the program needs it. The message names the file and the
// line and is meant for the user as it stands.
class ResultFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest magnitude of a coordinate or an element result the program plots: the searches
// for the home window and for the contour levels start from +-1E20, so larger values would
// give a window or a legend that misses them. No real model comes near it.
inline constexpr double kLargestResultValue = 1.0E20;
// The bound of a value that may be as large as any finite double (displacements, which are
// scaled before they are drawn, and everything kovavtk writes).
inline constexpr double kAnyResultValue = std::numeric_limits<double>::max();

// What is being read, for a message: a text, or a text and a number ("the X of node", 12),
// put together only when a message needs it.
class What {
 public:
  What(const std::string& text) : text_(text.c_str()) {}
  What(const char* text) : text_(text) {}
  What(const char* text, long number) : text_(text), number_(number), numbered_(true) {}
  std::string str() const;

 private:
  const char* text_;
  long number_ = 0;
  bool numbered_ = false;
};

class ResultFileReader {
 public:
  // Reads from the stream, which is left right behind what was read.
  ResultFileReader(std::istream& in, std::string fileName)
      : in_(&in), fileName_(std::move(fileName)) {}
  // Reads from the stream in blocks of `block` bytes: the same, faster, but the stream is left
  // anywhere up to a block behind what was read.
  ResultFileReader(std::istream& in, std::string fileName, std::size_t block)
      : in_(&in), window_(block), fileName_(std::move(fileName)) {}

  // The current line, cut at its end; reading goes on at the start of the next line.
  std::string readLine(const What& what);
  // One number in free form, skipping blanks and line ends before it. `what` says what is
  // being read, for the message when the file ends or holds something else.
  long readInteger(const What& what);
  // A real beyond `largest` in magnitude is refused like one that is not a number.
  double readReal(const What& what, double largest = kLargestResultValue);
  // Ignores the rest of the current line.
  void skipLine();

  // True when nothing but blanks and line ends is left; those are passed over.
  bool atEnd();
  // The rest of the file from the current position, for a reader that only looks at it; its
  // last line must end like every other.
  std::string readRest();

  int lineNumber() const { return line_; }
  const std::string& fileName() const { return fileName_; }
  // "NAME.MSH line 7: " + problem.
  [[noreturn]] void fail(const std::string& problem) const;

 private:
  // The next token: tokenLength_ characters at token_ (in the text in memory, or copied from
  // the stream into room_ or, when longer, into longToken_).
  void nextToken(const What& what);
  std::string tokenText() const { return std::string(token_, tokenLength_); }
  static constexpr int kTokenRoom = 64;
  char room_[kTokenRoom];
  const char* token_ = room_;
  std::size_t tokenLength_ = 0;
  std::string longToken_;
  // Called where the file's end is reached: refuses a last line without its line end.
  void checkCutShort(const What& what) const;

  // The next block into window_; false at the end of the stream.
  bool fill();

  std::istream* in_ = nullptr;
  std::vector<char> window_;        // the block read, when reading by blocks
  const char* position_ = nullptr;  // what is left of it
  const char* end_ = nullptr;
  std::string fileName_;
  int line_ = 1;
  // The last character taken from the file; a line end before the first. Reading by blocks it
  // is kept as each block is used up, which is where the file's end is found.
  int last_ = '\n';
};

}  // namespace kova
