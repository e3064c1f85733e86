// The choices of one kova run made on its command line: the size of the storage pool and the
// solver.
#include "analysis/run_options.h"

#include <limits>

#include "common/record_reader.h"

namespace kova {

// Names the pool and solver options and turns those found on the command line into run choices.
// Reading stops at the first bad value, returning false with a message in `problem`; choices
// stored before it stay in `options`.
std::vector<OptionSpec> RunOptionSpecs() {
  return {{"--pool", true}, {"--solver", true}};
}

bool ReadRunOptions(const std::vector<OptionFound>& found, RunOptions& options,
                    std::string& problem) {
  bool poolGiven = false;
  for (const OptionFound& option : found) {
    if (option.name == "--pool") {
      poolGiven = true;
      std::int32_t reals = 0;
      if (option.value == "auto") {
        options.pool = RunOptions::Pool::kAuto;
      } else if (ParseInteger(option.value, &reals) && reals >= 1 && option.value[0] != '+') {
        // Zero, negative numbers and a leading plus fall through to the error below: 500 is
        // stored, 0 and +500 are refused.
        options.pool = RunOptions::Pool::kFixed;
        options.poolReals = reals;
      } else {
        problem = "--pool takes auto or a number of reals from 1 to " +
                  std::to_string(std::numeric_limits<std::int32_t>::max()) + ", not " +
                  option.value;
        return false;
      }
    } else if (option.name == "--solver") {
      if (option.value == "skyline") {
        options.solver = RunOptions::Solver::kSkyline;
      } else if (option.value == "sparse") {
        options.solver = RunOptions::Solver::kSparse;
      } else {
        problem = "--solver takes skyline or sparse, not " + option.value;
        return false;
      }
    }
  }
  // Decided after the loop so that the two options may come in either order: `--solver sparse`
  // alone selects kAuto, while an added `--pool 20000` stays kFixed.
  if (options.solver == RunOptions::Solver::kSparse && !poolGiven) {
    options.pool = RunOptions::Pool::kAuto;
  }
  return true;
}

}  // namespace kova
