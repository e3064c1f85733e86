// The analysis program's storage pool: two fixed 1-based arrays from which every array is carved.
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

class StoragePool {
 public:
  static constexpr std::int32_t kRealPoolSize = 11500;
  static constexpr std::int32_t kIntPoolSize = 5000;

  // Both pools zero over their whole capacity.
  StoragePool();

  // Views of `count` words from pool index `start`; a range outside the pool is a logic error
  // (the capacity checks make sure it never happens).
  PoolArray<double> Reals(std::int64_t start, std::int64_t count);
  PoolArray<std::int32_t> Ints(std::int64_t start, std::int64_t count);

  // One word by pool index, checked against the pool.
  double& Real(std::int64_t index) {
    if (index < 1 || index > kRealPoolSize) outside("real", index);
    return reals_[index - 1];
  }
  std::int32_t& Int(std::int64_t index) {
    if (index < 1 || index > kIntPoolSize) outside("integer", index);
    return ints_[index - 1];
  }

  // Sets real pool words first..last to zero.
  void ZeroReals(std::int32_t first, std::int32_t last);

 private:
  [[noreturn]] static void outside(const char* pool, std::int64_t index);
  std::vector<double> reals_;
  std::vector<std::int32_t> ints_;
};

}  // namespace kova
