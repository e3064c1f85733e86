// Skyline storage of the global stiffness matrix: column heights, addresses, assembly and the
// inclined boundary transformation.
#pragma once

#include <cstdint>

#include "analysis/run/analysis.h"
#include "analysis/solvers/global_matrix.h"

namespace kova {

// The arrays of the skyline matrix in the solution phases.
struct Skyline {
  PoolArray<std::int32_t> diagonalAddress;  // EquationCount + 1 entries
  PoolArray<double> terms;                  // MatrixTermCount entries
  std::int32_t equationCount = 0;
};

// The skyline matrix as the place the element groups add their matrices to.
class SkylineAssembly final : public GlobalMatrix {
 public:
  explicit SkylineAssembly(Skyline& matrix) : matrix_(matrix) {}
  void Add(const double* packed, const std::int32_t* locationVector, int nd) override;

 private:
  Skyline& matrix_;
};

// MatrixTermCount (counted in 64 bits, so that it is right for a matrix of any size) and
// MaxHalfBandwidth from the column heights, in the given numbering.
void SkylineFigures(Analysis& analysis);

// DiagonalAddress from the column heights, with the figures above. The matrix must lie within
// the pool's 32-bit indices (capacity check 7 makes sure of it).
void SkylineAddressing(Analysis& analysis);

// Adds the packed upper triangle of an element matrix of order `nd` at its equations.
void AddElementMatrix(Skyline& matrix, const double* packed, const std::int32_t* locationVector,
                      int nd);

// Makes every node on an inclined boundary slide along its line (slave = factor * master).
void InclinedTransformation(Analysis& analysis, Skyline& matrix);

}  // namespace kova
