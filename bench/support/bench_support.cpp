// What the benchmarks share: medians of timed runs, a program run with its times and peak
// memory, the largest size that fits, and a whole file written at once.
#include "bench_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

namespace kova::bench {

// Sorts its own copy, so the caller's order survives. An even count gives the upper of the two
// middle values, 3 for {1, 2, 3, 4}; there must be at least one value.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double MedianMs(int runs, const std::function<void()>& op) {
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    op();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  return Median(times);
}

// Bisects between 1 and limit, keeping the answer inside [low, high]; fits must not turn true
// again above a size that failed. With limit 10 and 6 the largest fit, it tries 6, 8 and 7 and
// returns 6. A result of 1 may never have been tried.
int Largest(const std::function<bool(int)>& fits, int limit) {
  int low = 1, high = limit;
  while (low < high) {
    // Rounds up, because with low = 6 and high = 7 rounding down would give 6 again and the loop
    // would not end.
    const int mid = (low + high + 1) / 2;
    if (fits(mid)) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return low;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

ProcessRun RunProcess(const std::filesystem::path& folder, const std::vector<std::string>& argv,
                      const std::string& input, const Environment& environment,
                      std::string* output) {
  // Written before the clock starts, so that it is not timed; an empty input gives the child an
  // immediate end of file.
  WriteFile(folder / "bench.in", input);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(120);
    for (const auto& [name, value] : environment) {
      // An empty value removes the variable from the child's environment instead of setting it to
      // nothing.
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    const int in = open("bench.in", O_RDONLY);
    const int out = output != nullptr ? open("bench.out", O_WRONLY | O_CREAT | O_TRUNC, 0644)
                                      : open("/dev/null", O_WRONLY);
    dup2(in, 0);
    // Only standard input and output are redirected, so the child's error messages still reach the
    // caller's stderr.
    dup2(out, 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // execv does not search PATH, so argv[0] must be a path, and a relative one is taken from
    // folder.
    execv(args[0], args.data());
    // Reached only if execv fails; _exit leaves without flushing the stdio buffers copied from the
    // parent.
    _exit(121);
  }
  int status = 0;
  struct rusage usage {};
  // wait4 reports the usage of this one child, where getrusage would add up all children waited
  // for.
  wait4(pid, &status, 0, &usage);
  ProcessRun run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKilobytes = usage.ru_maxrss;
  run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
                   usage.ru_stime.tv_usec * 1e-6;
  // A child ended by a signal has no exit code and is reported as -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (output != nullptr) {
    std::ifstream in(folder / "bench.out");
    output->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return run;
}

int IoFloor(const std::vector<std::string>& inputs,
            const std::vector<std::pair<std::string, long>>& outputs) {
  std::size_t bytes = 0;
  for (const std::string& input : inputs) {
    std::ifstream in(input);
    for (std::string line; std::getline(in, line);) bytes += line.size();
  }
  for (const auto& [output, size] : outputs) {
    std::filesystem::remove(output);  // replaced, as the programs replace their files
    std::ofstream out(output, std::ios::binary);
    const std::string line(79, ' ');
    long left = size;
    // Each line is 79 blanks and a newline, 80 bytes: a size of 200 gives two lines and then 40
    // blanks.
    for (; left >= 80; left -= 80) out << line << '\n';
    out << std::string(left > 0 ? left : 0, ' ');
  }
  // Returns 1 when the inputs yielded no characters, line ends not counted, so missing or empty
  // inputs show up as a failure.
  return bytes > 0 ? 0 : 1;
}

}  // namespace kova::bench
