// The stiffness matrix of the sparse solver: the equations less the slaves of the inclined
// rollers, whose rows and columns are folded into their masters' (times their factors), so
// that the matrix stays symmetric positive definite. Stored as its upper triangle by columns.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "analysis/run/analysis.h"
#include "analysis/solvers/global_matrix.h"

namespace kova {

class SparseSystem final : public GlobalMatrix {
 public:
  // The reduced equations (the inclined tangents must be in the pool) and the pattern of the
  // matrix from the element groups' location vectors. Values start at zero. `coordinates`
  // holds X, Y and Z of the nodes (3 per node, node 1 first), for the order of the node graph.
  SparseSystem(Analysis& analysis, const std::vector<double>& coordinates);
  // A matrix given by its upper triangle's columns (rows ascending, the diagonal last), every
  // equation its own node and no rollers: equation r + 1 is reduced equation r.
  SparseSystem(std::vector<std::int64_t> columnStart, std::vector<std::int64_t> rows,
               std::vector<double> values);

  // Adds an element matrix at its equations, a slave's terms at its master times the factor.
  void Add(const double* packed, const std::int32_t* locationVector, int nd) override;

  // Number of reduced equations (the matrix's order).
  std::int64_t Size() const { return static_cast<std::int64_t>(equationOf_.size()); }
  // Column c (0-based) holds rows[columnStart[c]] .. rows[columnStart[c + 1] - 1], ascending,
  // the last being the diagonal.
  std::vector<std::int64_t>& ColumnStart() { return columnStart_; }
  std::vector<std::int64_t>& Rows() { return rows_; }
  std::vector<double>& Values() { return values_; }
  double Diagonal(std::int64_t c) const { return values_[columnStart_[c + 1] - 1]; }
  // The sum of the magnitudes of the terms added to diagonal c: its size before anything
  // cancelled. A roller's master gains f times the coupling of its two directions twice, which
  // cancels its diagonal when the roller's line crosses its bars at right angles.
  double DiagonalScale(std::int64_t c) const { return scale_[c]; }
  // The term of reduced equations i and j (0 where the pattern has none).
  double Term(std::int64_t i, std::int64_t j) const;

  // The node graph: reduced equations grouped by their node, with the same upper-triangle
  // layout between groups (no diagonal). Orderings of this smaller graph serve the matrix.
  struct NodeGraph {
    std::vector<std::int64_t> firstEquation;  // per group, its first reduced equation; + end
    std::vector<std::int64_t> columnStart, rows;
    // Per group, its node's coordinates with the longest side of the model's bounding box
    // first, then the next longest: in lexicographic order they sweep the model along it.
    std::vector<std::array<double, 3>> position;
  };
  NodeGraph Nodes() const;

  // The equation number (1-based) of reduced equation r.
  std::int32_t EquationOf(std::int64_t r) const { return equationOf_[r]; }

  // The loads of every equation (1-based `v`) as the right-hand side of the reduced equations;
  // the slaves' loads are already at their masters.
  void Gather(const PoolArray<double>& v, double* b) const;
  // The reduced solution as the displacements of every equation: a slave moves by its factor
  // times its master.
  void Scatter(const double* x, PoolArray<double>& v) const;

  // Frees the matrix (and the nodes' positions) once it is factorised; the numbering stays.
  void Release();

 private:
  // The steps of the first constructor: the masters of the rollers' slaves (with the slaves'
  // factors), the reduced equations node by node, every element's reduced equations in
  // kSlots slots each (-1 where none), and the pattern's columns from them.
  std::vector<std::int32_t> inclinedMasters(Analysis& analysis);
  void numberReducedEquations(Analysis& analysis, const std::vector<std::int32_t>& masterOfSlave);
  std::vector<std::int32_t> elementSlots(Analysis& analysis) const;
  void buildPattern(const std::vector<std::int32_t>& slots);
  std::int64_t positionOf(std::int64_t row, std::int64_t column) const;
  // Per equation (index 1 to EquationCount, 0 unused): the reduced equation it is, or its
  // master's for a slave, and its factor (1, or the slave's factor).
  std::vector<std::int32_t> reducedOf_;
  std::vector<double> factorOf_;
  std::vector<std::int32_t> equationOf_;  // per reduced equation
  std::vector<std::int32_t> nodeOf_;  // per reduced equation, its node
  std::vector<std::array<double, 3>> positionOf_;  // per node (index node - 1), as in NodeGraph
  std::vector<std::int64_t> columnStart_, rows_;
  std::vector<double> values_;
  std::vector<double> scale_;
};

}  // namespace kova
