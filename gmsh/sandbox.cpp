// The child's sandbox on Linux: Landlock for the folder it may write in, seccomp (through
// libseccomp) for the system calls it may not make.
#include "gmsh/sandbox.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gmsh/child_process.h"

namespace kova::mesh {
namespace {

int reportFd = -1;

void onTrappedCall(int, siginfo_t* info, void*) {
  const std::int32_t call = info->si_syscall;
  SendRecord(reportFd, kRefusedCall, &call, sizeof call);
  _exit(kStoppedStatus);
}

void onExit() {
  SendRecord(reportFd, kExitCalled, nullptr, 0);
  _exit(kStoppedStatus);
}

// Landlock's access rights, as the kernel numbers them (the installed header may be older than
// the kernel).
constexpr std::uint64_t kExecute = 1ULL << 0;
constexpr std::uint64_t kWriteRights = (1ULL << 1)                  // write a file
                                       | (1ULL << 4) | (1ULL << 5)  // remove a folder, a file
                                       | (1ULL << 6) | (1ULL << 7) | (1ULL << 8) | (1ULL << 9) |
                                       (1ULL << 10) | (1ULL << 11) | (1ULL << 12);  // make ...
constexpr std::uint64_t kRefer = 1ULL << 13;     // ABI 2: link or rename across folders
constexpr std::uint64_t kTruncate = 1ULL << 14;  // ABI 3
constexpr std::uint64_t kTcpBindAndConnect = 3;  // ABI 4
constexpr std::uint64_t kScopes = 3;             // ABI 6: abstract sockets and signals

struct RulesetAttributes {
  std::uint64_t fs = 0, net = 0, scoped = 0;
};

// False when the kernel has no Landlock; `problem` is set when it has one that fails.
bool confineWrites(const std::filesystem::path& writable, std::string& problem) {
  const long abi =
      syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
  if (abi < 1) return false;
  std::uint64_t writes = kWriteRights | (abi >= 2 ? kRefer : 0) | (abi >= 3 ? kTruncate : 0);
  RulesetAttributes attributes;
  attributes.fs = writes | kExecute;
  std::size_t size = sizeof(std::uint64_t);
  if (abi >= 4) attributes.net = kTcpBindAndConnect, size = 2 * sizeof(std::uint64_t);
  if (abi >= 6) attributes.scoped = kScopes, size = sizeof attributes;
  const int ruleset = static_cast<int>(syscall(SYS_landlock_create_ruleset, &attributes, size, 0));
  if (ruleset < 0) {
    problem = std::string("Landlock: ") + std::strerror(errno);
    return true;
  }
  const int folder = open(writable.c_str(), O_PATH | O_CLOEXEC | O_DIRECTORY);
  landlock_path_beneath_attr beneath{};
  beneath.allowed_access = writes;
  beneath.parent_fd = folder;
  if (folder < 0 ||
      syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &beneath, 0) != 0 ||
      syscall(SYS_landlock_restrict_self, ruleset, 0) != 0) {
    problem = std::string("Landlock: ") + std::strerror(errno);
  }
  if (folder >= 0) close(folder);
  close(ruleset);
  return true;
}

// The system calls that change a file by its name. Landlock confines those of the first kind
// to the writable folder; it leaves metadata (the second kind) alone.
struct FileCall {
  const char* name;
  bool landlockConfines;
};
constexpr FileCall kFileCalls[] = {{"creat", true},         {"unlink", true},
                                   {"unlinkat", true},      {"rmdir", true},
                                   {"rename", true},        {"renameat", true},
                                   {"renameat2", true},     {"mkdir", true},
                                   {"mkdirat", true},       {"link", true},
                                   {"linkat", true},        {"symlink", true},
                                   {"symlinkat", true},     {"mknod", true},
                                   {"mknodat", true},       {"truncate", true},
                                   {"chmod", false},        {"fchmodat", false},
                                   {"chown", false},        {"lchown", false},
                                   {"fchownat", false},     {"utime", false},
                                   {"utimes", false},       {"utimensat", false},
                                   {"futimesat", false},    {"setxattr", false},
                                   {"lsetxattr", false},    {"removexattr", false},
                                   {"lremovexattr", false}, {"mount", false},
                                   {"umount2", false},      {"chroot", false},
                                   {"pivot_root", false},   {"open_by_handle_at", false}};

// The open flags that write: each is trapped on its own, as seccomp compares one mask a rule.
constexpr unsigned kWritingOpenFlags[] = {O_WRONLY, O_RDWR, O_CREAT, O_TRUNC};

class Filter {
 public:
  Filter() : context_(seccomp_init(SCMP_ACT_ALLOW)) {}
  ~Filter() {
    if (context_ != nullptr) seccomp_release(context_);
  }
  Filter(const Filter&) = delete;
  Filter& operator=(const Filter&) = delete;

