// Reading the force file NAME.FRC record by record, each record one line of its own.
#include "results/force_file.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/file_names.h"
#include "common/printable_bytes.h"

namespace kova {
namespace {

// No count of a real file comes near it; a larger one is a damaged count.
constexpr long kMostCount = 100000000;

// One line of the file split into its fields, with its line number for the messages.
class Record {
 public:
  // The line is read and split at once, so a Record that exists holds exactly `fields` fields. An
  // empty line gives none and is refused by the count.
  Record(ResultFileReader& in, const std::string& what, std::size_t fields)
      : file_(in.fileName()), what_(what) {
    // Taken before readLine moves the reader on, so that messages name the record's own line and
    // not the one after it.
    line_ = in.lineNumber();
    const std::string text = in.readLine(what);
    std::size_t at = 0;
    for (;;) {
      // A run of blanks counts as one separator, and the carriage return of a CRLF line is dropped
      // with them: "  1  7\r" gives "1" and "7".
      at = text.find_first_not_of(" \t\r", at);
      if (at == std::string::npos) break;
      const std::size_t end = std::min(text.find_first_of(" \t\r", at), text.size());
      fields_.push_back(text.substr(at, end - at));
      at = end;
    }
    // integer() and real() index `fields_` without a check of their own; this exact count is what
    // keeps their k in range.
    if (fields_.size() != fields) {
      fail("the " + what + " has " + std::to_string(fields_.size()) + " field" +
           (fields_.size() == 1 ? "" : "s") + ", not " + std::to_string(fields));
    }
  }

  [[noreturn]] void fail(const std::string& problem) const {
    throw ResultFileError(file_ + " line " + std::to_string(line_) + ": " + problem);
  }

  // Field k (0-based) as a whole number from `least` to `most`.
  long integer(std::size_t k, const char* name, long least, long most) const {
    // A field is never empty, so text[0] exists. from_chars takes no leading plus, which is why it
    // is stepped over.
    const std::string& text = fields_[k];
    long value = 0;
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const auto read = std::from_chars(first, text.data() + text.size(), value);
    // from_chars stops at the first character that is not a digit, so "12x" converts to 12 with
    // the pointer at x. Only a conversion that used the whole field passes.
    if (read.ec != std::errc{} || read.ptr != text.data() + text.size()) {
      fail("\"" + PrintableBytes(text) + "\" is not a whole number (the " + name + " of the " +
           what_ + ")");
    }
    // The callers cast the result to int; their limits, at most kMostCount in magnitude, are what
    // make that cast lose nothing.
    if (value < least || value > most) {
      fail("the " + std::string(name) + " " + std::to_string(value) + " is outside " +
           std::to_string(least) + " to " + std::to_string(most));
    }
    return value;
  }

  // Field k as a real of at most `largest` in magnitude; E or D exponents.
  double real(std::size_t k, const char* name, double largest) const {
    // A copy, because the exponent letter is rewritten below while the messages quote the field as
    // the file has it. "1.5D+03" is read as "1.5E+03", which is 1500.
    std::string text = fields_[k];
    // Keeps out the words "inf" and "nan", which from_chars would accept as numbers.
    bool plain = true;
    for (char& c : text) {
      if (c == 'D' || c == 'd') c = 'E';
      plain = plain &&
              ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e');
    }
    const char* first = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    double value = 0;
    bool whole = false;
    if (plain) {
      // When the number is out of range, from_chars still moves past it but leaves `value`
      // unchanged, so strtod has to supply the result in that case.
      const auto read = std::from_chars(first, last, value);
      whole =
          read.ptr == last && (read.ec == std::errc{} || read.ec == std::errc::result_out_of_range);
      // An underflow reads as the nearest tiny value, an overflow is refused below.
      if (read.ec == std::errc::result_out_of_range) value = std::strtod(text.c_str(), nullptr);
    }
    if (!whole || !std::isfinite(value)) {
      fail("\"" + PrintableBytes(fields_[k]) + "\" is not a number (the " + name + " of the " +
           what_ + ")");
    }
    // Apart from the test above, because such a field is a proper number and only too large for
    // its use.
    if (std::fabs(value) > largest) {
      fail("\"" + PrintableBytes(fields_[k]) + "\" is beyond the largest value the plots can " +
           "hold (the " + name + " of the " + what_ + ")");
    }
    return value;
  }

