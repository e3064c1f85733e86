// Skyline storage of the global stiffness matrix: column heights, addresses, assembly and the
// inclined boundary transformation.
#pragma once

#include <cstdint>

#include "analysis/analysis.h"

namespace kova {

// The arrays of the skyline matrix in the solution phases.
struct Skyline {
  PoolArray<std::int32_t> diagonalAddress;  // EquationCount + 1 entries
  PoolArray<double> terms;                  // MatrixTermCount entries
  std::int32_t equationCount = 0;
};

// Raises the column heights reached by one element's location vector of `nd` entries.
void UpdateColumnHeights(Analysis& analysis, const std::int32_t* locationVector, int nd);

// DiagonalAddress, MatrixTermCount and MaxHalfBandwidth from the column heights.
void SkylineAddressing(Analysis& analysis);

// Adds the packed upper triangle of an element matrix of order `nd` at its equations.
void AddElementMatrix(Skyline& matrix, const double* packed, const std::int32_t* locationVector,
                      int nd);

// Makes every node on an inclined boundary slide along its line (slave = factor * master).
void InclinedTransformation(Analysis& analysis, Skyline& matrix);

}  // namespace kova
