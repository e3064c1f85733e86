// Replays every input that ever found a fault (tests/fuzz/regression/<target>/) through its
// fuzz target: each must run to its end without a crash, a hang or a finding. Under the
// sanitizers (scripts/fuzz builds them) the replay also checks for undefined behaviour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_targets.h"

namespace kova::fuzz {
namespace {

namespace fs = std::filesystem;

using Target = std::function<void(const std::uint8_t*, std::size_t)>;

void replay(const std::string& folder, const Target& target) {
  const fs::path corpus = fs::path(KOVA_FUZZ_CORPUS) / folder;
  ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(corpus)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  EXPECT_FALSE(files.empty()) << corpus;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
}

TEST(FuzzRegression, AnalysisFiles) { replay("analysis_file", AnalysisFile); }
TEST(FuzzRegression, ResultFiles) { replay("result_files", ResultFiles); }
TEST(FuzzRegression, ModelFiles) { replay("model_file", ModelFile); }
TEST(FuzzRegression, HeadlessScripts) { replay("headless_script", HeadlessScript); }
TEST(FuzzRegression, InputScripts) { replay("input_script", InputScript); }

}  // namespace
}  // namespace kova::fuzz
