// Where the element groups add their element matrices: the skyline matrix or the sparse
// solver's matrix, whichever the run takes. The groups do not know which.
#pragma once

#include <cstdint>

namespace kova {

class GlobalMatrix {
 public:
  // Adds the packed upper triangle of an element matrix of order `nd` (21 or 36 terms, row by
  // row) at the equations of its location vector (0 for a fixed degree of freedom).
  virtual void Add(const double* packed, const std::int32_t* locationVector, int nd) = 0;

 protected:
  ~GlobalMatrix() = default;
};

inline void AddElementMatrix(GlobalMatrix& matrix, const double* packed,
                             const std::int32_t* locationVector, int nd) {
  matrix.Add(packed, locationVector, nd);
}

}  // namespace kova
