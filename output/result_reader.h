// Free-form reading of the text result files: numbers separated by blanks and line ends, with
// the line number kept for the messages of a short or unreadable file. The analysis ends both
// files with a line end, so a file whose last line has none was cut short (inside its last
// number, perhaps) and is refused wherever its end is reached.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>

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

class ResultFileReader {
 public:
  ResultFileReader(std::istream& in, std::string fileName)
      : in_(in), fileName_(std::move(fileName)) {}

  // The current line, cut at its end; reading goes on at the start of the next line.
  std::string readLine(const std::string& what);
  // One number in free form, skipping blanks and line ends before it. `what` says what is
  // being read, for the message when the file ends or holds something else.
  long readInteger(const std::string& what);
  // A real beyond `largest` in magnitude is refused like one that is not a number.
  double readReal(const std::string& what, double largest = kLargestResultValue);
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
  std::string nextToken(const std::string& what);
  // Called where the file's end is reached: refuses a last line without its line end.
  void checkCutShort(const std::string& what) const;

  std::istream& in_;
  std::string fileName_;
  int line_ = 1;
  // The last character taken from the file; a line end before the first.
  int last_ = '\n';
};

}  // namespace kova
