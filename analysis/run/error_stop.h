// Error stops of the analysis program: thrown where a failure is found, reported by main.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace kova {

// Exit status of a run that ended with a numbered (or range) error stop.
constexpr int kErrorStopStatus = 1;
// Exit status of a run that ended because an input file could not be opened or read.
constexpr int kInputFailureStatus = 2;
// Exit status of a run that ended because of a fault of the program itself.
constexpr int kInternalFaultStatus = 3;

// The console line that ends every error stop.
inline constexpr const char* kStopLine = " ERROR - CHECK FILENAME.LST FILE";

// An error stop carries the lines for the listing and for the console (both already laid out,
// empty lines included) and the exit status of the run.
struct ErrorStop : std::exception {
  std::vector<std::string> listing;
  std::vector<std::string> console;
  int status = kErrorStopStatus;
  bool poolLimit = false;  // ERROR 1: a larger pool would take the model
  const char* what() const noexcept override { return "analysis error stop"; }
};

// An error message that goes to the listing and to the console, after two empty lines.
ErrorStop ErrorToBoth(std::vector<std::string> lines);
// The same, to the listing only.
ErrorStop ErrorToListing(std::vector<std::string> lines);

// ERROR 1 for the failed capacity check `check` (1 to 7).
ErrorStop CapacityError(int check);

// Capacity check `check`: `index` compared with the pool capacity, ERROR 1 when larger.
void CapacityCheck(int check, std::int64_t index, std::int64_t capacity);

// A value of a record outside its range: names the record, its line and the file.
ErrorStop RangeError(const std::string& file, const std::string& record, int line,
                     const std::string& what);

// An input or output failure: one console line (also written to the listing when it is open).
ErrorStop InputFailure(const std::string& line);

}  // namespace kova
