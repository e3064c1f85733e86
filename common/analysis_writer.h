// The records of an analysis file NAME.ANA written free-form: every field as wide as its number
// needs, one blank between fields, each record on a line of its own.
//
// The records follow the file's order (title, control, nodes, inclined count and records, load
// cases with their loads, element groups with materials and elements); the caller writes them in
// that order. Reals are written in the shortest scientific form that reads back as the same
// double ("2E+05", "-1.25E-03", "3.3333333333333335E-01"), so a model survives the file exactly;
// integers as plain decimals, so a count of a million nodes needs no wider column. Output goes
// through a buffer of its own, which makes a file of millions of records cheap to write.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "common/element_types.h"

namespace kova {

class AnalysisWriter {
 public:
  explicit AnalysisWriter(std::ostream& out);
  ~AnalysisWriter();  // flushes what is left in the buffer
  AnalysisWriter(const AnalysisWriter&) = delete;
  AnalysisWriter& operator=(const AnalysisWriter&) = delete;

  // The title line, cut at 80 characters (all the reader takes); line ends inside it become
  // blanks.
  void Title(std::string_view text);
  // Node, group and load case counts, and the fourth value 1 that the editor writes too.
  void Control(std::int64_t nodeCount, std::int64_t groupCount, std::int64_t loadCaseCount);
  void Node(std::int64_t number, int codeX, int codeY, int codeZ, double x, double y, double z,
            std::int64_t increment = 0);
  void InclinedCount(std::int64_t count);
  void Inclined(std::int64_t node, double angle);
  void LoadCase(std::int64_t number, std::int64_t loadCount);
  void Load(std::int64_t node, int direction, double magnitude);
  // The type as its code, then the counts.
  void GroupHeader(ElementType elementType, std::int64_t elementCount, std::int64_t materialCount);
  // The set number and the constants of the group's type (E, A; E, A, I, c; E, nu).
  void Material(std::int64_t set, std::span<const double> constants);
  void Material(std::int64_t set, std::initializer_list<double> constants) {
    Material(set, std::span<const double>(constants.begin(), constants.size()));
  }
  // The element number, its nodes (2 for bars, 4 for quadrilaterals), material set, increment.
  void Element(std::int64_t number, std::span<const std::int64_t> nodes, std::int64_t material,
               std::int64_t increment = 0);
  void Element(std::int64_t number, std::initializer_list<std::int64_t> nodes,
               std::int64_t material, std::int64_t increment = 0) {
    Element(number, std::span<const std::int64_t>(nodes.begin(), nodes.size()), material,
            increment);
  }

  // Hands the buffer to the stream and flushes it; false when the stream has failed.
  bool Finish();

 private:
  void integer(std::int64_t value);
  void real(double value);
  void endRecord();
  void reserve(std::size_t room);
  void flushBuffer();

  std::ostream& out_;
  std::string buffer_;
  std::size_t used_ = 0;
  bool inRecord_ = false;  // a field of the present record is written
};

// A real as the writer writes it: the shortest scientific form that reads back exactly, with an
// upper-case E and at least two exponent digits; zero without a sign. A value that is not finite
// has no such form and is refused with std::invalid_argument.
std::string FreeFormReal(double value);

}  // namespace kova
