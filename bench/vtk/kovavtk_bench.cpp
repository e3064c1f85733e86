// Benchmark of kovavtk: the result files of the largest truss, frame and quad models that fit
// kova's storage pool, converted to NAME.vtu over several runs of the program, beside the I/O
// floor of a process that only reads NAME.MSH and NAME.NVL and writes a file as large as
// NAME.vtu.
//
// Usage: kovavtk_bench [runs]     (default 25 runs per model)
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

// Analyses `text` as NAME.ANA in `folder` in-process; false when it does not fit the pool.
bool analyse(const fs::path& folder, const std::string& name, const std::string& text) {
  writeFile(folder / (name + ".ANA"), text);
  std::istringstream in(name + "\n");
  std::ostringstream console;
  kova::Analysis analysis(console);
  try {
    kova::Analyse(analysis, in, folder);
    return true;
  } catch (const kova::ErrorStop&) {
    return false;
  }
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

// Runs `argv` in `folder` with standard input and output on /dev/null.
ProcessRun runProcess(const fs::path& folder, const std::vector<std::string>& argv) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(120);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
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

// The I/O floor: read NAME.MSH and NAME.NVL line by line, write NAME.vtu of the given size.
int ioFloor(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::string name = argv[2];
  std::size_t bytes = 0;
  for (const char* extension : {".MSH", ".NVL"}) {
    std::ifstream in(name + extension);
    for (std::string line; std::getline(in, line);) bytes += line.size();
  }
  fs::remove(name + ".vtu");  // replaced, as kovavtk replaces it
  std::ofstream out(name + ".vtu", std::ios::binary);
  long size = std::atol(argv[3]);
  const std::string line(79, ' ');
  for (; size >= 80; size -= 80) out << line << '\n';
  out << std::string(size, ' ');
  return bytes > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--io-floor") return ioFloor(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;
  const fs::path self = fs::canonical("/proc/self/exe");
  const fs::path folder = fs::temp_directory_path() / ("kovavtk_bench_" + std::to_string(getpid()));
  fs::create_directories(folder);

  struct Family {
    std::string name, text, size;
  };
  std::vector<Family> families;
  auto fits = [&](const std::string& text) { return analyse(folder, "FIT", text); };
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
      "kovavtk benchmark: %d runs per model (kovavtk and the I/O floor taking turns), medians\n\n",
      runs);
  std::printf("%-6s %-16s %8s %8s %8s %8s %8s %8s %8s %8s %6s\n", "model", "size", "MSH KB",
              "NVL KB", "vtu KB", "wall ms", "cpu ms", "peak KB", "floor ms", "fl cpu", "ratio");
  for (const Family& f : families) {
    if (!analyse(folder, f.name, f.text)) {
      std::fprintf(stderr, "kova failed on %s\n", f.name.c_str());
      return 1;
    }
    const ProcessRun probe = runProcess(folder, {KOVAVTK_PROGRAM, f.name});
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
      const ProcessRun run = runProcess(folder, {KOVAVTK_PROGRAM, f.name});
      walls.push_back(run.seconds);
      cpus.push_back(run.cpuSeconds);
      peak = std::max(peak, run.peakKilobytes);
      const ProcessRun floorRun =
          runProcess(folder, {self.string(), "--io-floor", floorName, vtuSize});
      floors.push_back(floorRun.seconds);
      floorCpus.push_back(floorRun.cpuSeconds);
    }
    const double wall = median(walls), floor = median(floors);
    std::printf("%-6s %-16s %8.1f %8.1f %8.1f %8.3f %8.3f %8ld %8.3f %8.3f %6.2f\n", f.name.c_str(),
                f.size.c_str(), kilobytes(f.name + ".MSH"), kilobytes(f.name + ".NVL"),
                kilobytes(f.name + ".vtu"), wall * 1e3, median(cpus) * 1e3, peak, floor * 1e3,
                median(floorCpus) * 1e3, wall / floor);
  }
  std::printf(
      "\nfloor: a process that reads NAME.MSH and NAME.NVL and writes a file as large as "
      "NAME.vtu;\nratio = kovavtk wall time / floor wall time.\n");
  fs::remove_all(folder);
  return 0;
}
