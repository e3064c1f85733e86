// Binary sequential scratch files (NAME.ELM, NAME.LOD): records of integers and reals.
#include "analysis/run/scratch_file.h"

#include "analysis/run/error_stop.h"
#include "analysis/run/text_file.h"

namespace kova {

// Stores records one after another in a binary stream, each as two 32-bit counts, then its
// integers, then its reals. Create opens the file for both directions; after writing, Rewind leads
// back to the first record, and Read must then follow the order of the writes because there is no
// index. A stream that fails in Write or Read ends in fail, which throws an input failure.
void ScratchFile::Create(const std::filesystem::path& path) {
  path_ = path;
  ReplaceFile(path);
  file_.open(path, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary);
  if (!file_) throw InputFailure(" ERROR - CANNOT CREATE FILE " + path.string());
}

void ScratchFile::Close() {
  if (file_.is_open()) file_.close();
}

void ScratchFile::Rewind() {
  // The error state goes first, because flush and the seeks do nothing useful on a failed stream.
  // The repositioning is also what allows a switch between writing and reading.
  file_.clear();
  file_.flush();
  file_.seekg(0);
  file_.seekp(0);
}

void ScratchFile::fail(const std::string& what) const {
  throw InputFailure(" ERROR - SCRATCH FILE " + path_.string() + ": " + what);
}

void ScratchFile::Write(const std::int32_t* ints, std::int32_t intCount, const double* reals,
                        std::int32_t realCount) {
  const std::int32_t counts[2] = {intCount, realCount};
  // A record of 3 integers and 2 reals takes 8 + 12 + 16 = 36 bytes.
  file_.write(reinterpret_cast<const char*>(counts), sizeof counts);
  file_.write(reinterpret_cast<const char*>(ints), sizeof(std::int32_t) * intCount);
  file_.write(reinterpret_cast<const char*>(reals), sizeof(double) * realCount);
  if (!file_) fail("CANNOT WRITE A RECORD");
}

ScratchFile::Counts ScratchFile::Read(std::int32_t* ints, std::int32_t intCapacity, double* reals,
                                      std::int32_t realCapacity) {
  std::int32_t counts[2] = {0, 0};
  file_.read(reinterpret_cast<char*>(counts), sizeof counts);
  if (!file_) fail("UNEXPECTED END OF FILE");
  // The counts are tested before any data is read, so a record too large never overruns the
  // caller's arrays. A shorter record is accepted and leaves the rest of the arrays untouched.
  if (counts[0] < 0 || counts[1] < 0 || counts[0] > intCapacity || counts[1] > realCapacity) {
    fail("A RECORD DOES NOT FIT ITS AREA");
  }
  file_.read(reinterpret_cast<char*>(ints), sizeof(std::int32_t) * counts[0]);
  file_.read(reinterpret_cast<char*>(reals), sizeof(double) * counts[1]);
  if (!file_) fail("UNEXPECTED END OF FILE");
  return {counts[0], counts[1]};
}

}  // namespace kova
