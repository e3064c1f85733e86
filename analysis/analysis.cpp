// The state of one analysis run: the storage pool, the control data, the files and the console.
#include "analysis/analysis.h"

#include <stdexcept>

#include "analysis/error_stop.h"

namespace kova {

void Analysis::RangeFailure(const std::string& record, const std::string& what) {
  throw RangeError(input->FileName(), record, input->RecordLine(), what);
}

void Analysis::nodeOutside(std::int32_t node) const {
  throw std::logic_error("node " + std::to_string(node) + " outside 1.." +
                         std::to_string(control.nodeCount));
}

std::string NotBetween(const std::string& what, std::int64_t value, std::int64_t low,
                       std::int64_t high) {
  return what + " " + std::to_string(value) + " IS NOT BETWEEN " + std::to_string(low) + " AND " +
         std::to_string(high);
}

}  // namespace kova
