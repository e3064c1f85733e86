// The child process: fork, the parent-death signal, the limit, the signals passed on, the
// records read until the child is gone.
#include "gmsh/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace kova::mesh {
namespace {

// Runs a function in a forked child and collects what it sends back as tagged records over a pipe.
// The parent holds back the passed signals around the fork, reads until the pipe closes, reaps the
// child and only then splits the bytes into records. The signal handler and RunChild share the two
// variables here, so a process can have one RunChild under way at a time.
volatile sig_atomic_t childPid = 0;
volatile sig_atomic_t caughtSignal = 0;

void passOn(int signal) {
  caughtSignal = signal;
  // With no child the number is 0, and kill on 0 would signal the whole process group.
  if (childPid > 0) kill(static_cast<pid_t>(childPid), signal);
}

constexpr int kPassedSignals[] = {SIGINT, SIGTERM};

// AddressSanitizer's shadow memory alone passes any address-space limit: a build with it runs
// the child without one.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif

void writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// The child's side, up to `work`: it cannot outlive the parent nor reach the terminal.
void prepareChild(const ChildSettings& settings, pid_t parent, const sigset_t& previous) {
  // The child inherits passOn as its handler, so the default action comes back before the mask is
  // lifted.
  for (const int s : kPassedSignals) signal(s, SIG_DFL);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  // This covers only a parent that dies after the call; the getppid check catches one that died
  // before it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(EXIT_FAILURE);  // the parent is gone already
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
    // A number up to 2 means open filled a closed standard descriptor, which has to stay open.
    if (null > 2) close(null);
  }
  if (kLimitAddressSpace && settings.addressSpace > 0) {
    const rlimit limit{settings.addressSpace, settings.addressSpace};
    setrlimit(RLIMIT_AS, &limit);
  }
  if (!settings.home.empty()) {
    setenv("HOME", settings.home.c_str(), 1);
    setenv("TMPDIR", settings.home.c_str(), 1);
  }
}

// Splits the bytes read into records; an unfinished last record is dropped.
std::vector<ChildRecord> parseRecords(const std::string& bytes) {
  std::vector<ChildRecord> records;
  std::size_t at = 0;
  while (bytes.size() - at >= 5) {
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + at + 1, sizeof size);
    // A record is a tag byte, a four-byte size in the machine's byte order and the payload: size 3
    // takes 8 bytes. The loop condition keeps this subtraction from wrapping.
    if (bytes.size() - at - 5 < size) break;
    records.push_back({bytes[at], bytes.substr(at + 5, size)});
    at += 5 + size;
  }
  return records;
}

}  // namespace

void SendRecord(int fd, char tag, const void* payload, std::uint32_t size) {
  if (fd < 0) return;
  char head[5];
  head[0] = tag;
  std::memcpy(head + 1, &size, sizeof size);
  writeAll(fd, head, sizeof head);
  writeAll(fd, static_cast<const char*>(payload), size);
}

const ChildRecord* FindRecord(const ChildEnd& end, char tag) {
  const auto it = std::find_if(end.records.begin(), end.records.end(),
                               [&](const ChildRecord& r) { return r.tag == tag; });
  return it == end.records.end() ? nullptr : &*it;
}

ChildEnd RunChild(const ChildSettings& settings, const std::function<int(int)>& work) {
  ChildEnd end;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return end;

  // The signals wait until the child's number is known, so that none is lost between.
  struct sigaction handler {};
  handler.sa_handler = passOn;
  handler.sa_flags = SA_RESTART;
  sigemptyset(&handler.sa_mask);
  sigset_t passed, previous;
  sigemptyset(&passed);
  for (const int s : kPassedSignals) sigaddset(&passed, s);
  sigprocmask(SIG_BLOCK, &passed, &previous);
  caughtSignal = 0;
  struct sigaction before[2];
  // `before` and both loops over it are sized for two signals; a longer kPassedSignals needs all
  // three changed.
  for (int i = 0; i < 2; ++i) sigaction(kPassedSignals[i], &handler, &before[i]);

  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    prepareChild(settings, parent, previous);
    int status = EXIT_FAILURE;
    try {
      status = work(fds[1]);
    } catch (...) {
    }
    // Leaves without exit handlers or flushing stdio buffers copied from the parent, which would
    // otherwise be written twice.
    _exit(status);
  }
  // While the parent holds a write end, the read loop would never see the end of the pipe.
  close(fds[1]);
  if (child > 0) {
    end.started = true;
    end.pid = child;
    childPid = child;
  }
  // A signal held back since the block is delivered here, with childPid already set.
  sigprocmask(SIG_SETMASK, &previous, nullptr);

  std::string bytes;
  if (child > 0) {
    char buffer[65536];
    for (;;) {
      // Reading comes before waitpid, since a child blocked on a full pipe would never exit.
      const ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    int wait = 0;
    while (waitpid(child, &wait, 0) < 0 && errno == EINTR) {
    }
    end.exited = WIFEXITED(wait);
    end.status = end.exited ? WEXITSTATUS(wait) : WTERMSIG(wait);
  }
  close(fds[0]);
  childPid = 0;
  for (int i = 0; i < 2; ++i) sigaction(kPassedSignals[i], &before[i], nullptr);
  end.passedOn = caughtSignal;
  end.records = parseRecords(bytes);
  return end;
}

void EndBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  // Reached only if raise returns; SIGINT (2) then gives status 130.
  _exit(128 + signal);
}

}  // namespace kova::mesh
