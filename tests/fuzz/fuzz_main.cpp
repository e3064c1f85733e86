// One libFuzzer program per target; KOVA_FUZZ_TARGET names it (analysis_file, result_files,
// model_file, headless_script, input_script).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_targets.h"

namespace {

// Passes each input to the one target that KOVA_FUZZ_TARGET selects at compile time.
void run(const std::uint8_t* data, std::size_t size) {
#define KOVA_TARGET_analysis_file kova::fuzz::AnalysisFile
#define KOVA_TARGET_result_files kova::fuzz::ResultFiles
#define KOVA_TARGET_model_file kova::fuzz::ModelFile
#define KOVA_TARGET_headless_script kova::fuzz::HeadlessScript
#define KOVA_TARGET_input_script kova::fuzz::InputScript
#define KOVA_CONCAT(a, b) a##b
// The extra level lets KOVA_FUZZ_TARGET expand before ## pastes it: model_file gives
// KOVA_TARGET_model_file, which becomes kova::fuzz::ModelFile. Calling KOVA_CONCAT directly would
// paste the unexpanded name.
#define KOVA_TARGET(name) KOVA_CONCAT(KOVA_TARGET_, name)
  KOVA_TARGET(KOVA_FUZZ_TARGET)(data, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  run(data, size);
  return 0;
}
