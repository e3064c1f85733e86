// The equations of the solution phases: the skyline or the sparse solver, the stiffness matrix
// it assembles and factorises, and the solution of each load case.
#include "analysis/solvers/equation_solver.h"

#include <chrono>
#include <ostream>
#include <string>

#include "analysis/elements/element_family.h"
#include "analysis/run/error_stop.h"
#include "analysis/run/finite_checks.h"
#include "analysis/solvers/mechanism_check.h"
#include "analysis/solvers/pivot_test.h"
#include "analysis/solvers/skyline.h"
#include "analysis/solvers/skyline_factor.h"
#include "analysis/solvers/sparse_factor.h"
#include "analysis/solvers/sparse_system.h"
#include "analysis/run/text_file.h"

namespace kova {
namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads the inclined tangents, the first record of the rewound load scratch file.
void readTangents(Analysis& a) {
  a.loads.Rewind();
  if (a.control.inclinedCount > 0) {
    PoolArray<double> tangents = a.pool.Reals(a.layout.inclinedTangent, a.control.inclinedCount);
    a.loads.Read(nullptr, 0, tangents.data(), tangents.size());
  }
}

class SkylineSolver final : public EquationSolver {
 public:
  explicit SkylineSolver(Analysis& a) {
    const ControlData& c = a.control;
    const std::int64_t m = c.matrixTermCount, i = c.inclinedCount, e = c.equationCount;
    a.layout.inclinedTangent = static_cast<std::int32_t>(m + 1);
    a.layout.loadVector = static_cast<std::int32_t>(m + i + 1);
    a.layout.realGroupArea = static_cast<std::int32_t>(m + i + e + 1);
    const std::int64_t last = m + i + e + c.largestGroupWork;
    a.pool.CheckReals(7, last);
    a.pool.ZeroReals(1, static_cast<std::int32_t>(last));
    SkylineAddressing(a);

    matrix_ = Skyline{a.pool.Ints(a.layout.diagonalAddress, e + 1), a.pool.Reals(1, m),
                      c.equationCount};
    a.console << "\n\n COMPUTING ELEMENT STIFFNESS AND ASSEMBLY\n" << std::flush;
    const auto assemblyStart = std::chrono::steady_clock::now();
    SkylineAssembly target(matrix_);
    Assembly(a, target);
    a.times.assemblySeconds = secondsSince(assemblyStart);

    readTangents(a);
    if (c.inclinedCount > 0) InclinedTransformation(a, matrix_);

    a.console << "\n\n SOLVING STIFFNESS MATRIX\n" << std::flush;
    const auto factorisationStart = std::chrono::steady_clock::now();
    Factorise(a, matrix_);
    a.times.factorisationSeconds = secondsSince(factorisationStart);
  }
  void Solve(PoolArray<double>& v) override { kova::Solve(matrix_, v); }

 private:
  Skyline matrix_;
};

// The matrix without the skyline: the real pool holds the tangents, the load vector and the
// group area only; the matrix and its factor live beside the pool, as large as they are.
class SparseSolver final : public EquationSolver {
 public:
  explicit SparseSolver(Analysis& a) {
    const ControlData& c = a.control;
    // The nodes' coordinates, still where the input phases left them, for the ordering.
    std::vector<double> coordinates(3 * static_cast<std::size_t>(c.nodeCount));
    for (std::int32_t n = 1; n <= c.nodeCount; ++n) {
      coordinates[3 * (n - 1)] = a.X(n);
      coordinates[3 * (n - 1) + 1] = a.Y(n);
      coordinates[3 * (n - 1) + 2] = a.Z(n);
    }
    const std::int64_t i = c.inclinedCount, e = c.equationCount;
    a.layout.inclinedTangent = 1;
    a.layout.loadVector = static_cast<std::int32_t>(i + 1);
    a.layout.realGroupArea = static_cast<std::int32_t>(i + e + 1);
    const std::int64_t last = i + e + c.largestGroupWork;
    a.pool.CheckReals(7, last);
    a.pool.ZeroReals(1, static_cast<std::int32_t>(last));

    a.console << "\n\n COMPUTING ELEMENT STIFFNESS AND ASSEMBLY\n" << std::flush;
    const auto orderingStart = std::chrono::steady_clock::now();
    readTangents(a);
    system_ = std::make_unique<SparseSystem>(a, coordinates);
    std::vector<double>().swap(coordinates);
    const std::int64_t terms = factor_.Analyse(*system_);
    a.times.orderingSeconds = secondsSince(orderingStart);
    // Dots fill the label to the same width whichever factor's name it holds.
    const std::string name = SparseFactor::Name();
    std::string fill = ".  =";
    for (std::size_t n = name.size(); n + 2 <= 7; n += 2) fill = ". " + fill;
    a.listing << "SPARSE SOLVER " << name << ", TERMS IN FACTOR " << fill << Integer(terms, 5)
              << '\n';

    const auto assemblyStart = std::chrono::steady_clock::now();
    Assembly(a, *system_);
    a.times.assemblySeconds = secondsSince(assemblyStart);

    a.console << "\n\n SOLVING STIFFNESS MATRIX\n" << std::flush;
    const auto factorisationStart = std::chrono::steady_clock::now();
    const std::int64_t stopped = factor_.Factorise(*system_);
    checkPivots(a, stopped);
    a.times.factorisationSeconds = secondsSince(factorisationStart);
    right_.resize(static_cast<std::size_t>(system_->Size()));
    solution_.resize(right_.size());
    keepMapping();
  }

