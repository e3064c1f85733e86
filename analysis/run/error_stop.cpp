// Error stops of the analysis program: thrown where a failure is found, reported by main.
#include "analysis/run/error_stop.h"

namespace kova {

// Builds the ErrorStop values that report a failed run. The functions here return a stop and leave
// the throw to their caller, except CapacityCheck, which throws on its own. ErrorToListing lays
// the lines out, ErrorToBoth copies that layout to the console, and the capacity and range errors
// both go through ErrorToBoth.
ErrorStop ErrorToBoth(std::vector<std::string> lines) {
  ErrorStop stop = ErrorToListing(std::move(lines));
  stop.console = stop.listing;
  return stop;
}

ErrorStop ErrorToListing(std::vector<std::string> lines) {
  ErrorStop stop;
  stop.listing = {"", ""};
  stop.listing.insert(stop.listing.end(), lines.begin(), lines.end());
  return stop;
}

ErrorStop CapacityError(int check) {
  ErrorStop stop =
      ErrorToBoth({" ERROR 1 - OUT OF SPACE, MODEL IS TOO LARGE (" + std::to_string(check) + ")"});
  stop.poolLimit = true;
  return stop;
}

void CapacityCheck(int check, std::int64_t index, std::int64_t capacity) {
  // An index equal to the capacity passes, since the pool counts from 1: index 11500 is the last
  // word of 11500.
  if (index > capacity) throw CapacityError(check);
}

ErrorStop RangeError(const std::string& file, const std::string& record, int line,
                     const std::string& what) {
  return ErrorToBoth(
      {" ERROR - " + record + " AT LINE " + std::to_string(line) + " OF " + file + ": " + what});
}

ErrorStop InputFailure(const std::string& line) {
  ErrorStop stop;
  stop.listing = {"", "", line};
  stop.console = {"", "", line};
  stop.status = kInputFailureStatus;
  return stop;
}

}  // namespace kova
