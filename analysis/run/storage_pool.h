// The analysis program's storage pool: two 1-based arrays from which every array is carved.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kova {

// A 1-based view of `count` words of a pool starting at pool index `start`. Every access is
// checked against the view, so no phase can reach a word outside the arrays it was given.
template <class T>
class PoolArray {
 public:
  PoolArray() = default;
  PoolArray(T* firstWord, std::int32_t start, std::int32_t count)
      : first_(firstWord), start_(start), count_(count) {}

  T& operator()(std::int32_t i) const {
    if (i < 1 || i > count_) outOfRange(i);
    return first_[i - 1];
  }
  std::int32_t size() const { return count_; }
  std::int32_t start() const { return start_; }  // pool index of element 1
  T* data() const { return first_; }

 private:
  [[noreturn]] void outOfRange(std::int32_t i) const {
    throw std::logic_error("pool array index " + std::to_string(i) + " outside 1.." +
                           std::to_string(count_));
  }
  T* first_ = nullptr;
  std::int32_t start_ = 1;
  std::int32_t count_ = 0;
};

// The pool is the standard one (11500 reals, 5000 integers) unless the run asks for another
// size or for a pool that grows. A growing pool grows at the capacity checks, to the index each
// check compares, so views taken after a check stay valid until the next one: no phase holds a
// view across a capacity check.
class StoragePool {
 public:
  static constexpr std::int32_t kRealPoolSize = 11500;
  static constexpr std::int32_t kIntPoolSize = 5000;

  // The standard pool, zero over its whole capacity.
  StoragePool();

  // A pool of `reals` reals (1 to 2^31 - 1) and integers in the standard ratio 5000 : 11500.
  void SetFixedSize(std::int64_t reals);
  // A pool that starts at the standard size and grows as the capacity checks need; its
  // indices stay 32-bit, so a check beyond 2^31 - 1 still fails.
  void SetGrowing();
  bool Grows() const { return grows_; }

  std::int64_t RealCapacity() const { return static_cast<std::int64_t>(reals_.size()); }
  std::int64_t IntCapacity() const { return static_cast<std::int64_t>(ints_.size()); }

  // Capacity check `check` of the real or integer pool: ERROR 1 (`check`) when `index` is larger
  // than the capacity, after a growing pool has grown to it.
  void CheckReals(int check, std::int64_t index);
  void CheckInts(int check, std::int64_t index);

  // True while every capacity check so far passed within the standard pool's capacities.
  bool FitsStandard() const { return fitsStandard_; }

  // Views of `count` words from pool index `start`; a range outside the pool is a logic error
  // (the capacity checks make sure it never happens).
  PoolArray<double> Reals(std::int64_t start, std::int64_t count);
  PoolArray<std::int32_t> Ints(std::int64_t start, std::int64_t count);

  // One word by pool index, checked against the pool.
  double& Real(std::int64_t index) {
    if (index < 1 || index > RealCapacity()) outside("real", index);
    return reals_[index - 1];
  }
  std::int32_t& Int(std::int64_t index) {
    if (index < 1 || index > IntCapacity()) outside("integer", index);
    return ints_[index - 1];
  }

  // Sets real pool words first..last to zero.
  void ZeroReals(std::int32_t first, std::int32_t last);

 private:
  [[noreturn]] static void outside(const char* pool, std::int64_t index);
  template <class T>
  void check(std::vector<T>& words, std::int32_t standard, int check, std::int64_t index);
  std::vector<double> reals_;
  std::vector<std::int32_t> ints_;
  bool grows_ = false;
  bool fitsStandard_ = true;
};

}  // namespace kova
