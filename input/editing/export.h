// The analysis file NAME.ANA built from the model store: one element group, one load case.
#pragma once

#include <string>
#include <vector>

#include "input/model/model_store.h"

namespace kova::input {

inline const std::string kNoNodesDefined = "NO NODES DEFINED";
inline const std::string kNoElementsDefined = "NO ELEMENTS DEFINED";
inline const std::string kNoMaterialsDefined = "NO MATERIAL PROPERTIES DEFINED";

struct AnalysisExport {
  // The completeness messages, in order; when there is any, nothing is written and the model
  // is unchanged.
  std::vector<std::string> missing;
  bool empty = false;  // the model holds nothing at all (ModelIsEmpty)
  std::string text;    // the whole file, every record ending its line
  bool complete() const { return missing.empty(); }
};

// Builds the analysis file text. The analysis counts a node as defined exactly when an element
// uses it: a node that no element uses is written fully fixed and without loads. The model
// itself is not changed.
AnalysisExport ExportAnalysis(const ModelStore& model);

// The message that follows the completeness messages.
std::string NotWrittenText(const std::string& fileName);
// The one message in their place when the model is empty.
std::string EmptyModelText(const std::string& fileName);

}  // namespace kova::input
