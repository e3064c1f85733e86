// The sparse solver in a build with no sparse factor: never available, so that every run takes
// the skyline.
#include <stdexcept>

#include "analysis/solvers/sparse_factor.h"

namespace kova {

struct SparseFactor::State {};

const char* SparseFactor::Name() {
  return "";
}

bool SparseFactor::Available(std::string& reason) {
  reason = "CHOLMOD IS NOT PART OF THIS BUILD";
  return false;
}

SparseFactor::SparseFactor() {
  throw std::runtime_error("CHOLMOD IS NOT PART OF THIS BUILD");
}

SparseFactor::~SparseFactor() = default;

std::int64_t SparseFactor::Analyse(SparseSystem&) {
  return 0;
}
std::int64_t SparseFactor::Factorise(SparseSystem& system) {
  return system.Size();
}
bool SparseFactor::Mode(std::int64_t, std::vector<double>&) const {
  return false;
}
double SparseFactor::Pivot(std::int64_t) const {
  return 0;
}
std::int64_t SparseFactor::EquationAt(std::int64_t k) const {
  return k;
}
void SparseFactor::Solve(const double*, double*) {}
const char* SparseFactor::Ordering() const {
  return "";
}

}  // namespace kova
