// A child process that does one piece of work for its parent and tells it how the work went in
// records through a pipe. The child dies with its parent, gets SIGINT and SIGTERM passed on,
// runs under an address-space limit, with HOME and TMPDIR in a temporary folder of its own, and
// never touches the terminal: its standard input, output and error are /dev/null.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kova::mesh {

// One record: a tag byte, a 4-byte length and the payload. Safe in a signal handler.
void SendRecord(int fd, char tag, const void* payload, std::uint32_t size);
inline void SendText(int fd, char tag, std::string_view text) {
  SendRecord(fd, tag, text.data(), static_cast<std::uint32_t>(text.size()));
}

struct ChildRecord {
  char tag = 0;
  std::string payload;
};

struct ChildSettings {
  std::filesystem::path home;      // the child's own temporary folder
  std::uint64_t addressSpace = 0;  // bytes; 0 for no limit (nor under AddressSanitizer)
};

struct ChildEnd {
  std::vector<ChildRecord> records;  // as the child sent them
  bool started = false;              // the child could be started
  bool exited = false;               // it called exit (status) rather than died of a signal
  int status = 0;                    // the exit status, or the signal's number
  int passedOn = 0;                  // SIGINT or SIGTERM that reached this process meanwhile
  pid_t pid = 0;
};

// Runs `work` in a child and waits for it; `work` gets the record descriptor and returns the
// child's exit status. A SIGINT or SIGTERM reaching this process meanwhile is passed on to the
// child and reported in `passedOn`; the caller then ends as that signal ends it.
ChildEnd RunChild(const ChildSettings& settings, const std::function<int(int recordFd)>& work);

// The first record of `tag`, or nullptr.
const ChildRecord* FindRecord(const ChildEnd& end, char tag);

// Ends this process by `signal` with its default action (after the caller has tidied up).
[[noreturn]] void EndBySignal(int signal);

}  // namespace kova::mesh
