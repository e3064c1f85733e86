// The state of one analysis run: the storage pool, the control data, the files and the console.
#include "analysis/run/analysis.h"

#include <stdexcept>

namespace kova {

void Analysis::nodeOutside(std::int32_t node) const {
  throw std::logic_error("node " + std::to_string(node) + " outside 1.." +
                         std::to_string(control.nodeCount));
}

}  // namespace kova
