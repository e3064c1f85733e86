// The child process and its sandbox without Gmsh: what a sandboxed child can do (threads, its
// own folder, the descriptors it was given) and what it cannot (start a process, write beside
// its folder, change a file once Gmsh has started), each told to the parent.
#include "gmsh/sandbox.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "gmsh/child_process.h"
#include "support/program_run.h"

namespace kova::mesh {
namespace {

namespace fs = std::filesystem;

// Each case runs a small piece of work in a child process shut in a sandbox and judges from the
// parent how that child ended. RunSandboxed starts the child, enters the sandbox, closes off file
// changes where the case asks for it and then calls the work. The parent compares the child's exit
// status and the records it sent with the expected Outcome. The cases share one pair of folders
// and run in table order, because a later case works on a file that an earlier one made.
enum class Outcome { kSucceeds, kRefusedStart, kRefusedChange, kKilledByTrap };

struct Places {
  fs::path home, outside;  // the child's folder, and a folder beside it
};

// `work` runs in a sandboxed child and returns 0 when what it found is as the case expects.
ChildEnd RunSandboxed(const Places& places, bool forbidChanges,
                      const std::function<int(int records)>& work) {
  ChildSettings settings;
  settings.home = places.home;
  return RunChild(settings, [&](int records) {
    // A failed setup ends with 90 or 91, apart from the 1 and 2 the cases return, so the status in
    // a failure message tells a sandbox that was not set up from work that went wrong.
    const std::string entered = EnterSandbox(places.home, records);
    if (!entered.empty()) return 90;
    if (forbidChanges && !ForbidFileChanges().empty()) return 91;
    return work(records);
  });
}

int openForWriting(const fs::path& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) close(fd);
  return fd >= 0 ? 0 : errno;
}

TEST(Sandbox, ProcessesAndFileChangesAreStoppedAndThreadsAndTheOwnFolderWork) {
  const fs::path folder = test::TestFolder();
  const Places places{folder / "home", folder / "beside"};
  fs::create_directory(places.home);
  fs::create_directory(places.outside);
  const struct {
    const char* name;
    bool forbidChanges;
    std::function<int(int)> work;
    Outcome outcome;
  } cases[] = {
      {"a thread", true,
       [](int) {
         int answer = 0;
         std::thread t([&] { answer = 42; });
         t.join();
         return answer == 42 ? 0 : 1;
       },
       Outcome::kSucceeds},
      {"execve", false,
       [](int) {
         // execv returns only when it fails, so the 1 below would mean that the call came back
         // with an error instead of the child being stopped.
         char* const argv[] = {const_cast<char*>("/bin/true"), nullptr};
         execv("/bin/true", argv);
         return 1;
       },
       Outcome::kRefusedStart},
      {"fork", false, [](int) { return fork() >= 0 ? 1 : 2; }, Outcome::kRefusedStart},
      // The C library blocks every signal while it starts the shell: the trap kills outright.
      {"system", false, [](int) { return std::system("true") == 0 ? 1 : 2; },
       Outcome::kKilledByTrap},
      {"a file in its folder", false,
       [&](int) { return openForWriting(places.home / "own") == 0 ? 0 : 1; }, Outcome::kSucceeds},
      {"a file beside its folder", false,
       [&](int) { return openForWriting(places.outside / "x") == EACCES ? 0 : 1; },
       Outcome::kSucceeds},
      {"a folder beside its folder", false,
       [&](int) { return mkdir((places.outside / "d").c_str(), 0755) != 0 ? 0 : 1; },
       Outcome::kSucceeds},
      {"the mode of the folder beside", false,
       [&](int) { return chmod(places.outside.c_str(), 0700) != 0 ? 0 : 1; }, Outcome::kSucceeds},
      {"a file in its folder after Gmsh's start", true,
       [&](int) { return openForWriting(places.home / "late"); }, Outcome::kRefusedChange},
      {"a removal after Gmsh's start", true,
       [&](int) { return unlink((places.home / "own").c_str()); }, Outcome::kRefusedChange},
      {"the descriptor it was given", true,
       [&](int records) {
         // This case runs with file changes forbidden: writing to a descriptor that is already
         // open must still work, or the child could report nothing.
         SendText(records, 'T', "written");
         return 0;
       },
       Outcome::kSucceeds},
  };
  for (const auto& c : cases) {
    const ChildEnd end = RunSandboxed(places, c.forbidChanges, c.work);
    ASSERT_TRUE(end.started) << c.name;
    const ChildRecord* refused = FindRecord(end, kRefusedCall);
    std::int32_t call = -1;
    // The payload holds the call's number as raw bytes; copying them out avoids reading an integer
    // through a pointer that may be misaligned. Without a record the -1 stays.
    if (refused != nullptr) std::memcpy(&call, refused->payload.data(), sizeof call);
    switch (c.outcome) {
      case Outcome::kSucceeds:
        EXPECT_TRUE(end.exited && end.status == 0) << c.name << " status " << end.status;
        EXPECT_EQ(refused, nullptr) << c.name << " " << SystemCallName(call);
        break;
      case Outcome::kRefusedStart:
      case Outcome::kRefusedChange:
        ASSERT_NE(refused, nullptr) << c.name;
        EXPECT_TRUE(end.exited && end.status == kStoppedStatus) << c.name;
        EXPECT_EQ(RefusalOf(call), c.outcome == Outcome::kRefusedStart ? Refusal::kStartProgram
                                                                       : Refusal::kChangeFile)
            << c.name << " " << SystemCallName(call);
        break;
      case Outcome::kKilledByTrap:
        // Killed before it could exit, the child has no exit status; status then carries the
        // signal number.
        EXPECT_TRUE(!end.exited && end.status == SIGSYS) << c.name << " status " << end.status;
        break;
    }
  }
  EXPECT_TRUE(fs::is_empty(places.outside));
  // The chmod to 0700 would have taken group read away, so finding the bit still set shows that
  // the mode was not changed.
  EXPECT_EQ((fs::status(places.outside).permissions() & fs::perms::group_read),
            fs::perms::group_read);
  // Made by the case that writes in its folder and later the target of the removal case; that it
  // is still there shows the removal did not happen.
  EXPECT_TRUE(fs::exists(places.home / "own"));
  EXPECT_FALSE(fs::exists(places.home / "late"));
}

TEST(Sandbox, ExitCalledFromInsideIsToldAndTheChildsSettingsHold) {
  const fs::path folder = test::TestFolder();
  const Places places{folder, folder};
  const ChildEnd exited = RunSandboxed(places, true, [](int) -> int {
    // Must come before exit: the parent then finds the kExitCalled record and kStoppedStatus, not
    // the 0 passed to exit, which would look like work that went well.
    StopOnExit();
    std::exit(0);
  });
  EXPECT_NE(FindRecord(exited, kExitCalled), nullptr);
  EXPECT_TRUE(exited.exited && exited.status == kStoppedStatus);

  // HOME, TMPDIR, the limit and the terminal left behind, as the child sees them.
  ChildSettings settings;
  settings.home = folder;
  settings.addressSpace = std::uint64_t{1} << 34;
  const ChildEnd seen = RunChild(settings, [](int records) {
    SendText(records, 'H', std::getenv("HOME"));
    SendText(records, 'M', std::to_string(std::getenv("TMPDIR") != nullptr));
    // isatty gives 1 or 0 for each descriptor, so the sum is 0 only if none of standard input,
    // output and error is a terminal.
    SendText(records, 'I', std::to_string(isatty(0) + isatty(1) + isatty(2)));
    return 7;
  });
  EXPECT_TRUE(seen.exited && seen.status == 7);
  ASSERT_NE(FindRecord(seen, 'H'), nullptr);
  EXPECT_EQ(FindRecord(seen, 'H')->payload, folder.string());
  EXPECT_EQ(FindRecord(seen, 'I')->payload, "0");
}

}  // namespace
}  // namespace kova::mesh
