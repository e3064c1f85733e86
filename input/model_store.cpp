// The input program's model store: the reset to the empty model and the inclined-roller codes.
#include "input/model_store.h"

#include <cmath>

namespace kova::input {

void ClearModel(ModelStore& model) {
  // A fresh value holds every counter, setting and table in its initial state.
  model = ModelStore{};
}

std::int32_t InclinedRestraintCode(double angle) {
  return -static_cast<std::int32_t>(std::lround((angle + 90.0) * 100.0));
}

double InclinedAngle(std::int32_t code) {
  return (-static_cast<double>(code) - 9000.0) / 100.0;
}

}  // namespace kova::input
