// The force file NAME.FRC that kova writes for a model with truss or beam groups: for every load
// case and combination the node displacements and, for every truss and beam member, N, V and M
// at points along it. Read line by line: each record is one line with exactly its fields, so
// that a line cut short or run together is named with its own line number.
#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "common/element_types.h"
#include "results/result_items.h"
#include "results/result_reader.h"

namespace kova {

// The force file of a model name: the file's own name in upper case with .FRC, the folders in
// front of it as typed.
std::filesystem::path ForceFileName(const std::string& modelName);
// "cannot find force file NAME.FRC" (a message of the plot screen, where the console lines of the
// other files stand on the text screen).
std::string MissingForceFileText(const std::filesystem::path& wanted);

// One point of a member's diagrams: x from node I along the member, N (tension positive),
// V = dM/dx and M (positive where it stretches the member's -y side).
struct ForcePoint {
  double x = 0, n = 0, v = 0, m = 0;
};

struct ForceMember {
  int group = 0;    // the element group's position in the analysis file, 1 for the first
  int element = 0;  // the element's number in its group
  int nodeI = 0, nodeJ = 0;
  int line = 0;  // the member line in the file, for the messages of a later check
  // From x = 0 to x = L in order; two points of the same x are the values just before and
  // just after a point force or moment.
  std::vector<ForcePoint> points;
};

enum class ForceSetKind { kLoadCase = 1, kCombination = 2 };

struct ForceSet {
  ForceSetKind kind = ForceSetKind::kLoadCase;
  int number = 0;  // as written in its load case or combination record
  // Nodes 1 to NodeCount in slots 1 to NodeCount (slot 0 unused).
  std::vector<NodeDisplacement> displacement;
  std::vector<ForceMember> members;
};

struct ForceFile {
  std::string title;
  int nodeCount = 0;
  int memberCount = 0;
  // The load cases in file order, then the combinations in file order.
  std::vector<ForceSet> sets;

  // The first set of that kind and number; null when there is none.
  const ForceSet* find(ForceSetKind kind, int number) const;
  bool hasCombinations() const {
    return !sets.empty() && sets.back().kind == ForceSetKind::kCombination;
  }
};

// The whole file; anything it cannot use is refused with a ResultFileError that names the file
// and the line: a record with too few or too many fields or a field that is not its number, a
// count outside its range, a set kind other than 1 or 2, a load case behind a combination, two
// combinations of one number, node lines out of order, a member node outside 1 to NodeCount, a
// member that differs from the same member of the first set, fewer than two points, points
// that run backwards or do not start at x = 0, and anything behind the last set.
ForceFile ReadForceFile(ResultFileReader& in);

// The checks that need the mesh: the node count of the mesh file, every member in a truss or
// beam group of it (`groupTypes`: every group's type in file order), and every member's points
// ending at its length (within 1E-5 of it, or of the model's size for a member of length 0).
// `x`, `y` hold the nodes' coordinates in slots 1 to nodeCount. Refuses with a ResultFileError.
void CheckForcesAgainstMesh(const ForceFile& forces, const std::string& fileName, int nodeCount,
                            const double* x, const double* y,
                            const std::vector<ElementType>& groupTypes);

}  // namespace kova
