// Where the element matrices are added: the skyline matrix or the sparse solver's matrix,
// whichever the run takes, and the assembly that adds them. The groups do not know which.
#pragma once

#include <cstdint>

#include "analysis/run/analysis.h"

namespace kova {

class GlobalMatrix {
 public:
  // Adds the packed upper triangle of an element matrix of order `nd` (21 or 36 terms, row by
  // row) at the equations of its location vector (0 for a fixed degree of freedom).
  virtual void Add(const double* packed, const std::int32_t* locationVector, int nd) = 0;

 protected:
  ~GlobalMatrix() = default;
};

// Adds every element matrix of every group, read from the element scratch file, to `matrix`.
void Assembly(Analysis& analysis, GlobalMatrix& matrix);

}  // namespace kova
