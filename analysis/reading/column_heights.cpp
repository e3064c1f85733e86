// The column heights of the stiffness matrix's profile, raised by each element's location
// vector as its group is read.
#include "analysis/reading/column_heights.h"

#include <algorithm>
#include <limits>

namespace kova {

void UpdateColumnHeights(Analysis& a, const std::int32_t* lv, int nd) {
  PoolArray<std::int32_t> columnHeight =
      a.pool.Ints(a.layout.columnHeight, a.control.equationCount);
  // Larger than any equation number, whatever the pool's size.
  std::int32_t ls = std::numeric_limits<std::int32_t>::max();
  for (int i = 0; i < nd; ++i) {
    if (lv[i] != 0) ls = std::min(ls, lv[i]);
  }
  for (int i = 0; i < nd; ++i) {
    const std::int32_t e = lv[i];
    if (e != 0 && e - ls > columnHeight(e)) columnHeight(e) = e - ls;
  }
}

}  // namespace kova
