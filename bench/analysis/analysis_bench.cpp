// Benchmark of kova: the largest truss, frame and quad models that fit the storage pool, timed
// over several runs of the program, beside the I/O floor of a process that only reads NAME.ANA
// and writes files as large as NAME.LST, NAME.MSH and NAME.NVL.
//
// Usage: analysis_bench [runs]     (default 15 runs per model)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/driver.h"
#include "models.h"

namespace fs = std::filesystem;
using kova::bench::FrameModel;
using kova::bench::QuadModel;
using kova::bench::TrussModel;

namespace {

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// One in-process analysis of `text` as NAME.ANA in `folder`; false when it does not fit.
struct InProcess {
  bool ok = false;
  int nodes = 0, equations = 0, terms = 0;
  double assembly = 0, factorisation = 0;
};
InProcess analyseInProcess(const fs::path& folder, const std::string& name,
                           const std::string& text) {
  writeFile(folder / (name + ".ANA"), text);
  std::istringstream in(name + "\n");
  std::ostringstream console;
  kova::Analysis analysis(console);
  InProcess result;
  try {
    kova::Analyse(analysis, in, folder);
    result.ok = true;
  } catch (const kova::ErrorStop&) {
    result.ok = false;
  }
  result.nodes = analysis.control.nodeCount;
  result.equations = analysis.control.equationCount;
  result.terms = analysis.control.matrixTermCount;
  result.assembly = analysis.times.assemblySeconds;
  result.factorisation = analysis.times.factorisationSeconds;
  return result;
}

// The largest size in [1, limit] for which `fits` holds (fits is monotone).
int largest(const std::function<bool(int)>& fits, int limit) {
  int low = 1, high = limit;
  while (low < high) {
    const int mid = (low + high + 1) / 2;
    if (fits(mid)) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return low;
}

struct ProcessRun {
  double seconds = 0;     // wall time
  double cpuSeconds = 0;  // user + system time
  long peakKilobytes = 0;
  int status = -1;
};

// Runs `argv` in `folder` with `input` as standard input and standard output discarded.
ProcessRun runProcess(const fs::path& folder, const std::vector<std::string>& argv,
                      const std::string& input) {
  writeFile(folder / "bench.in", input);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(120);
    const int in = open("bench.in", O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    dup2(in, 0);
    dup2(out, 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(121);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  ProcessRun run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKilobytes = usage.ru_maxrss;
  run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
                   usage.ru_stime.tv_usec * 1e-6;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The I/O floor: read NAME.ANA line by line, write three files of the given sizes.
int ioFloor(int argc, char** argv) {
  if (argc != 7) return 2;
  const std::string name = argv[2];
  std::ifstream in(name + ".ANA");
  std::size_t bytes = 0;
  for (std::string line; std::getline(in, line);) bytes += line.size();
  const char* extensions[3] = {".LST", ".MSH", ".NVL"};
  for (int f = 0; f < 3; ++f) {
    fs::remove(name + extensions[f]);  // replaced, as kova replaces its files
    std::ofstream out(name + extensions[f]);
    long size = std::atol(argv[3 + f]);
    const std::string line(79, ' ');
    for (; size >= 80; size -= 80) out << line << '\n';
    out << std::string(size, ' ');
  }
  return bytes > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--io-floor") return ioFloor(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const fs::path self = fs::canonical("/proc/self/exe");
  const fs::path folder = fs::temp_directory_path() / ("kova_bench_" + std::to_string(getpid()));
  fs::create_directories(folder);

  struct Family {
    std::string name;
    std::string text;
    std::string size;
  };
  std::vector<Family> families;
  auto fits = [&](const std::string& text) { return analyseInProcess(folder, "FIT", text).ok; };
  const int panels = largest([&](int p) { return fits(TrussModel(p)); }, 2000);
  families.push_back({"TRUSS", TrussModel(panels), std::to_string(panels) + " panels"});
  const int storeys = largest([&](int s) { return fits(FrameModel(s)); }, 2000);
  families.push_back({"FRAME", FrameModel(storeys), std::to_string(storeys) + " storeys"});
  int bestNx = 1, bestNy = 1;
  for (int ny = 1; ny <= 12; ++ny) {
    const int nx = largest([&](int x) { return fits(QuadModel(x, ny)); }, 2000);
    if (fits(QuadModel(nx, ny)) && nx * ny > bestNx * bestNy) bestNx = nx, bestNy = ny;
  }
  families.push_back({"QUADS", QuadModel(bestNx, bestNy),
                      std::to_string(bestNx) + " x " + std::to_string(bestNy) + " elements"});

  std::printf(
      "kova benchmark: %d runs per model (kova and the I/O floor taking turns), medians\n\n", runs);
  std::printf("%-6s %-16s %5s %5s %5s %8s %8s %8s %8s %8s %8s %8s %6s\n", "model", "size", "nodes",
              "eqns", "terms", "wall ms", "cpu ms", "peak KB", "assem ms", "fact ms", "floor ms",
              "fl cpu", "ratio");
  for (const Family& f : families) {
    const InProcess probe = analyseInProcess(folder, f.name, f.text);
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
      const ProcessRun run = runProcess(folder, {KOVA_PROGRAM}, f.name + "\n");
      if (run.status != 0) {
        std::fprintf(stderr, "kova failed on %s with status %d\n", f.name.c_str(), run.status);
        return 1;
      }
      walls.push_back(run.seconds);
      cpus.push_back(run.cpuSeconds);
      peak = std::max(peak, run.peakKilobytes);
      const ProcessRun floorRun = runProcess(folder, floorArgsOwn, "");
      floors.push_back(floorRun.seconds);
      floorCpus.push_back(floorRun.cpuSeconds);
      const InProcess timed = analyseInProcess(folder, f.name + "P", f.text);
      assembly.push_back(timed.assembly);
      factorisation.push_back(timed.factorisation);
    }
    const double wall = median(walls), floor = median(floors);
    std::printf("%-6s %-16s %5d %5d %5d %8.3f %8.3f %8ld %8.3f %8.3f %8.3f %8.3f %6.2f\n",
                f.name.c_str(), f.size.c_str(), probe.nodes, probe.equations, probe.terms,
                wall * 1e3, median(cpus) * 1e3, peak, median(assembly) * 1e3,
                median(factorisation) * 1e3, floor * 1e3, median(floorCpus) * 1e3, wall / floor);
  }
  std::printf(
      "\nfloor: a process that reads NAME.ANA and writes files as large as NAME.LST, NAME.MSH and "
      "NAME.NVL;\nratio = kova wall time / floor wall time; assembly and factorisation timed "
      "in-process.\n");
  fs::remove_all(folder);
  return 0;
}
