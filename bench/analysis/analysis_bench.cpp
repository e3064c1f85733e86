// Benchmark of kova: the largest truss, frame and quad models that fit the storage pool, timed
// over several runs of the program, beside the I/O floor of a process that only reads NAME.ANA
// and writes files as large as NAME.LST, NAME.MSH and NAME.NVL; then the same models with the
// support reactions (kova --reactions) beside the plain runs.
//
// Usage: analysis_bench [runs]     (default 15 runs per model)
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
using kova::bench::InProcess;
using kova::bench::Median;
using kova::bench::ProcessRun;
using kova::bench::RunProcess;

namespace {

// The I/O floor: read NAME.ANA line by line, write three files of the given sizes.
int ioFloor(int argc, char** argv) {
  if (argc != 6) return 2;
  const std::string name = argv[2];
  return kova::bench::IoFloor({name + ".ANA"}, {{name + ".LST", std::atol(argv[3])},
                                                {name + ".MSH", std::atol(argv[4])},
                                                {name + ".NVL", std::atol(argv[5])}});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--io-floor") return ioFloor(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const fs::path self = fs::canonical("/proc/self/exe");
  const fs::path folder = fs::temp_directory_path() / ("kova_bench_" + std::to_string(getpid()));
  fs::create_directories(folder);

  const std::vector<kova::bench::ModelFamily> families = kova::bench::LargestModels(folder);

  std::printf(
      "kova benchmark: %d runs per model (kova and the I/O floor taking turns), medians\n\n", runs);
  std::printf("%-6s %-16s %5s %5s %5s %8s %8s %8s %8s %8s %8s %8s %6s\n", "model", "size", "nodes",
              "eqns", "terms", "wall ms", "cpu ms", "peak KB", "assem ms", "fact ms", "floor ms",
              "fl cpu", "ratio");
  for (const kova::bench::ModelFamily& f : families) {
    const InProcess probe = AnalyseInProcess(folder, f.name, f.text);
    const auto size = [&](const char* extension) {
      return std::to_string(fs::file_size(folder / (f.name + extension)));
    };
    const std::vector<std::string> floorArgs = {self.string(), "--io-floor", f.name,
                                                size(".LST"),  size(".MSH"), size(".NVL")};
    const std::string floorName = f.name + "F";
    fs::copy_file(folder / (f.name + ".ANA"), folder / (floorName + ".ANA"),
                  fs::copy_options::overwrite_existing);
    std::vector<std::string> floorArgsOwn = floorArgs;
    floorArgsOwn[2] = floorName;
    std::vector<double> walls, cpus, floors, floorCpus, assembly, factorisation;
    long peak = 0;
    for (int r = 0; r < runs; ++r) {
      const ProcessRun run = RunProcess(folder, {KOVA_PROGRAM}, f.name + "\n");
      if (run.status != 0) {
        std::fprintf(stderr, "kova failed on %s with status %d\n", f.name.c_str(), run.status);
        return 1;
      }
      walls.push_back(run.seconds);
      cpus.push_back(run.cpuSeconds);
      peak = std::max(peak, run.peakKilobytes);
      const ProcessRun floorRun = RunProcess(folder, floorArgsOwn, "");
      if (floorRun.status != 0) {
        std::fprintf(stderr, "the I/O floor failed with status %d\n", floorRun.status);
        return 1;
      }
      floors.push_back(floorRun.seconds);
      floorCpus.push_back(floorRun.cpuSeconds);
      const InProcess timed = AnalyseInProcess(folder, f.name + "P", f.text);
      assembly.push_back(timed.assembly);
      factorisation.push_back(timed.factorisation);
    }
    const double wall = Median(walls), floor = Median(floors);
    std::printf("%-6s %-16s %5d %5d %5d %8.3f %8.3f %8ld %8.3f %8.3f %8.3f %8.3f %6.2f\n",
                f.name.c_str(), f.size.c_str(), probe.nodes, probe.equations, probe.terms,
                wall * 1e3, Median(cpus) * 1e3, peak, Median(assembly) * 1e3,
                Median(factorisation) * 1e3, floor * 1e3, Median(floorCpus) * 1e3, wall / floor);
  }
  std::printf(
      "\nfloor: a process that reads NAME.ANA and writes files as large as NAME.LST, NAME.MSH and "
      "NAME.NVL;\nratio = kova wall time / floor wall time; assembly and factorisation timed "
      "in-process.\n");

  // The reaction tables: one more pass over the element matrices per load case, beside the pool.
  std::printf("\n%-6s %12s %12s %8s\n", "model", "wall ms", "--reactions", "extra");
  for (const kova::bench::ModelFamily& f : families) {
    std::vector<double> plain, reactions;
    for (int r = 0; r < runs; ++r) {
      const ProcessRun without = RunProcess(folder, {KOVA_PROGRAM, f.name}, "");
      const ProcessRun with = RunProcess(folder, {KOVA_PROGRAM, "--reactions", f.name}, "");
      if (without.status != 0 || with.status != 0) {
        std::fprintf(stderr, "kova --reactions failed on %s\n", f.name.c_str());
        return 1;
      }
      plain.push_back(without.seconds);
      reactions.push_back(with.seconds);
    }
    const double a = Median(plain), b = Median(reactions);
    std::printf("%-6s %12.3f %12.3f %7.0f%%\n", f.name.c_str(), a * 1e3, b * 1e3,
                (b / a - 1) * 100);
  }
  fs::remove_all(folder);
  return 0;
}
