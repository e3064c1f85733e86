// The analysis file NAME.ANA record by record: the one reader of kova, of kovaip's import and of
// the converters. Each record kind has its values, its reading and its checks; node and element
// generation happen while the records are read.
//
// A record's values are kept across the records of one kind: a / or a null value leaves the
// value of the record before. Callers keep one record value per run of records (one per load
// case for the loads, one per group for the materials, ...) and read into it.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>

#include "common/element_types.h"
#include "common/frame_sections.h"
#include "common/record_reader.h"

namespace kova {

// Names of the records in messages.
inline constexpr const char* kTitleRecord = "TITLE RECORD";
inline constexpr const char* kControlRecord = "CONTROL RECORD";
inline constexpr const char* kNodeRecord = "NODE RECORD";
inline constexpr const char* kInclinedCountRecord = "INCLINED COUNT RECORD";
inline constexpr const char* kInclinedRecord = "INCLINED RECORD";
inline constexpr const char* kLoadCaseRecord = "LOAD CASE RECORD";
inline constexpr const char* kLoadRecord = "LOAD RECORD";
inline constexpr const char* kGroupHeaderRecord = "GROUP HEADER RECORD";
inline constexpr const char* kMaterialRecord = "MATERIAL RECORD";
inline constexpr const char* kElementRecord = "ELEMENT RECORD";

// The title record is this wide.
inline constexpr int kTitleWidth = 80;

// A record that reads as its numbers but holds a value the file may not hold: a value outside
// its range (errorNumber 0), or one of the numbered errors 6, 7 and 11, whose problem text is
// the error's own line without its leading blank ("ERROR 7 - ELEMENT NO 1 IS NOT DEFINED FIRST").
class AnalysisFileRefusal : public RecordError {
 public:
  AnalysisFileRefusal(int errorNumber, std::string file, std::string record, int line,
                      std::string problem);
  int errorNumber() const { return errorNumber_; }

 private:
  int errorNumber_;
};

// "NODE 12 IS NOT BETWEEN 1 AND 10"
std::string NotBetween(const std::string& what, std::int64_t value, std::int64_t low,
                       std::int64_t high);

struct ControlRecord {
  std::int32_t nodeCount = 0;
  std::int32_t groupCount = 0;
  std::int32_t loadCaseCount = 0;
};

struct InclinedRecord {
  std::int32_t node = 0;
  double angle = 0.0;  // degrees from the X axis
};

struct LoadCaseRecord {
  std::int32_t number = 0;
  std::int32_t loadCount = 0;
};

struct LoadRecord {
  std::int32_t node = 0;
  std::int32_t direction = 0;  // 1 X, 2 Y, 3 Z
  double magnitude = 0.0;
};

struct GroupHeaderRecord {
  std::int32_t elementType = 0;  // as written; every code other than 2 to 5 is read as a truss
  std::int32_t elementCount = 0;
  std::int32_t materialCount = 0;
};

// A group as it is read: its number, its type (1 to 5) and its counts, the material count at
// least 1.
struct GroupHeader {
  std::int32_t number = 0;  // 1 to GroupCount
  ElementType elementType = ElementType::kTruss;
  std::int32_t elementCount = 0;
  std::int32_t materialCount = 1;
};

struct MaterialRecord {
  std::int32_t set = 0;
  double constants[4] = {0, 0, 0, 0};  // truss E, A; beam E, A, I, c; 2-D E, Poisson ratio
};

// The number of constants of a material set of the type: 4 for beams, otherwise 2.
int MaterialConstantCount(ElementType elementType);

// The node tables that the node records fill, for nodes 1 to `count`: node n's coordinates at
// index n - 1 of x, y and z, its three boundary codes (X, Y, Z) at 3 (n - 1) to 3 (n - 1) + 2
// of codes, and, when `given` is not null, given[n - 1] set to 1 for a node that a record
// gives or that is generated. The tables start as the caller has them (zero for kova).
struct NodeArrays {
  std::int32_t count = 0;
  double* x = nullptr;
  double* y = nullptr;
  double* z = nullptr;
  std::int32_t* codes = nullptr;
  std::uint8_t* given = nullptr;
};

// An element made by the element records: its number (1, 2, ...), its node numbers (2 or 4,
// each checked against NodeCount) and its material set (checked against the group's sets).
using ElementMaker =
    std::function<void(std::int32_t element, const std::int32_t* nodes, std::int32_t material)>;

// The tangent of an inclined boundary angle in degrees, with pi as kova has always written it.
double InclinedTangent(double angle);

// The constraint of a node on an inclined boundary of tangent t: the slave displacement is the
// factor times the master displacement. |t| < 1: X is the master and the factor is t;
// otherwise Y is the master and the factor is 1 / t, or 0 when t >= 1000 (a steep positive
// angle counts as exactly vertical).
struct InclinedRule {
  bool masterIsX = true;
  double factor = 0.0;
};
InclinedRule InclinedRuleOf(double tangent);

class AnalysisFileReader {
 public:
  // `fileName` is only used in messages.
  AnalysisFileReader(std::istream& in, std::string fileName);

