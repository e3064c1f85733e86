// The choices of one kova run made on its command line: the support reactions, the size of the
// storage pool and the solver.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/command_line.h"

namespace kova {

struct RunOptions {
  bool reactions = false;  // a reaction table after each load case's displacements

  enum class Pool {
    kStandard,  // 11500 reals and 5000 integers, as plain kova has them
    kAuto,       // as large as the model needs
    kFixed,      // poolReals reals, the integers in the same ratio
  };
  Pool pool = Pool::kStandard;
  std::int64_t poolReals = 0;

  enum class Solver {
    kChosen,   // the skyline while the model fits the standard pool, the sparse solver beyond
    kSkyline,  // --solver skyline
    kSparse,   // --solver sparse
  };
  Solver solver = Solver::kChosen;
};

// kova's own options, in the order its usage and help list them.
std::vector<ProgramOption> RunProgramOptions();

// The run options of a command line parsed with RunProgramOptions; false (with `problem`
// saying why) for a value kova does not know. --solver sparse without --pool gives --pool auto.
bool ReadRunOptions(const CommandLine& command, RunOptions& options, std::string& problem);

}  // namespace kova