  int line() const { return line_; }

 private:
  std::string file_;
  std::string what_;
  int line_ = 0;
  std::vector<std::string> fields_;
};

// Gives "load case 3" or "combination 2", the wording shared by the reading messages and the mesh
// check.
std::string setName(ForceSetKind kind, int number) {
  return (kind == ForceSetKind::kLoadCase ? "load case " : "combination ") + std::to_string(number);
}

// Reads one member line and the point lines that follow it. `first` is the same member in the
// first set, or null while the first set itself is being read.
ForceMember readMember(ResultFileReader& in, const std::string& set, int k, int nodeCount,
                       const ForceMember* first) {
  const Record record(in, "member line " + std::to_string(k) + " of " + set, 5);
  ForceMember member;
  member.line = record.line();
  member.group = static_cast<int>(record.integer(0, "group", 1, kMostCount));
  member.element = static_cast<int>(record.integer(1, "element", 1, kMostCount));
  // The mesh check later uses both node numbers as indices into the coordinates, relying on this
  // range.
  member.nodeI = static_cast<int>(record.integer(2, "node I", 1, nodeCount));
  member.nodeJ = static_cast<int>(record.integer(3, "node J", 1, nodeCount));
  const long points = record.integer(4, "point count", 2, kMostCount);
  // Position k must mean the same member in every set. The point count is not compared, so sets
  // may divide a member differently.
  if (first != nullptr && (first->group != member.group || first->element != member.element ||
                           first->nodeI != member.nodeI || first->nodeJ != member.nodeJ)) {
    record.fail("member " + std::to_string(k) + " of " + set + " is not the member " +
                std::to_string(k) + " of the first set (group " + std::to_string(first->group) +
                ", element " + std::to_string(first->element) + ")");
  }
  for (long p = 1; p <= points; ++p) {
    const Record line(
        in, "point " + std::to_string(p) + " of member line " + std::to_string(k) + " of " + set,
        4);
    const ForcePoint point{
        line.real(0, "x", kLargestResultValue), line.real(1, "N", kLargestResultValue),
        line.real(2, "V", kLargestResultValue), line.real(3, "M", kLargestResultValue)};
    if (p == 1 && point.x != 0) line.fail("the first point of a member is not at x = 0");
    // Equal x is allowed, since a jump takes two points: 0, 2, 2, 5 passes, while 0, 3, 2 is
    // refused at its third point.
    if (p > 1 && point.x < member.points.back().x) {
      line.fail("the points of a member run backwards (x = " + std::to_string(point.x) + ")");
    }
    member.points.push_back(point);
  }
  return member;
}

}  // namespace

std::filesystem::path ForceFileName(const std::string& modelName) {
  return UpperCaseFileName(modelName + ".frc");
}

std::string MissingForceFileText(const std::filesystem::path& wanted) {
  return "cannot find force file " + wanted.string();
}

// The pointer goes into `sets` and holds only while that vector is unchanged. Load case numbers
// may repeat, and then the earliest set is found.
const ForceSet* ForceFile::find(ForceSetKind kind, int number) const {
  for (const ForceSet& set : sets) {
    if (set.kind == kind && set.number == number) return &set;
  }
  return nullptr;
}

// Goes through the file strictly in order: title, counts, then for each set its head, its node
// lines and its members. The first problem throws, so no partial result is returned.
ForceFile ReadForceFile(ResultFileReader& in) {
  ForceFile file;
  file.title = in.readLine("the title line");
  const Record counts(in, "line of counts", 3);
  file.nodeCount = static_cast<int>(counts.integer(0, "node count", 1, kMostCount));
  file.memberCount = static_cast<int>(counts.integer(1, "member count", 1, kMostCount));
  const long setCount = counts.integer(2, "set count", 1, kMostCount);
  // Nothing is reserved from the counts: a damaged count must not take the memory, and a real
  // file holds every line it counts.
  for (long s = 1; s <= setCount; ++s) {
    const Record head(in, "set line " + std::to_string(s), 2);
    ForceSet set;
    set.kind = static_cast<ForceSetKind>(head.integer(0, "set kind", 1, 2));
    set.number = static_cast<int>(head.integer(1, "set number", -kMostCount, kMostCount));
    // hasCombinations() looks at the last set only. That is enough because this refusal keeps
    // every load case in front of the combinations.
    if (set.kind == ForceSetKind::kLoadCase && file.hasCombinations()) {
      head.fail("load case " + std::to_string(set.number) + " stands behind a combination");
    }
    if (set.kind == ForceSetKind::kCombination && file.find(set.kind, set.number) != nullptr) {
      head.fail("combination " + std::to_string(set.number) + " appears twice");
    }
    const std::string name = setName(set.kind, set.number);
    // Fills the unused slot 0, so that the push_back for node n lands in slot n.
    set.displacement.resize(1);
    for (int n = 1; n <= file.nodeCount; ++n) {
      const Record node(in, "node line " + std::to_string(n) + " of " + name, 4);
      if (node.integer(0, "node number", 1, file.nodeCount) != n) {
        node.fail("the node line " + std::to_string(n) + " of " + name + " names another node");
      }
      set.displacement.push_back({node.real(1, "X displacement", kAnyResultValue),
                                  node.real(2, "Y displacement", kAnyResultValue),
                                  node.real(3, "Z displacement", kAnyResultValue)});
    }
    // Points into `file.sets`, which does not grow until this set's members are all read; it is
    // taken afresh for each set.
    const std::vector<ForceMember>* first = file.sets.empty() ? nullptr : &file.sets[0].members;
    for (int k = 1; k <= file.memberCount; ++k) {
      set.members.push_back(
          readMember(in, name, k, file.nodeCount, first == nullptr ? nullptr : &(*first)[k - 1u]));
    }
    file.sets.push_back(std::move(set));
  }
  // Catches a set count that is too small, which would otherwise drop the remaining sets silently.
  if (!in.atEnd()) in.fail("there is more behind the last set");
  return file;
}

// Expects `forces` as ReadForceFile returns it: groups from 1, nodes within the node count and at
// least two points per member.
void CheckForcesAgainstMesh(const ForceFile& forces, const std::string& fileName, int nodeCount,
                            const double* x, const double* y,
                            const std::vector<ElementType>& groupTypes) {
  // Must come first: the node numbers were checked against the force file's own count, and
  // equality makes them valid for `x` and `y` too.
  if (forces.nodeCount != nodeCount) {
    throw ResultFileError(fileName + " line 2: the node count " + std::to_string(forces.nodeCount) +
                          " is not the mesh file's " + std::to_string(nodeCount));
  }
  double size = 0;
  for (int n = 1; n <= nodeCount; ++n)
    size = std::fmax(size, std::fmax(std::fabs(x[n]), std::fabs(y[n])));
  for (const ForceSet& set : forces.sets) {
    for (const ForceMember& m : set.members) {
      const std::size_t group = static_cast<std::size_t>(m.group);
      // The size test comes first so that groupTypes is not read past its end; group is at least
      // 1, so group - 1 does not wrap.
      if (group > groupTypes.size() || !IsTwoNodeType(groupTypes[group - 1])) {
        throw ResultFileError(fileName + " line " + std::to_string(m.line) + ": group " +
                              std::to_string(m.group) +
                              " is not a truss or beam group of the mesh file");
      }
      // For a length of 3 the tolerance is about 0.00003: a last point at 3.00002 passes and one
      // at 3.0001 is refused. The points are in order, so the last has the largest x.
      const double length = std::hypot(x[m.nodeJ] - x[m.nodeI], y[m.nodeJ] - y[m.nodeI]);
      // Six decimals of the file's reals, and the rounding of the coordinates behind them.
      const double tolerance = 1e-5 * (length > 0 ? length : size) + 1e-12;
      if (std::fabs(m.points.back().x - length) > tolerance) {
        throw ResultFileError(fileName + " line " + std::to_string(m.line) + ": the points of " +
                              setName(set.kind, set.number) + ", group " + std::to_string(m.group) +
                              " element " + std::to_string(m.element) +
                              " end at x = " + std::to_string(m.points.back().x) +
                              ", not at its length " + std::to_string(length));
      }
    }
  }
}

}  // namespace kova
