// The sections behind the last element record: keyword lines, comments and one-line records.
#include "common/frame_sections.h"

#include <cctype>

#include "common/analysis_file.h"
#include "common/printable_bytes.h"

namespace kova {
namespace {

struct KeywordName {
  Section section;
  const char* keyword;
};

// The one list both ways: ReadFrameSections looks a keyword up here and SectionKeyword goes back
// from section to text. Entries stand as IsKeywordLine spells them, in upper case, without the
// asterisk and with single blanks; any other spelling would never match.
constexpr KeywordName kKeywords[] = {
    {Section::kReleases, "RELEASES"},
    {Section::kSprings, "SPRINGS"},
    {Section::kSupportDisplacements, "SUPPORT DISPLACEMENTS"},
    {Section::kMemberLoads, "MEMBER LOADS"},
    {Section::kTemperature, "TEMPERATURE"},
    {Section::kGravity, "GRAVITY"},
    {Section::kCombinations, "COMBINATIONS"},
};

// The carriage return counts as blank so that a line ending in CR LF does not carry it into its
// last value or keyword.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f';
}
bool isSeparator(char c) {
  return isBlank(c) || c == ',';
}
bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Gives line.size() for an empty or all-blank line, so check that before indexing with the result.
std::size_t firstNonBlank(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  return i;
}

bool isComment(std::string_view line) {
  const std::size_t i = firstNonBlank(line);
  return line.substr(i, 2) == "**";
}

bool isEmpty(std::string_view line) {
  return firstNonBlank(line) == line.size();
}

std::string quoted(std::string_view token) {
  return "\"" + PrintableBytes(token) + "\"";
}

// One record line split into its values, with the reading of each and the messages that name
// the line.
class LineRecord {
 public:
  // Runs of separators count as one: "1,,2" holds two values, not an empty one between them. The
  // record keeps a reference to `file`, which must outlive it, but copies the values.
  LineRecord(const std::string& file, std::string record, int line, std::string_view text)
      : file_(file), record_(std::move(record)), line_(line) {
    std::size_t pos = 0;
    while (pos < text.size()) {
      while (pos < text.size() && isSeparator(text[pos])) ++pos;
      const std::size_t first = pos;
      while (pos < text.size() && !isSeparator(text[pos])) ++pos;
      if (pos > first) tokens_.emplace_back(text.substr(first, pos - first));
    }
  }

  int Line() const { return line_; }
  std::size_t Count() const { return tokens_.size(); }

  // Refuses a line with fewer than `count` values.
  void Need(std::size_t count) const {
    // A repeat or a / among the values stands for values the line does not hold: named first.
    for (std::size_t i = 0; i < count && i < tokens_.size(); ++i) checkForm(tokens_[i]);
    if (tokens_.size() < count) {
      fail("THE LINE HOLDS " + std::to_string(tokens_.size()) + " VALUES WHERE THE RECORD NEEDS " +
           std::to_string(count));
    }
  }

  std::int32_t Integer(std::size_t i) const {
    std::int32_t value = 0;
    if (!ParseInteger(token(i), &value)) fail(quoted(token(i)) + " IS NOT AN INTEGER");
    return value;
  }

  double Real(std::size_t i) const {
    double value = 0;
    if (!ParseReal(token(i), &value)) fail(quoted(token(i)) + " IS NOT A NUMBER");
    return value;
  }

  // Unlike Integer and Real this does not check `i`; use it only for a value already read or
  // covered by Need.
  const std::string& Token(std::size_t i) const { return tokens_[i]; }

  // A value outside its range.
  [[noreturn]] void Refuse(const std::string& problem) const {
    throw AnalysisFileRefusal(0, file_, record_, line_, problem);
  }

  // Both bounds are allowed values.
  void RefuseOutside(const std::string& what, std::int32_t value, std::int32_t low,
                     std::int32_t high) const {
    if (value < low || value > high) Refuse(NotBetween(what, value, low, high));
  }

 private:
  // Every read goes through Need, so a value missing at the end of the line becomes a refusal
  // naming the line instead of an access past the vector.
  const std::string& token(std::size_t i) const {
    Need(i + 1);
    return tokens_[i];
  }

  // Only values the record needs get here. What follows them is neither checked nor read, so "1 2
  // 0 1 / note" passes as a release record.
  void checkForm(const std::string& t) const {
    if (t.find('*') != std::string::npos) {
      fail(quoted(t) + ": A REPEAT (n*value, n*) IS NOT TAKEN IN A SECTION'S RECORD");
    }
    if (t.find('/') != std::string::npos) {
      fail(quoted(t) + ": A / DOES NOT END A SECTION'S RECORD EARLY; GIVE EVERY VALUE");
    }
  }

  [[noreturn]] void fail(const std::string& problem) const {
    throw RecordError(file_, record_, line_, problem);
  }