  void Solve(PoolArray<double>& v) override {
    system_->Gather(v, right_.data());
    factor_.Solve(right_.data(), solution_.data());
    system_->Scatter(solution_.data(), v);
  }

 private:
  // The same refusals as the skyline's, in the order of elimination: a pivot that is not
  // finite, not positive, or small compared with the size of its diagonal's terms before the
  // elimination (PivotHolds) with a mode that moves every element rigidly, so that a roller's
  // master, whose terms may cancel, is tested like every other equation. The matrix has no
  // slaves, so every pivot must be positive.
  void checkPivots(Analysis& a, std::int64_t stopped) {
    const std::int64_t size = system_->Size();
    MechanismCheck mechanisms(a);
    for (std::int64_t k = 0; k < size && k <= stopped; ++k) {
      const std::int64_t r = factor_.EquationAt(k);
      const double pivot = factor_.Pivot(k);
      const std::int32_t equation = system_->EquationOf(r);
      CheckPivot(equation, pivot);
      const double reference = PivotReference(system_->DiagonalScale(r), 0);
      if (k == stopped || !(pivot > 0)) throw PivotError(equation, pivot);
      if (PivotHolds(pivot, reference, false)) continue;
      std::vector<double> reduced;
      if (!factor_.Mode(k, reduced)) throw SmallPivotError(equation, pivot, reference);
      std::vector<double> mode(static_cast<std::size_t>(a.control.equationCount));
      PoolArray<double> modeView(mode.data(), 1, static_cast<std::int32_t>(mode.size()));
      system_->Scatter(reduced.data(), modeView);
      if (mechanisms.IsMechanism(mode)) throw SmallPivotError(equation, pivot, reference);
    }
  }
  // The matrix is factorised: only the numbering is kept.
  void keepMapping() { system_->Release(); }

  SparseFactor factor_;
  std::unique_ptr<SparseSystem> system_;
  std::vector<double> right_, solution_;
};

}  // namespace

bool TakesSparseSolver(Analysis& a) {
  std::string reason;
  switch (a.options.solver) {
    case RunOptions::Solver::kSkyline:
      return false;
    case RunOptions::Solver::kSparse:
      if (!SparseFactor::Available(reason)) {
        ErrorStop stop = InputFailure(" ERROR - THE SPARSE SOLVER CANNOT RUN: " + reason);
        stop.status = 3;
        throw stop;
      }
      return true;
    case RunOptions::Solver::kChosen:
      break;
  }
  if (a.options.pool == RunOptions::Pool::kStandard) return false;
  const ControlData& c = a.control;
  const std::int64_t skylineLast =
      c.matrixTermCount + c.inclinedCount + c.equationCount + c.largestGroupWork;
  if (a.pool.FitsStandard() && skylineLast <= StoragePool::kRealPoolSize) return false;
  // Without a sparse factor the skyline takes every model.
  return SparseFactor::Available(reason);
}

std::unique_ptr<EquationSolver> FactoriseStiffness(Analysis& a) {
  if (TakesSparseSolver(a)) return std::make_unique<SparseSolver>(a);
  return std::make_unique<SkylineSolver>(a);
}

}  // namespace kova
