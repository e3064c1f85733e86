// The largest truss, frame and quad models that kova's storage pool holds, found by analysing
// them in-process.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kova::bench {

// One in-process analysis of `text` as NAME.ANA in `folder`; ok is false when it does not fit.
struct InProcess {
  bool ok = false;
  int nodes = 0, equations = 0, terms = 0;
  double assembly = 0, factorisation = 0;  // seconds
};
InProcess AnalyseInProcess(const std::filesystem::path& folder, const std::string& name,
                           const std::string& text);

struct ModelFamily {
  std::string name;  // TRUSS, FRAME, QUADS
  std::string text;  // the analysis file
  std::string size;  // "120 panels"
};

// The largest model of each family (tried as FIT.ANA in `folder`).
std::vector<ModelFamily> LargestModels(const std::filesystem::path& folder);

}  // namespace kova::bench