  const std::string& file_;
  std::string record_;
  int line_;
  std::vector<std::string> tokens_;
};

ReleaseRecord readRelease(const LineRecord& r) {
  r.Need(4);
  // Braces evaluate from left to right, so the first bad value on the line is the one reported.
  ReleaseRecord record{r.Line(), r.Integer(0), r.Integer(1), r.Integer(2), r.Integer(3)};
  r.RefuseOutside("HINGE AT I", record.hingeI, 0, 1);
  r.RefuseOutside("HINGE AT J", record.hingeJ, 0, 1);
  return record;
}

SpringRecord readSpring(const LineRecord& r) {
  r.Need(3);
  SpringRecord record{r.Line(), r.Integer(0), r.Integer(1), r.Real(2)};
  r.RefuseOutside("DIRECTION", record.direction, 1, 3);
  // Zero stiffness is accepted.
  if (record.stiffness < 0) r.Refuse("STIFFNESS " + r.Token(2) + " IS NEGATIVE");
  return record;
}

SupportDisplacementRecord readSupportDisplacement(const LineRecord& r) {
  r.Need(4);
  SupportDisplacementRecord record{r.Line(), r.Integer(0), r.Integer(1), r.Integer(2), r.Real(3)};
  r.RefuseOutside("DIRECTION", record.direction, 1, 3);
  return record;
}

MemberLoadRecord readMemberLoad(const LineRecord& r) {
  r.Need(5);
  MemberLoadRecord record;
  record.line = r.Line();
  record.loadCase = r.Integer(0);
  record.group = r.Integer(1);
  record.element = r.Integer(2);
  const std::int32_t kind = r.Integer(3), direction = r.Integer(4);
  r.RefuseOutside("KIND", kind, 1, 4);
  record.kind = static_cast<MemberLoadKind>(kind);
  // Kept for every kind, so a point moment's direction must still be an integer, though its range
  // is not checked and `direction` keeps its initial value.
  record.directionAsRead = direction;
  // A point moment turns the member whatever the direction says.
  if (record.kind != MemberLoadKind::kPointMoment) {
    r.RefuseOutside("DIRECTION", direction, 1, 4);
    record.direction = static_cast<MemberLoadDirection>(direction);
  }
  const int count = MemberLoadValueCount(record.kind);
  // The length depends on the kind, so it can be checked only now: a uniform load needs 5 + 1 = 6
  // values, a linear one 5 + 4 = 9.
  r.Need(5 + static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) record.values[i] = r.Real(5 + static_cast<std::size_t>(i));
  return record;
}

TemperatureRecord readTemperature(const LineRecord& r) {
  r.Need(7);
  TemperatureRecord record{r.Line(), r.Integer(0), r.Integer(1), r.Integer(2),
                           r.Real(3),   r.Real(4),    r.Real(5),    r.Real(6)};
  // Depth matters only with a temperature difference; with difference 0 a depth of 0 or below
  // passes. Written as !(depth > 0), the test also refuses a NaN.
  if (record.difference != 0 && !(record.depth > 0)) {
    r.Refuse("DEPTH " + r.Token(6) + " IS NOT POSITIVE WHERE THE DIFFERENCE IS NOT 0");
  }
  return record;
}

GravityRecord readGravity(const LineRecord& r) {
  r.Need(5);
  return GravityRecord{r.Line(), r.Integer(0), r.Integer(1), r.Real(2), r.Real(3), r.Real(4)};
}

CombinationRecord readCombination(const LineRecord& r, const std::vector<CombinationRecord>& earlier) {
  r.Need(2);
  CombinationRecord record;
  record.line = r.Line();
  record.number = r.Integer(0);
  const std::int32_t count = r.Integer(1);
  if (count < 1) r.Refuse("TERM COUNT " + std::to_string(count) + " IS NOT POSITIVE");
  // Three terms need 2 + 2 * 3 = 8 values. Checking the whole length before the loop keeps a huge
  // count from building up terms the line does not hold.
  r.Need(2 + 2 * static_cast<std::size_t>(count));
  for (std::int32_t t = 0; t < count; ++t) {
    const std::size_t at = 2 + 2 * static_cast<std::size_t>(t);
    record.terms.push_back({r.Integer(at), r.Real(at + 1)});
  }
  // `earlier` does not yet hold this record, so it cannot match itself. Numbers must be unique
  // across all COMBINATIONS blocks, since they share one list.
  for (const CombinationRecord& other : earlier) {
    if (other.number == record.number) {
      r.Refuse("COMBINATION " + std::to_string(record.number) + " IS GIVEN TWICE (FIRST AT LINE " +
               std::to_string(other.line) + ")");
    }
  }
  return record;
}

// Reads one record of `section` into its list; returns the list's new size.
std::size_t readRecord(FrameSections& s, Section section, const LineRecord& r) {
  switch (section) {
    case Section::kReleases:
      // The record is read completely before it is appended, so a refused line leaves the list as
      // it was.
      s.releases.push_back(readRelease(r));
      return s.releases.size();
    case Section::kSprings:
      s.springs.push_back(readSpring(r));
      return s.springs.size();
    case Section::kSupportDisplacements:
      s.supportDisplacements.push_back(readSupportDisplacement(r));
      return s.supportDisplacements.size();
    case Section::kMemberLoads:
      s.memberLoads.push_back(readMemberLoad(r));
      return s.memberLoads.size();
    case Section::kTemperature:
      s.temperatures.push_back(readTemperature(r));
      return s.temperatures.size();
    case Section::kGravity:
      s.gravity.push_back(readGravity(r));
      return s.gravity.size();
    case Section::kCombinations: {
      CombinationRecord record = readCombination(r, s.combinations);
      s.combinations.push_back(std::move(record));
      return s.combinations.size();
    }
  }
  // ReadFrameSections subtracts 1 from the size returned, so a section added to kKeywords needs
  // its own case above; 0 would wrap around there.
  return 0;
}

}  // namespace