  // Every rule of a name this architecture has; a missing one is no fault.
  void add(std::uint32_t action, const char* name, std::vector<scmp_arg_cmp> arguments = {}) {
    const int call = seccomp_syscall_resolve_name(name);
    if (call == __NR_SCMP_ERROR || call < 0) return;
    const int rc =
        seccomp_rule_add_array(context_, action, call, static_cast<unsigned>(arguments.size()),
                               arguments.empty() ? nullptr : arguments.data());
    if (rc != 0 && problem_.empty()) problem_ = std::string(name) + ": " + std::strerror(-rc);
  }
  // The opens that write, by the position of the flags among the arguments.
  void addWritingOpens(std::uint32_t action) {
    for (const unsigned flag : kWritingOpenFlags) {
      add(action, "open", {SCMP_A1(SCMP_CMP_MASKED_EQ, flag, flag)});
      add(action, "openat", {SCMP_A2(SCMP_CMP_MASKED_EQ, flag, flag)});
    }
    // openat2's flags lie in a structure seccomp cannot read; the C library falls back to openat.
    add(SCMP_ACT_ERRNO(ENOSYS), "openat2");
  }
  void addFileCalls(std::uint32_t action, bool alsoLandlocks) {
    for (const FileCall& c : kFileCalls) {
      if (alsoLandlocks || !c.landlockConfines) add(action, c.name);
    }
  }
  std::string load() {
    if (context_ == nullptr) return "seccomp: cannot start a filter";
    if (!problem_.empty()) return "seccomp: " + problem_;
    const int rc = seccomp_load(context_);
    return rc == 0 ? "" : std::string("seccomp: ") + std::strerror(-rc);
  }

 private:
  scmp_filter_ctx context_;
  std::string problem_;
};

}  // namespace

std::string EnterSandbox(const std::filesystem::path& writable, int fd) {
  reportFd = fd;
  struct sigaction trap {};
  trap.sa_sigaction = onTrappedCall;
  trap.sa_flags = SA_SIGINFO;
  sigemptyset(&trap.sa_mask);
  if (sigaction(SIGSYS, &trap, nullptr) != 0) return "SIGSYS: " + std::string(std::strerror(errno));
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
    return "no_new_privs: " + std::string(std::strerror(errno));
  }
  std::string problem;
  const bool landlock = confineWrites(writable, problem);
  if (!problem.empty()) return problem;

  Filter filter;
  for (const char* call : {"execve", "execveat", "fork", "vfork"}) filter.add(SCMP_ACT_TRAP, call);
  // A thread shares the process (CLONE_THREAD); anything else cloned would be a new process.
  filter.add(SCMP_ACT_TRAP, "clone", {SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0)});
  // clone3's flags lie in a structure; without it the C library starts threads through clone.
  filter.add(SCMP_ACT_ERRNO(ENOSYS), "clone3");
  // io_uring would open and write files past the filter's eyes; ptrace could steer another.
  for (const char* call : {"io_uring_setup", "io_uring_enter", "io_uring_register"}) {
    filter.add(SCMP_ACT_ERRNO(ENOSYS), call);
  }
  filter.add(SCMP_ACT_ERRNO(EPERM), "ptrace");
  // What Landlock does not confine fails quietly; Gmsh's own start (the graphics library's
  // preferences) writes and must not be stopped for it.
  if (!landlock) filter.addWritingOpens(SCMP_ACT_ERRNO(EACCES));
  filter.addFileCalls(SCMP_ACT_ERRNO(EACCES), !landlock);
  return filter.load();
}

std::string ForbidFileChanges() {
  Filter filter;
  filter.addWritingOpens(SCMP_ACT_TRAP);
  filter.addFileCalls(SCMP_ACT_TRAP, true);
  return filter.load();
}

void StopOnExit() {
  std::atexit(onExit);
}

Refusal RefusalOf(int systemCall) {
  for (const char* name : {"execve", "execveat", "fork", "vfork", "clone"}) {
    if (seccomp_syscall_resolve_name(name) == systemCall) return Refusal::kStartProgram;
  }
  return Refusal::kChangeFile;
}

std::string SystemCallName(int systemCall) {
  char* name = seccomp_syscall_resolve_num_arch(SCMP_ARCH_NATIVE, systemCall);
  if (name == nullptr) return "number " + std::to_string(systemCall);
  std::string text = name;
  std::free(name);
  return text;
}

}  // namespace kova::mesh
