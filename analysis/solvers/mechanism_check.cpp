// The test of a small positive pivot: whether its mode moves every element rigidly.
#include "analysis/solvers/mechanism_check.h"

#include <cmath>

namespace kova {

bool MechanismCheck::IsMechanism(std::vector<double>& mode) {
  if (!groups_) groups_.emplace(analysis_);
  const PoolArray<double> u(mode.data(), 1, static_cast<std::int32_t>(mode.size()));
  MotionMeasure measure = groups_->Measure(u);
  // A spring resists any motion of its degree of freedom: the motion stretches it.
  if (analysis_.frames) {
    for (const auto& [dof, stiffness] : analysis_.frames->springs) {
      const std::int32_t e = analysis_.Equation(dof.first, dof.second);
      if (stiffness > 0 && e > 0 && e <= u.size()) measure.Add(std::fabs(u(e)), std::fabs(u(e)));
    }
  }
  return !(measure.size > 0) || !(measure.deformation > kRigidMotionFactor * measure.size);
}

}  // namespace kova
