// libFuzzer harness for the force file reader: the input is a NAME.FRC text. Whatever the
// bytes, reading refuses them with a ResultFileError or gives a file whose every set passes the
// mesh check of a portal frame's four nodes (or is refused by it) and whose members then give
// their diagram values; nothing else may happen. Built with clang only:
//   CXX=clang++ cmake -S . -B build-fuzz && cmake --build build-fuzz --target force_file_fuzz
//   build-fuzz/tests/results/force_file_fuzz -max_total_time=60 CORPUS_FOLDER
// (tests/output/fixtures/PORTAL.FRC makes a good first corpus).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "results/force_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  kova::ResultFileReader reader(in, "FUZZ.FRC");
  try {
    const kova::ForceFile file = kova::ReadForceFile(reader);
    const double x[] = {0, 0, 0, 6, 6}, y[] = {0, 0, 4, 4, 0};
    kova::CheckForcesAgainstMesh(file, "FUZZ.FRC", 4, x, y, {kova::ElementType::kBeam});
    for (const kova::ForceSet& set : file.sets) {
      if (set.displacement.size() != 5u || set.members.size() != 3u) __builtin_trap();
      for (const kova::ForceMember& member : set.members) {
        if (member.nodeI < 1 || member.nodeI > 4 || member.nodeJ < 1 || member.nodeJ > 4 ||
            member.points.size() < 2 || member.points.front().x != 0) {
          __builtin_trap();
        }
        for (const kova::ForcePoint& point : member.points) {
          if (!std::isfinite(point.x + point.n + point.v + point.m)) __builtin_trap();
        }
      }
    }
  } catch (const kova::ResultFileError&) {
  }
  return 0;
}
