// The test of a small positive pivot: whether its mode moves every element rigidly.
#include "analysis/solvers/mechanism_check.h"

namespace kova {

bool MechanismCheck::IsMechanism(std::vector<double>& mode) {
  if (!groups_) groups_.emplace(analysis_);
  const PoolArray<double> u(mode.data(), 1, static_cast<std::int32_t>(mode.size()));
  const MotionMeasure measure = groups_->Measure(u);
  return !(measure.size > 0) || !(measure.deformation > kRigidMotionFactor * measure.size);
}

}  // namespace kova
