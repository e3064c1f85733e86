// The state of one analysis run: the storage pool, the control data, the files and the console.
#include "analysis/analysis.h"

#include "analysis/error_stop.h"

namespace kova {

void Analysis::RangeFailure(const std::string& record, const std::string& what) {
  throw RangeError(input->FileName(), record, input->RecordLine(), what);
}

std::string NotBetween(const std::string& what, std::int64_t value, std::int64_t low,
                       std::int64_t high) {
  return what + " " + std::to_string(value) + " IS NOT BETWEEN " + std::to_string(low) + " AND " +
         std::to_string(high);
}

}  // namespace kova
