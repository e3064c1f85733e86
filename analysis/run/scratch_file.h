// Binary sequential scratch files (NAME.ELM, NAME.LOD): records of integers and reals.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/run/storage_pool.h"

namespace kova {

// Every record is written with its word counts in front, so a reader that expects another
// layout fails with a clear message instead of reading garbage.
class ScratchFile {
 public:
  // Creates or replaces the file; an input failure when it cannot be created.
  void Create(const std::filesystem::path& path);
  void Close();
  void Rewind();
  // The file's name; empty before Create.
  const std::filesystem::path& Path() const { return path_; }

  // Writes one record: `ints` integers then `reals` reals.
  void Write(const std::int32_t* ints, std::int32_t intCount, const double* reals,
             std::int32_t realCount);

  // Reads the next record into `ints` and `reals`, which hold at most the given capacities (a
  // record that does not fit is an input failure). Returns the counts read.
  struct Counts {
    std::int32_t ints = 0, reals = 0;
  };
  Counts Read(std::int32_t* ints, std::int32_t intCapacity, double* reals,
              std::int32_t realCapacity);

 private:
  [[noreturn]] void fail(const std::string& what) const;
  std::fstream file_;
  std::filesystem::path path_;
};

}  // namespace kova
