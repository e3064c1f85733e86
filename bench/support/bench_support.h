// What the benchmarks share: medians of timed runs, a program run with its times and peak
// memory, the largest size that fits, and a whole file written at once.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kova::bench {

// The middle value (the upper middle of an even count); `values` must not be empty.
double Median(std::vector<double> values);

// The median wall time of `runs` calls of `op`, in milliseconds.
double MedianMs(int runs, const std::function<void()>& op);

// The largest size in [1, limit] for which `fits` holds (fits is monotone).
int Largest(const std::function<bool(int)>& fits, int limit);

void WriteFile(const std::filesystem::path& path, const std::string& text);

struct ProcessRun {
  double seconds = 0;     // wall time
  double cpuSeconds = 0;  // user + system time
  long peakKilobytes = 0;
  int status = -1;
};

// Variables set for a program: name and value, an empty value unsetting the variable.
using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs `argv` (argv[0] the program's path) in `folder` with `input` as standard input (from
// the file bench.in there) and standard output discarded, or kept in `output` when given. The
// `environment` is set for the program only.
ProcessRun RunProcess(const std::filesystem::path& folder, const std::vector<std::string>& argv,
                      const std::string& input = "", const Environment& environment = {},
                      std::string* output = nullptr);

// The I/O floor of a program, run as a process of its own: reads each of `inputs` line by line,
// then replaces each of `outputs` by blanks in lines of 80 characters, as many bytes as given
// (a file as large as the program's). 0 when anything was read, 1 otherwise.
int IoFloor(const std::vector<std::string>& inputs,
            const std::vector<std::pair<std::string, long>>& outputs);

}  // namespace kova::bench
