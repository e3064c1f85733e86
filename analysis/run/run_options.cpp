// The choices of one kova run made on its command line: the support reactions, the size of the
// storage pool and the solver.
#include "analysis/run/run_options.h"

#include <limits>

#include "common/record_reader.h"

namespace kova {
namespace {

// Declares the program's own command line options and turns their values into RunOptions. The
// three names are shared by RunProgramOptions, which describes the options for parsing and help,
// and ReadRunOptions, which looks them up in the parsed command line. An option added here
// therefore needs an entry in the first and a branch in the second.
const char* const kReactionsOption = "--reactions";
const char* const kPoolOption = "--pool";
const char* const kSolverOption = "--solver";

}  // namespace

std::vector<ProgramOption> RunProgramOptions() {
  // The help's second column starts behind the longest option, "--solver skyline|sparse".
  const std::string more = "\n" + std::string(27, ' ');
  return {{kReactionsOption, "", "add the support reactions to every load case of NAME.LST"},
          {kPoolOption, "N|auto",
           "a pool of N reals (the integers in the same ratio), or one as" + more +
               "large as the model needs; beyond 11500 reals and 5000 integers" + more +
               "the sparse solver takes the model"},
          {kSolverOption, "skyline|sparse",
           "the skyline solver whatever the pool, or the sparse solver" + more +
               "(CHOLMOD), which implies --pool auto"}};
}

bool ReadRunOptions(const CommandLine& command, RunOptions& options, std::string& problem) {
  // The reactions flag is set either way, but pool and solver change only when their option is
  // present, so `options` should arrive with its defaults.
  options.reactions = command.Has(kReactionsOption);
  if (command.Has(kPoolOption)) {
    const std::string& value = command.options.at(kPoolOption);
    std::int32_t reals = 0;
    // The word is tried before the number. A number must be at least 1, and a leading plus sign is
    // refused even if ParseInteger accepts it: 500 passes, 0 and +500 do not.
    if (value == "auto") {
      options.pool = RunOptions::Pool::kAuto;
    } else if (ParseInteger(value, &reals) && reals >= 1 && value[0] != '+') {
      options.pool = RunOptions::Pool::kFixed;
      options.poolReals = reals;
    } else {
      problem = "--pool takes auto or a number of reals from 1 to " +
                std::to_string(std::numeric_limits<std::int32_t>::max()) + ", not " + value;
      return false;
    }
  }
  if (command.Has(kSolverOption)) {
    const std::string& value = command.options.at(kSolverOption);
    if (value == "skyline") {
      options.solver = RunOptions::Solver::kSkyline;
    } else if (value == "sparse") {
      options.solver = RunOptions::Solver::kSparse;
    } else {
      // On this failure the reactions and pool choices are already stored, so the caller must not
      // use `options` after a false return.
      problem = "--solver takes skyline or sparse, not " + value;
      return false;
    }
  }
  // This comes after both options are read, so that an explicit pool wins: --solver sparse with
  // --pool 20000 keeps the fixed pool of 20000 reals.
  if (options.solver == RunOptions::Solver::kSparse && !command.Has(kPoolOption)) {
    options.pool = RunOptions::Pool::kAuto;
  }
  return true;
}

}  // namespace kova
