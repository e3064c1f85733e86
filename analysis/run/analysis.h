// The state of one analysis run: the storage pool, the control data, the files and the console.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/run/frame_model.h"
#include "analysis/run/reaction_data.h"
#include "analysis/run/run_options.h"
#include "analysis/run/scratch_file.h"
#include "analysis/run/storage_pool.h"
#include "analysis/run/text_file.h"
#include "common/analysis_file.h"
#include "common/file_operations.h"

namespace kova {

struct ControlData {
  std::string title;  // 80 characters
  std::int32_t nodeCount = 0;
  std::int32_t groupCount = 0;
  std::int32_t loadCaseCount = 0;
  std::int32_t inclinedCount = 0;
  std::int32_t equationCount = 0;
  std::int64_t matrixTermCount = 0;  // 64 bits: the skyline of a large model may pass 2^31
  std::int32_t maxHalfBandwidth = 0;
  std::int32_t largestGroupReal = 0;
  // The largest real words any group needs in the solution phases: its real block plus, for
  // beam groups, the work area of 4 reals per element that holds the end forces.
  std::int64_t largestGroupWork = 0;
};

// Pool indices of the arrays behind the coordinates and the equation table.
struct PoolLayout {
  std::int32_t inclinedNode = 0;     // integer pool
  std::int32_t inclinedTangent = 0;  // real pool
  std::int32_t loadVector = 0;       // real pool
  std::int32_t diagonalAddress = 0;  // integer pool
  std::int32_t columnHeight = 0;     // integer pool
  std::int32_t intGroupArea = 0;
  std::int32_t realGroupArea = 0;
};

// Degrees of freedom of a node, as indices 1 to 3 of its equation table entry.
enum Dof : int { kX = 1, kY = 2, kZ = 3 };

// Wall time spent in the phases of a run, for the benchmarks.
struct PhaseTimes {
  double inputSeconds = 0;     // reading the analysis file, with the listing and mesh file
  double orderingSeconds = 0;  // the sparse solver's pattern, ordering and factor structure
  double assemblySeconds = 0;
  double factorisationSeconds = 0;
  double solutionSeconds = 0;  // every load case's solution
  double outputSeconds = 0;    // every load case's displacements and element results
};

struct Analysis {
  explicit Analysis(std::ostream& consoleOut, FileOperations& fileOperations = RealFileOperations())
      : console(consoleOut), files(fileOperations) {}

  RunOptions options;  // those of the command line
  StoragePool pool;
  ControlData control;
  PoolLayout layout;
  PhaseTimes times;
  // Kept outside the pool, and only when the reactions are asked for.
  std::optional<ReactionData> reactions;
  // Kept outside the pool as the file is read: every group's elements as the sections behind
  // the groups and the reactions need them, each load case's number and the nodes loaded by a
  // moment (with the line of its load record).
  std::vector<ModelGroup> groups;
  std::vector<std::int32_t> loadCaseNumbers;
  std::vector<std::pair<std::int32_t, int>> momentLoads;
  // The sections behind the element groups, when the file has any, and the loads they add to
  // the load case or combination whose results are being written.
  std::optional<FrameModel> frames;
  const SectionLoads* reportedLoads = nullptr;
  std::ostream& console;
  FileOperations& files;

  // The model's name as the user gave it (typed, or on the command line), for messages.
  std::string modelName;
  // The lock on the model's files, held from before the first of them is touched to the end
  // of the run (declared before them, so that it goes after them).
  FileLock lock;
  // The six files. The listing, mesh and nodal values files are written under temporary names
  // and put in place together when the run ends (PlaceResultFiles), once all three exist.
  std::filesystem::path elmName, lodName, anaName, lstName, mshName, nvlName;
  // The force file of a model with bars or beams, created once the groups are read; put in
  // place with the others, and an earlier one removed when this run writes none.
  std::filesystem::path frcName;
  ScratchFile elements, loads;
  std::ifstream anaFile;
  std::unique_ptr<AnalysisFileReader> input;
  TextFile listing, mesh, nodalValues, forces;
  bool resultFilesCreated = false;
  bool resultFilesPlaced = false;  // or given up: that is done once
  // The console's last line is the name prompt, not yet ended.
  bool promptOpen = false;

  // Equation table entry (boundary code or equation number) of node `node`, dof 1 to 3.
  std::int32_t& Equation(std::int32_t node, int dof) {
    checkNode(node);
    return pool.Int(3 * std::int64_t{node - 1} + dof);
  }
  // Coordinates of node `node` (in the real pool during the input phases only).
  double& X(std::int32_t node) {
    checkNode(node);
    return pool.Real(node);
  }
  double& Y(std::int32_t node) {
    checkNode(node);
    return pool.Real(std::int64_t{control.nodeCount} + node);
  }
  double& Z(std::int32_t node) {
    checkNode(node);
    return pool.Real(2 * std::int64_t{control.nodeCount} + node);
  }

 private:
  void checkNode(std::int32_t node) const {
    if (node < 1 || node > control.nodeCount) nodeOutside(node);
  }
  [[noreturn]] void nodeOutside(std::int32_t node) const;
};

}  // namespace kova