const char* SectionKeyword(Section section) {
  for (const KeywordName& k : kKeywords) {
    if (k.section == section) return k.keyword;
  }
  return "";
}

std::string SectionRecordName(Section section) {
  return std::string(SectionKeyword(section)) + " RECORD";
}

// The largest count, 4, is also the room that MemberLoadRecord's `values` must have, as
// readMemberLoad fills it by this number.
int MemberLoadValueCount(MemberLoadKind kind) {
  switch (kind) {
    case MemberLoadKind::kUniform:
      return 1;
    case MemberLoadKind::kLinear:
      return 4;
    case MemberLoadKind::kPointForce:
    case MemberLoadKind::kPointMoment:
      return 2;
  }
  return 0;
}

// The letter must follow the asterisk directly, so "** note" and "* SPRINGS" are both no keyword
// lines. `keyword` may be null when only the answer matters, and stays untouched when that is
// false.
bool IsKeywordLine(std::string_view line, std::string* keyword) {
  std::size_t i = firstNonBlank(line);
  if (i + 1 >= line.size() || line[i] != '*' || !isLetter(line[i + 1])) return false;
  if (keyword != nullptr) {
    keyword->clear();
    ++i;
    while (i < line.size()) {
      if (isBlank(line[i])) {
        while (i < line.size() && isBlank(line[i])) ++i;
        // A run of blanks becomes one, and none is added at the line's end: "*member   loads "
        // gives "MEMBER LOADS".
        if (i < line.size()) *keyword += ' ';
        continue;
      }
      *keyword += static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
      ++i;
    }
  }
  return true;
}

FrameSections ReadFrameSections(RecordReader& records) {
  struct NumberedLine {
    int number;
    std::string text;
  };
  // All remaining lines are collected before any is judged, because text without a single keyword
  // line is ignored rather than refused. The reader is at its end afterwards.
  std::vector<NumberedLine> lines;
  bool anyKeyword = false;
  std::string text;
  while (records.ReadLine(text)) {
    anyKeyword = anyKeyword || IsKeywordLine(text);
    lines.push_back({records.RecordLine(), text});
  }
  FrameSections sections;
  if (!anyKeyword) return sections;
  // Comments and empty lines are kept in this copy too.
  for (const NumberedLine& line : lines) sections.text += line.text + "\n";

  const std::string& file = records.FileName();
  std::string keyword;
  for (const NumberedLine& line : lines) {
    if (isEmpty(line.text) || isComment(line.text)) continue;
    if (IsKeywordLine(line.text, &keyword)) {
      const KeywordName* known = nullptr;
      for (const KeywordName& k : kKeywords) {
        if (keyword == k.keyword) known = &k;
      }
      if (known == nullptr) {
        throw RecordError(file, kKeywordLine, line.number,
                          "UNKNOWN KEYWORD " + quoted("*" + keyword));
      }
      // A repeated keyword opens another block, whose records join the same list. A block without
      // records keeps count 0, and its `first` then means nothing.
      sections.blocks.push_back({known->section, line.number, 0, 0});
      continue;
    }
    // Empty lines were skipped above, so the index is valid. This catches "* SPRINGS" or "*2"
    // before they are read as values.
    if (line.text[firstNonBlank(line.text)] == '*') {
      throw RecordError(file, kKeywordLine, line.number,
                        "A KEYWORD LINE IS A * DIRECTLY FOLLOWED BY ITS KEYWORD");
    }
    if (sections.blocks.empty()) {
      throw RecordError(file, kKeywordLine, line.number,
                        "A RECORD BEFORE THE FIRST KEYWORD LINE");
    }
    SectionBlock& block = sections.blocks.back();
    const LineRecord record(file, SectionRecordName(block.section), line.number, line.text);
    const std::size_t size = readRecord(sections, block.section, record);
    // `first` is the list index of the block's first record: if an earlier SPRINGS block left two
    // records, the next one's first record makes the size 3 and `first` 2. Blocks do not
    // interleave, so `first` and `count` describe an unbroken range.
    if (block.count == 0) block.first = size - 1;
    ++block.count;
  }
  return sections;
}

}  // namespace kova
