// The analysis program's storage pool: two fixed 1-based arrays from which every array is carved.
#include "analysis/storage_pool.h"

#include <algorithm>

namespace kova {
namespace {

// The test is on the last word, start + count - 1, so an empty range passes even just past the
// end: start 11501 with count 0 gives 11500. The 64-bit arguments are compared before Reals and
// Ints narrow them to 32 bits.
void checkRange(const char* pool, std::int64_t start, std::int64_t count, std::int64_t size) {
  if (start < 1 || count < 0 || start + count - 1 > size) {
    throw std::logic_error(std::string(pool) + " pool range " + std::to_string(start) + " +" +
                           std::to_string(count) + " outside the pool");
  }
}

}  // namespace

// Real and Int index the pool right after calling this, so it must throw and never return.
void StoragePool::outside(const char* pool, std::int64_t index) {
  throw std::logic_error(std::string(pool) + " pool index " + std::to_string(index) +
                         " outside the pool");
}

// Views hold raw pointers into these two vectors, so the vectors must keep their size while a view
// is in use.
StoragePool::StoragePool() : reals_(kRealPoolSize, 0.0), ints_(kIntPoolSize, 0) {}

PoolArray<double> StoragePool::Reals(std::int64_t start, std::int64_t count) {
  checkRange("real", start, count, kRealPoolSize);
  return PoolArray<double>(reals_.data() + (start - 1), static_cast<std::int32_t>(start),
                           static_cast<std::int32_t>(count));
}

PoolArray<std::int32_t> StoragePool::Ints(std::int64_t start, std::int64_t count) {
  checkRange("integer", start, count, kIntPoolSize);
  return PoolArray<std::int32_t>(ints_.data() + (start - 1), static_cast<std::int32_t>(start),
                                 static_cast<std::int32_t>(count));
}

// Both ends are included: 3 to 5 clears offsets 2, 3 and 4. With last = first - 1 the count is 0
// and nothing is cleared; a smaller last throws.
void StoragePool::ZeroReals(std::int32_t first, std::int32_t last) {
  checkRange("real", first, last - first + 1, kRealPoolSize);
  std::fill(reals_.begin() + (first - 1), reals_.begin() + last, 0.0);
}

}  // namespace kova
