// The input program's model store: the reset to the empty model and the inclined-roller codes.
#include "input/model/model_store.h"

#include <cmath>

namespace kova::input {

void ClearModel(ModelStore& model) {
  // A fresh value holds every counter, setting and table in its initial state.
  model = ModelStore{};
}

bool ModelIsEmpty(const ModelStore& m) {
  return m.MaxNode == 0 && m.ElementCount == 0 && m.MaterialCount == 0 && m.NextPoint == 1 &&
         m.NextLine == 1 && m.NextArc == 1;
}

std::int32_t InclinedRestraintCode(double angle) {
  return -static_cast<std::int32_t>(std::lround((angle + 90.0) * 100.0));
}

double InclinedAngle(std::int32_t code) {
  return (-static_cast<double>(code) - 9000.0) / 100.0;
}

double InclinedAngleRadians(std::int32_t code) {
  return (-static_cast<double>(code) - 9000.0) / 5729.578;
}

RestraintDirections DecodeRestraint(std::int32_t code) {
  RestraintDirections r;
  r.x = code == 1 || code == 3 || code == 5 || code == 7;
  r.y = code == 2 || code == 3 || code == 6 || code == 7;
  r.z = code >= 4;
  r.inclined = code < 0;
  return r;
}

}  // namespace kova::input
