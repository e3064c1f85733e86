// The analysis program's storage pool: two 1-based arrays from which every array is carved.
#include "analysis/run/storage_pool.h"

#include <algorithm>
#include <limits>

#include "analysis/run/error_stop.h"

namespace kova {
namespace {

// Holds the real and integer words of the pool and hands out ranges of them by 1-based index. The
// size is chosen first, by SetFixedSize or SetGrowing; then CheckReals and CheckInts test each
// needed index and may enlarge the pool, and Reals and Ints give access to ranges. Too small a
// pool is an error stop for the user, whereas a range outside it is a logic_error, a fault of the
// program.
constexpr std::int64_t kLargestIndex = std::numeric_limits<std::int32_t>::max();

void checkRange(const char* pool, std::int64_t start, std::int64_t count, std::int64_t size) {
  // A count of 0 is valid even just behind the end: start 101 with size 100 gives 101 + 0 - 1 =
  // 100.
  if (start < 1 || count < 0 || start + count - 1 > size) {
    throw std::logic_error(std::string(pool) + " pool range " + std::to_string(start) + " +" +
                           std::to_string(count) + " outside the pool");
  }
}

}  // namespace

void StoragePool::outside(const char* pool, std::int64_t index) {
  throw std::logic_error(std::string(pool) + " pool index " + std::to_string(index) +
                         " outside the pool");
}

StoragePool::StoragePool() : reals_(kRealPoolSize, 0.0), ints_(kIntPoolSize, 0) {}

void StoragePool::SetFixedSize(std::int64_t reals) {
  reals = std::clamp<std::int64_t>(reals, 1, kLargestIndex);
  // Multiplying before dividing keeps the ratio exact up to the final rounding down: with 11500
  // and 5000 as standard sizes, 23000 reals give 10000 integers, and 2 reals give none.
  const std::int64_t ints = reals * kIntPoolSize / kRealPoolSize;
  reals_.assign(static_cast<std::size_t>(reals), 0.0);
  ints_.assign(static_cast<std::size_t>(ints), 0);
  grows_ = false;
}

void StoragePool::SetGrowing() {
  grows_ = true;
}

template <class T>
void StoragePool::check(std::vector<T>& words, std::int32_t standard, int check,
                        std::int64_t index) {
  // Noted before any growth or throw, and against the standard size rather than the actual one, so
  // a larger pool does not hide that the model exceeds the standard.
  if (index > standard) fitsStandard_ = false;
  if (grows_ && index > static_cast<std::int64_t>(words.size()) && index <= kLargestIndex) {
    // Exactly as much as the check asks for: the checks come with the model's sizes, and the
    // largest (the matrix of check 7) comes last.
    words.reserve(static_cast<std::size_t>(index));
    // Old words keep their values and new ones are zero. Growing can move the storage, so pointers
    // into the pool obtained earlier must not be used afterwards.
    words.resize(static_cast<std::size_t>(index), T{});
  }
  // In a growing pool this fails only for an index beyond the 32-bit limit, which the branch above
  // leaves alone.
  CapacityCheck(check, index, static_cast<std::int64_t>(words.size()));
}

void StoragePool::CheckReals(int n, std::int64_t index) {
  check(reals_, kRealPoolSize, n, index);
}

void StoragePool::CheckInts(int n, std::int64_t index) {
  check(ints_, kIntPoolSize, n, index);
}

PoolArray<double> StoragePool::Reals(std::int64_t start, std::int64_t count) {
  checkRange("real", start, count, RealCapacity());
  return PoolArray<double>(reals_.data() + (start - 1), static_cast<std::int32_t>(start),
                           static_cast<std::int32_t>(count));
}

PoolArray<std::int32_t> StoragePool::Ints(std::int64_t start, std::int64_t count) {
  checkRange("integer", start, count, IntCapacity());
  return PoolArray<std::int32_t>(ints_.data() + (start - 1), static_cast<std::int32_t>(start),
                                 static_cast<std::int32_t>(count));
}

void StoragePool::ZeroReals(std::int32_t first, std::int32_t last) {
  // With `last` equal to first - 1 the count is 0 and nothing is cleared; a smaller `last` is a
  // logic_error.
  checkRange("real", first, last - first + 1, RealCapacity());
  std::fill(reals_.begin() + (first - 1), reals_.begin() + last, 0.0);
}

}  // namespace kova