  const std::string& FileName() const { return records_.FileName(); }
  // The line on which the last record read began.
  int RecordLine() const { return records_.RecordLine(); }

  // The title record: the first kTitleWidth characters of the first line, padded with blanks.
  std::string ReadTitle();

  // The control record; the check refuses a node count below 1 and negative counts.
  void ReadControl(ControlRecord& control);
  void CheckControl(const ControlRecord& control) const;

  // The node records, from the first to the record of node `nodes.count`, with the nodes
  // between two records generated (evenly spaced, with the codes of the earlier record). A
  // node number outside 1 to count is refused. Returns the increment of the last record read.
  std::int32_t ReadNodes(const NodeArrays& nodes);

  // The inclined count record, refused when negative.
  std::int32_t ReadInclinedCount();
  // An inclined record; the check refuses an angle outside -89.99 to 89.99 (ERROR 11), then a
  // node outside 1 to `nodeCount`.
  void ReadInclined(InclinedRecord& record);
  void CheckInclined(const InclinedRecord& record, std::int32_t nodeCount) const;

  // A load case record; the check refuses a negative number of loads.
  void ReadLoadCase(LoadCaseRecord& record);
  void CheckLoadCase(const LoadCaseRecord& record) const;

  // A load record; the check refuses a node outside 1 to `nodeCount`, then a direction
  // outside 1 to 3.
  void ReadLoad(LoadRecord& record);
  void CheckLoad(const LoadRecord& record, std::int32_t nodeCount) const;

  // A group header record, checked (at least one element, no negative material count), as
  // the header of group `number`.
  GroupHeader ReadGroupHeader(GroupHeaderRecord& record, std::int32_t number);

  // A material record with the constants of the group's type; the check refuses a set number
  // outside the group's sets.
  void ReadMaterial(MaterialRecord& record, ElementType elementType);
  void CheckMaterialSet(const GroupHeader& group, std::int32_t set) const;

  // The element records of a group until its last element has been made, generating the
  // elements between records, with `make` called for elements 1, 2, ... in order. The first
  // record must be element 1 (ERROR 7); beams and 2-D elements refuse a record above the
  // group's count (ERROR 6). A generation increment 0 means 1 for trusses.
  void ReadElements(const GroupHeader& group, std::int32_t nodeCount, const ElementMaker& make);

  // The sections behind the last element record (ReadFrameSections): every line left.
  FrameSections ReadSections() { return ReadFrameSections(records_); }

 private:
  [[noreturn]] void refuse(const char* record, const std::string& problem) const;
  [[noreturn]] void stop(int errorNumber, const char* record, const std::string& text) const;
  RecordReader records_;
};

}  // namespace kova
