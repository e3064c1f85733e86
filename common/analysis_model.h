// The whole analysis file in memory, read record by record with kova's own reader and checks:
// for the programs that take a model from NAME.ANA instead of analysing it (kovaip's import,
// kovainp).
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/analysis_file.h"

namespace kova {

struct AnalysisElement {
  std::int32_t nodes[4] = {0, 0, 0, 0};  // two for trusses and beams
  std::int32_t material = 0;
};

struct AnalysisGroup {
  GroupHeaderRecord record;  // as written, with the type code of the file
  GroupHeader header;        // as read: type 1 to 5, at least one material set
  // Set s at index s - 1 (its set number s); a set no record gives holds zeros.
  std::vector<MaterialRecord> materials;
  std::vector<AnalysisElement> elements;  // element k at index k - 1
};

struct AnalysisLoadCase {
  std::int32_t number = 0;  // as written; the cases count in file order
  std::vector<LoadRecord> loads;
};

struct AnalysisModel {
  std::string title;  // kTitleWidth characters
  ControlRecord control;
  // Node n at index n - 1: coordinates, the X, Y and Z codes at 3 (n - 1) to 3 (n - 1) + 2,
  // and whether a record gave the node or generated it (a node neither gave keeps zeros).
  std::vector<double> x, y, z;
  std::vector<std::int32_t> codes;
  std::vector<std::uint8_t> given;
  std::vector<InclinedRecord> inclined;  // in file order
  std::vector<AnalysisLoadCase> loadCases;
  std::vector<AnalysisGroup> groups;
  // The sections behind the last element group (none in most files).
  FrameSections sections;

  std::int32_t NodeCount() const { return control.nodeCount; }
  // Boundary code of node n (1 to NodeCount), dof 1 X, 2 Y, 3 Z: 0 free, otherwise fixed.
  std::int32_t Code(std::int32_t node, int dof) const {
    return codes[3 * static_cast<std::size_t>(node - 1) + static_cast<std::size_t>(dof - 1)];
  }
};

// The largest counts a reader takes on. A count record beyond its limit is refused before
// anything is made for it, so that a short file claiming huge counts costs nothing.
struct AnalysisLimits {
  std::int64_t nodes = 10'000'000;
  std::int64_t groups = 10'000'000;
  std::int64_t elements = 10'000'000;     // of all groups together
  std::int64_t materialSets = 1'000'000;  // of one group
};

// A count of the file beyond a reader's limit. `what` names the count: "NODES", "ELEMENT
// GROUPS", "ELEMENTS" or "MATERIAL SETS".
class AnalysisLimitExceeded : public std::runtime_error {
 public:
  AnalysisLimitExceeded(std::string what, std::int64_t count, std::int64_t limit);
  const std::string& counted() const { return what_; }
  std::int64_t count() const { return count_; }
  std::int64_t limit() const { return limit_; }

 private:
  std::string what_;
  std::int64_t count_, limit_;
};

// Reads the whole file as kova does. Throws RecordError for a record that does not read as its
// numbers or the end of the file inside a record, AnalysisFileRefusal (a RecordError too) for
// a value kova refuses while reading, and AnalysisLimitExceeded.
AnalysisModel ReadAnalysisModel(std::istream& in, const std::string& fileName,
                                const AnalysisLimits& limits = {});

// The first inclined node, in file order, that is also fixed in X or Y, which kova refuses
// (ERROR 2); 0 when there is none.
std::int32_t FixedInclinedNode(const AnalysisModel& model);

}  // namespace kova
