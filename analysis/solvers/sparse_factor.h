// The factor of the sparse solver's matrix: a fill-reducing ordering of the node graph, the
// factorisation and the solution of a load case. Natively it is SuiteSparse's CHOLMOD (a
// supernodal Cholesky factor), loaded when a run first needs it, so that a run of the skyline
// pays nothing for it; in the web page, which has no BLAS to give CHOLMOD, it is Eigen's
// simplicial L D L^T. The build takes one of them (or none).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/solvers/sparse_system.h"

namespace kova {

class SparseFactor {
 public:
  // Whether the sparse solver can run (a factor is part of this build and, for CHOLMOD, its
  // library loads); `reason` says why not.
  static bool Available(std::string& reason);
  // The factor's name in the listing: "CHOLMOD" or "EIGEN".
  static const char* Name();

  SparseFactor();  // std::runtime_error when the solver is not available
  ~SparseFactor();
  SparseFactor(const SparseFactor&) = delete;
  SparseFactor& operator=(const SparseFactor&) = delete;

  // The ordering and the factor's structure for the pattern of `system`. Returns the number of
  // terms the factor stores.
  std::int64_t Analyse(SparseSystem& system);

  // Factorises the values of `system`. Returns the first column in elimination order whose
  // pivot is not positive (where the factorisation stopped), or system.Size() when none is.
  std::int64_t Factorise(SparseSystem& system);
  // The pivot of column k in elimination order (the square of the factor's diagonal term), for
  // k up to the column Factorise returned; at that column, the value it stopped at.
  double Pivot(std::int64_t k) const;
  // The mode of the pivot of column k (elimination order), below the column Factorise returned:
  // the reduced displacements x with x = 1 at column k's equation, every column eliminated
  // after it held at 0 and the earlier ones free (x = P^T L^-T e_k, scaled), into `x`
  // (Size() values). False when the factor does not keep column k (CHOLMOD's supernode where
  // the factorisation stopped, whose columns below their diagonal block it clears).
  bool Mode(std::int64_t k, std::vector<double>& x) const;
  // The reduced equation eliminated as column k.
  std::int64_t EquationAt(std::int64_t k) const;

  // Solves for one right-hand side `b` of system.Size() values into `x`.
  void Solve(const double* b, double* x);

  // The ordering used: "AMD" or "METIS" (CHOLMOD), "AMD" or "NESTED DISSECTION" (Eigen).
  const char* Ordering() const;

 private:
  void failedSupernode(SparseSystem& system, std::size_t supernode, std::int64_t stopped);
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kova
