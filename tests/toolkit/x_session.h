// Helpers for driving a real window: a private Xvfb server, child processes with their
// standard output read line by line, xdotool commands, and reading xwd screenshots.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kova::testing {

// The full path of a program found on PATH, or "".
std::string FindProgram(const std::string& name);

// A child process whose standard output (and standard error) is read through a pipe.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();
  // Starts argv[0] with the current environment changed by `environment` (an empty value
  // removes the variable) and `input` as its standard input.
  bool start(const std::vector<std::string>& argv,
             const std::map<std::string, std::string>& environment, const std::string& input = "");
  // Reads until a line starting with `prefix` arrives; false on timeout or end of output.
  bool waitForLine(const std::string& prefix, std::chrono::milliseconds timeout, std::string& line);
  // Waits for the end; the exit status, or -1 when it had to be killed.
  int waitExit(std::chrono::milliseconds timeout);
  // Whether it still runs, without waiting (an ended child's status is kept for waitExit).
  bool running();
  const std::string& output() const { return output_; }
  pid_t pid() const { return pid_; }

 private:
  int readSome(int timeoutMs);  // 1 data, 0 nothing yet, -1 end of output
  pid_t pid_ = -1;
  int exitStatus_ = -1;
  int fd_ = -1;
  std::string output_;
  std::size_t scanned_ = 0;
};

// A private X server for the test; stopped on destruction.
class XServer {
 public:
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();
  bool start(int width, int height);
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Runs a shell command with DISPLAY set; its standard output.
std::string RunWithDisplay(const std::string& display, const std::string& command, int* status);

// Asks the window's program to close, as a window manager's close button does: a
// WM_DELETE_WINDOW client message sent over a connection of our own to the server. False when
// the server or the window cannot be reached.
bool SendCloseRequest(const std::string& display, unsigned long window);

struct XwdImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row
  std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// Reads an xwd file of a true-colour window (ZPixmap, 24 or 32 bits a pixel); false if not.
bool ReadXwd(const std::string& path, XwdImage& image);

}  // namespace kova::testing
