// The test of a pivot that is positive but small compared with its diagonal: a mechanism, or a
// sound model with a soft part (a long cantilever, a soft member beside a stiff one).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/elements/element_family.h"
#include "analysis/run/analysis.h"

namespace kova {

// A pivot D(n) of K = U^T D U is the stiffness of the mode x = U^-1 e_n: the displacements with
// x(n) = 1, every later equation held at 0 and the earlier ones free, whose energy x^T K x is
// D(n). When D(n) is 0 in exact arithmetic (a mechanism), the mode moves every element rigidly,
// and what the computation leaves is rounding, a relative 1E-16 to 1E-13 of the motion for the
// models the solvers take. A sound model whose pivot is small all the same deforms some element
// by far more: a soft member beside a stiff one deforms by as much as it moves, whatever the
// ratio of their stiffnesses, and a cantilever of N beam elements bends each element by about
// 1 / N^2 of its tip's motion (1E-8 for 10,000 elements). The test compares the largest
// deformation of any element with stiffness to the size of the motion, so it does not depend
// on the moduli, the pivot's size, the numbering or the solver.
inline constexpr double kRigidMotionFactor = 1e-10;

class MechanismCheck {
 public:
  explicit MechanismCheck(Analysis& analysis) : analysis_(analysis) {}

  // Whether the displacements `mode` (EquationCount values, index e - 1 for equation e, every
  // inclined node's slave already following its master) move every element rigidly, or no
  // element at all.
  bool IsMechanism(std::vector<double>& mode);

 private:
  Analysis& analysis_;
  std::optional<LoadedGroups> groups_;  // read when a small pivot is first met
};

}  // namespace kova
