// The sandbox of the child that runs Gmsh: a .geo file is a program, so the child may not start
// a process, and may write only beneath its own temporary folder, and after Gmsh has started
// not even there. Landlock confines the writes to the folder, seccomp traps the system calls
// that start a process or change a file, and a trapped call ends the child after telling its
// parent which call it was.
#pragma once

#include <filesystem>
#include <string>

namespace kova::mesh {

// The exit status of a child that the sandbox stopped (a trapped system call, or the program's
// own exit() called from inside Gmsh).
inline constexpr int kStoppedStatus = 121;

// The one-byte tags of the records the sandbox sends on the report descriptor.
inline constexpr char kRefusedCall = 'X';  // payload: the system call's number, 4 bytes
inline constexpr char kExitCalled = 'Q';   // no payload

// Enters the sandbox for the rest of this process: no new privileges, no process started
// (execve, fork, vfork and clone without CLONE_THREAD are trapped; threads still start), file
// metadata unchangeable, and writes only beneath `writable` (Landlock; where the kernel has no
// Landlock, no write by name at all). A trapped call sends kRefusedCall on `reportFd` and ends
// the process with kStoppedStatus. Returns what failed, or "" once in the sandbox.
std::string EnterSandbox(const std::filesystem::path& writable, int reportFd);

// From now on no file may be opened for writing, created, renamed or removed by name, also
// beneath the writable folder; descriptors already open still take writes. Returns what failed.
std::string ForbidFileChanges();

// From now on the process's exit() (as a script's Exit calls it) sends kExitCalled and ends the
// process with kStoppedStatus before any other exit handler runs.
void StopOnExit();

// What a trapped system call tried to do, for the user.
enum class Refusal { kStartProgram, kChangeFile };
Refusal RefusalOf(int systemCall);

// The system call's name ("execve"), or its number.
std::string SystemCallName(int systemCall);

}  // namespace kova::mesh
