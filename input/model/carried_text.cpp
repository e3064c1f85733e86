// The carried records of a model as analysis-file text and back.
#include "input/model/carried_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace kova::input {

namespace {

// The shortest form of the value that reads back as the same double; a whole number without
// an exponent.
std::string exactReal(double value) {
  char text[40];
  // Below 1E15 a whole number has at most 15 digits, which a double holds exactly, so it reads
  // back unchanged: 250000 stays 250000, where the loop below would stop at 2.5E+05. NaN and the
  // infinities fail this test.
  if (value == std::trunc(value) && std::fabs(value) < 1E15) {
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
  }
  // Seventeen significant digits suffice for a double, so a finite value leaves by the break: 0.1
  // at the first precision, -12.5 at the third.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*G", precision, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

}  // namespace

std::string CarriedCasesText(const std::vector<CarriedLoadCase>& cases) {
  std::string text;
  for (const CarriedLoadCase& c : cases) {
    // The count tells the reader how many load lines belong to the case: case 2 with one load of
    // -12.5 on node 5 in direction 1 becomes the lines "2 1" and "5 1 -12.5".
    text += std::to_string(c.number) + " " + std::to_string(c.loads.size()) + "\n";
    for (const LoadRecord& load : c.loads) {
      text += std::to_string(load.node) + " " + std::to_string(load.direction) + " " +
              exactReal(load.magnitude) + "\n";
    }
  }
  return text;
}

std::optional<std::vector<CarriedLoadCase>> ReadCarriedCases(const std::string& text,
                                                             std::int32_t count,
                                                             std::int32_t maxNode) {
  // A negative count would skip the loop and pass for a model without cases.
  if (count < 0) return std::nullopt;
  std::istringstream in(text);
  AnalysisFileReader reader(in, "CARRIED LOAD CASES");
  std::vector<CarriedLoadCase> cases;
  try {
    LoadCaseRecord caseRecord;
    LoadRecord load;
    for (std::int32_t c = 0; c < count; ++c) {
      reader.ReadLoadCase(caseRecord);
      reader.CheckLoadCase(caseRecord);
      CarriedLoadCase carried{caseRecord.number, {}};
      for (std::int32_t k = 0; k < caseRecord.loadCount; ++k) {
        reader.ReadLoad(load);
        reader.CheckLoad(load, maxNode);
        carried.loads.push_back(load);
      }
      cases.push_back(std::move(carried));
    }
    // No section may stand behind the last case.
    if (!reader.ReadSections().Empty()) return std::nullopt;
  } catch (const RecordError&) {
    return std::nullopt;
  }
  return cases;
}

std::optional<FrameSections> ReadCarriedSections(const std::string& text) {
  // Empty text means a model without sections and is a valid result, unlike text that reads but
  // yields none.
  if (text.empty()) return FrameSections{};
  if (text.back() != '\n') return std::nullopt;
  std::istringstream in(text);
  RecordReader records(in, "CARRIED SECTIONS");
  try {
    FrameSections sections = ReadFrameSections(records);
    if (sections.Empty()) return std::nullopt;
    return sections;
  } catch (const RecordError&) {
    return std::nullopt;
  }
}

}  // namespace kova::input
