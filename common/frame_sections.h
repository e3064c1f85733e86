// The sections of an analysis file behind the last element record of its last group: hinges,
// springs, support displacements, member loads, temperature, self-weight and load combinations,
// each section opened by a keyword line ("*MEMBER LOADS") and holding one record a line.
//
// A file with no keyword line behind its last element record has no sections: whatever stands
// there is not read. Once a keyword line stands there, every non-blank line behind the last
// element record is a keyword line, a comment (its first two non-blank characters are "**") or
// a record of the section opened last. A record is complete on its line: values separated by
// blanks, tabs or commas, the rest of the line behind its last value ignored; repeats (n*value,
// n*) and the / that ends a record early are not taken here.
//
// A line that breaks these rules, an unknown keyword or a value that cannot be read is thrown as
// a RecordError (kova: an input failure); a value outside its range as an AnalysisFileRefusal
// with error number 0 (kova: a range error stop). The checks that need the model (its groups,
// elements, nodes and load cases) are the reader's caller's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_reader.h"

namespace kova {

enum class Section {
  kReleases,
  kSprings,
  kSupportDisplacements,
  kMemberLoads,
  kTemperature,
  kGravity,
  kCombinations,
};

// The keyword of a section as the file writes it, without the star: "SUPPORT DISPLACEMENTS".
const char* SectionKeyword(Section section);
// The name of one of its records in messages: "SUPPORT DISPLACEMENTS RECORD".
std::string SectionRecordName(Section section);

// The name of a keyword line in messages.
inline constexpr const char* kKeywordLine = "KEYWORD LINE";

// Every record keeps the line it stands on, for the messages of the checks that follow.
struct ReleaseRecord {
  int line = 0;
  std::int32_t group = 0, element = 0;
  std::int32_t hingeI = 0, hingeJ = 0;  // 1 releases the end moment, 0 keeps the end rigid
};

struct SpringRecord {
  int line = 0;
  std::int32_t node = 0, direction = 0;  // 1 X, 2 Y, 3 Z (rotation)
  double stiffness = 0;
};

struct SupportDisplacementRecord {
  int line = 0;
  std::int32_t loadCase = 0, node = 0, direction = 0;
  double value = 0;
};

enum class MemberLoadKind : std::int32_t {
  kUniform = 1,    // w over the whole member
  kLinear = 2,     // w1 at a to w2 at b
  kPointForce = 3, // P at a
  kPointMoment = 4 // M at a
};

enum class MemberLoadDirection : std::int32_t {
  kGlobalX = 1,
  kGlobalY = 2,
  kLocalX = 3,
  kLocalY = 4,
};

struct MemberLoadRecord {
  int line = 0;
  std::int32_t loadCase = 0, group = 0, element = 0;
  MemberLoadKind kind = MemberLoadKind::kUniform;
  MemberLoadDirection direction = MemberLoadDirection::kLocalY;  // as read, but for a moment
  std::int32_t directionAsRead = 0;
  // w; w1, w2, a, b; P, a; M, a (the ones the kind does not use stay 0).
  double values[4] = {0, 0, 0, 0};
};

// The number of values a member load of the kind gives behind its direction.
int MemberLoadValueCount(MemberLoadKind kind);

struct TemperatureRecord {
  int line = 0;
  std::int32_t loadCase = 0, group = 0, element = 0;
  double alpha = 0, uniform = 0, difference = 0, depth = 0;
};

struct GravityRecord {
  int line = 0;
  std::int32_t loadCase = 0, group = 0;
  double density = 0, gX = 0, gY = 0;
};

struct CombinationTerm {
  std::int32_t loadCase = 0;
  double factor = 0;
};

struct CombinationRecord {
  int line = 0;
  std::int32_t number = 0;
  std::vector<CombinationTerm> terms;
};

// One keyword line and the records behind it, up to the next keyword line: which of the
// section's records (by index in its list) it holds, in the order of the file.
struct SectionBlock {
  Section section = Section::kReleases;
  int line = 0;
  std::size_t first = 0, count = 0;
};

struct FrameSections {
  std::vector<SectionBlock> blocks;
  std::vector<ReleaseRecord> releases;
  std::vector<SpringRecord> springs;
  std::vector<SupportDisplacementRecord> supportDisplacements;
  std::vector<MemberLoadRecord> memberLoads;
  std::vector<TemperatureRecord> temperatures;
  std::vector<GravityRecord> gravity;
  std::vector<CombinationRecord> combinations;

  // The lines behind the last element record as they stand, each ended by a line end (none
  // when the file has no sections), for a program that carries the sections without using them.
  std::string text;

  // True when the file holds no keyword line behind its last element record.
  bool Empty() const { return blocks.empty(); }
};

// Reads every line left in `records` (the lines behind the last element record) as the
// sections, with the checks of each value's own range.
FrameSections ReadFrameSections(RecordReader& records);

// Whether `line` is a keyword line: a star directly followed by a letter, blanks in front
// allowed. `keyword` gets what follows the star, its words in capitals one blank apart ("MEMBER
// LOADS"), known or not. A program that takes no sections refuses a file by its first one.
bool IsKeywordLine(std::string_view line, std::string* keyword = nullptr);

}  // namespace kova
