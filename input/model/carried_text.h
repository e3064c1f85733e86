// The carried records of a model as analysis-file text, as the model file stores them and the
// export writes them, and read back from that text with the analysis file's own reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/frame_sections.h"
#include "input/model/model_store.h"

namespace kova::input {

// The carried load cases: each case's record (number and load count) and its loads, one record
// a line, every real in the shortest form that reads back as the same value.
std::string CarriedCasesText(const std::vector<CarriedLoadCase>& cases);

// `count` load cases read back from their text, each load's node within 1 to `maxNode`;
// nothing when the text does not read as those records.
std::optional<std::vector<CarriedLoadCase>> ReadCarriedCases(const std::string& text,
                                                             std::int32_t count,
                                                             std::int32_t maxNode);

// The carried sections read with the sections' reader: nothing when a line does not read, and
// when a text that is not empty holds no keyword line or does not end its last line.
std::optional<FrameSections> ReadCarriedSections(const std::string& text);

}  // namespace kova::input
