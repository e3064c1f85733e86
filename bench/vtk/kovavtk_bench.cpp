// Benchmark of kovavtk: the result files of the largest truss, frame and quad models that fit
// kova's storage pool, converted to NAME.vtu over several runs of the program, beside the I/O
// floor of a process that only reads NAME.MSH and NAME.NVL and writes a file as large as
// NAME.vtu.
//
// Usage: kovavtk_bench [runs]     (default 25 runs per model)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "largest_models.h"

namespace fs = std::filesystem;
using kova::bench::AnalyseInProcess;
using kova::bench::Median;
using kova::bench::ProcessRun;
using kova::bench::RunProcess;

namespace {

// The I/O floor: read NAME.MSH and NAME.NVL line by line, write NAME.vtu of the given size.
int ioFloor(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::string name = argv[2];
  return kova::bench::IoFloor({name + ".MSH", name + ".NVL"},
                              {{name + ".vtu", std::atol(argv[3])}});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--io-floor") return ioFloor(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;
  const fs::path self = fs::canonical("/proc/self/exe");
  const fs::path folder = fs::temp_directory_path() / ("kovavtk_bench_" + std::to_string(getpid()));
  fs::create_directories(folder);

  const std::vector<kova::bench::ModelFamily> families = kova::bench::LargestModels(folder);

  std::printf(
      "kovavtk benchmark: %d runs per model (kovavtk and the I/O floor taking turns), medians\n\n",
      runs);
  std::printf("%-6s %-16s %8s %8s %8s %8s %8s %8s %8s %8s %6s\n", "model", "size", "MSH KB",
              "NVL KB", "vtu KB", "wall ms", "cpu ms", "peak KB", "floor ms", "fl cpu", "ratio");
  for (const kova::bench::ModelFamily& f : families) {
    if (!AnalyseInProcess(folder, f.name, f.text).ok) {
      std::fprintf(stderr, "kova failed on %s\n", f.name.c_str());
      return 1;
    }
    const ProcessRun probe = RunProcess(folder, {KOVAVTK_PROGRAM, f.name});
    if (probe.status != 0) {
      std::fprintf(stderr, "kovavtk failed on %s with status %d\n", f.name.c_str(), probe.status);
      return 1;
    }
    const auto kilobytes = [&](const std::string& file) {
      return static_cast<double>(fs::file_size(folder / file)) / 1024;
    };
    const std::string vtuSize = std::to_string(fs::file_size(folder / (f.name + ".vtu")));
    // The floor reads copies of the same files and writes a file of its own.
    const std::string floorName = f.name + "F";
    for (const char* extension : {".MSH", ".NVL"}) {
      fs::copy_file(folder / (f.name + extension), folder / (floorName + extension),
                    fs::copy_options::overwrite_existing);
    }
    std::vector<double> walls, cpus, floors, floorCpus;
    long peak = 0;
    for (int r = 0; r < runs; ++r) {
      const ProcessRun run = RunProcess(folder, {KOVAVTK_PROGRAM, f.name});
      walls.push_back(run.seconds);
      cpus.push_back(run.cpuSeconds);
      peak = std::max(peak, run.peakKilobytes);
      const ProcessRun floorRun =
          RunProcess(folder, {self.string(), "--io-floor", floorName, vtuSize});
      if (floorRun.status != 0) {
        std::fprintf(stderr, "the I/O floor failed with status %d\n", floorRun.status);
        return 1;
      }
      floors.push_back(floorRun.seconds);
      floorCpus.push_back(floorRun.cpuSeconds);
    }
    const double wall = Median(walls), floor = Median(floors);
    std::printf("%-6s %-16s %8.1f %8.1f %8.1f %8.3f %8.3f %8ld %8.3f %8.3f %6.2f\n", f.name.c_str(),
                f.size.c_str(), kilobytes(f.name + ".MSH"), kilobytes(f.name + ".NVL"),
                kilobytes(f.name + ".vtu"), wall * 1e3, Median(cpus) * 1e3, peak, floor * 1e3,
                Median(floorCpus) * 1e3, wall / floor);
  }
  std::printf(
      "\nfloor: a process that reads NAME.MSH and NAME.NVL and writes a file as large as "
      "NAME.vtu;\nratio = kovavtk wall time / floor wall time.\n");
  fs::remove_all(folder);
  return 0;
}
