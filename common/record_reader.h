// Free-format records of a text file, read line by line with the line number kept for messages.
//
// A record starts at the beginning of a line. Its values are separated by blanks, tabs or commas
// and may continue over the following lines; once the record has all its values the rest of its
// last line is dropped. Besides plain integers and reals (with an E or D exponent) a record may
// hold n*value (n repetitions), n* (n values left as they were) and a / that ends the record
// early, leaving the values not read as they were.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kova {

// A record that does not read as its numbers, or the end of the file inside a record.
class RecordError : public std::runtime_error {
 public:
  RecordError(std::string file, std::string record, int line, std::string problem);
  const std::string& file() const { return file_; }
  const std::string& record() const { return record_; }
  int line() const { return line_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_, record_, problem_;
  int line_;
};

// One value of a record: where it goes and whether it is an integer or a real.
class RecordField {
 public:
  RecordField(std::int32_t* integer) : integer_(integer) {}
  RecordField(double* real) : real_(real) {}
  std::int32_t* integer() const { return integer_; }
  double* real() const { return real_; }

 private:
  std::int32_t* integer_ = nullptr;
  double* real_ = nullptr;
};

class RecordReader {
 public:
  // `fileName` is only used in messages.
  RecordReader(std::istream& in, std::string fileName);

  // The next line as fixed text: its first `width` characters, padded with blanks.
  std::string ReadText(const std::string& record, int width);

  // The next record into `fields`, in order. `record` names it in messages ("NODE RECORD").
  void Read(const std::string& record, std::initializer_list<RecordField> fields);

  // The next line whole (a carriage return at its end dropped); false at the end of the file.
  // RecordLine() is then its number.
  bool ReadLine(std::string& line);

  // The line on which the last record read began (1 for the first line of the file).
  int RecordLine() const { return recordLine_; }
  const std::string& FileName() const { return fileName_; }

 private:
  bool nextLine();
  [[noreturn]] void fail(const std::string& record, const std::string& problem) const;
  [[noreturn]] void failAtEnd(const std::string& record) const;

  std::istream& in_;
  std::string fileName_;
  std::string line_;
  int lineNumber_ = 0;
  int recordLine_ = 0;
};

// Parsers of one free-format token; false when the token is not such a number.
bool ParseInteger(std::string_view token, std::int32_t* value);
bool ParseReal(std::string_view token, double* value);

}  // namespace kova
