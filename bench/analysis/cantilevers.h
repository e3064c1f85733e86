// The large-model benchmark's cantilevers: plane stress, nx x ny unit squares, clamped at
// x = 0, a tip shear; the nodes shuffled (as a mesher may leave them) or numbered along the
// short side. Written for kova and for CalculiX, and solved by a bare CHOLMOD call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kova::bench {

struct Cantilever {
  int nx = 0, ny = 0;
  bool shuffled = false;
  std::vector<int> number;  // the node number of column i, row j at i (ny + 1) + j
  int Node(int i, int j) const { return number[i * (ny + 1) + j]; }
  int Nodes() const { return (nx + 1) * (ny + 1); }
  std::int64_t Equations() const { return 2LL * nx * (ny + 1); }
};

// A cantilever four times as long as high with about `equations` equations.
Cantilever MakeCantilever(std::int64_t equations, bool shuffled);

// NAME.ANA as the input program lays it out.
void WriteAnalysisFile(const Cantilever& c, const std::filesystem::path& path);

// NAME.inp for CalculiX: CPS4 elements of thickness 1, the same material, supports and loads,
// the displacements written to NAME.frd.
void WriteCalculixDeck(const Cantilever& c, const std::filesystem::path& path);

// The same stiffness matrix (kova's element matrices in kova's equation numbering) handed to
// CHOLMOD as it comes: its ordering (`ordering` -1 for its default choice, or a CHOLMOD ordering
// method), supernodal factorisation and one solution. Seconds of each.
struct BareSolve {
  double analyse = 0, factorise = 0, solve = 0;
  double factorTerms = 0;
  double Total() const { return analyse + factorise + solve; }
};
BareSolve BareCholmod(const Cantilever& c, int ordering);

}  // namespace kova::bench
