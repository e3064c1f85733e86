// Processes, a private X server and xwd files for the window tests and the window benchmark.
#include "tests/toolkit/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

// Runs programs under a test's control and reads back what they print and draw. A started child
// sends standard output and error into one pipe, which gathers in output_; waiting for a line or
// for the exit both read from there, so start must succeed first. The X server is a child too, and
// the display name it yields is what the helper commands and the close request connect to. The
// close request speaks the X11 protocol directly over the server's local socket. Screenshots are
// decoded from xwd files into plain RGB values.
extern char** environ;

namespace kova::testing {

// Takes the first executable match in PATH order, or returns an empty string when there is none.
// An unset PATH falls back to the two usual folders.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // An empty PATH entry means the current folder, as in the shell.
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// A child that has not been reaped is killed and then waited for, so no zombie stays behind.
ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (fd_ >= 0) close(fd_);
}

// An empty value in `environment` removes the variable from the child instead of setting it to
// nothing: {"KOVA_VIDEO", ""} hides an inherited KOVA_VIDEO.
bool ChildProcess::start(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& environment,
                         const std::string& input) {
  int fds[2], in[2];
  if (pipe(fds) != 0 || pipe(in) != 0) return false;
  // Small inputs fit the pipe's buffer, so they are written before the child even starts.
  if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    return false;
  }
  // With the write end closed before the fork, the child gets end of file right after `input`.
  close(in[1]);
  // Build argv and the environment before forking.
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string key = entry.substr(0, entry.find('='));
    if (environment.count(key) == 0) envStrings.push_back(entry);
  }
  for (const auto& [key, value] : environment) {
    if (!value.empty()) envStrings.push_back(key + "=" + value);
  }
  // These arrays only point into `argv` and `envStrings`, so neither may change before execve.
  // Both end in a null pointer, as execve requires.
  std::vector<char*> args, env;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : envStrings) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(in[0]);
    close(fds[0]);
    close(fds[1]);
    // execve does not search PATH, so argv[0] has to be a usable path. If it fails, _exit ends the
    // child without flushing stdio buffers copied from the parent.
    execve(args[0], args.data(), env.data());
    _exit(127);
  }
  close(in[0]);
  // The parent must drop its copy of the write end, or reading would never reach end of file after
  // the child exits.
  close(fds[1]);
  fd_ = fds[0];
  return true;
}

// Returns 1 when bytes were added, 0 when none came in time, and -1 once the output has ended. The
// end closes the descriptor, so later calls return -1 at once.
int ChildProcess::readSome(int timeoutMs) {
  if (fd_ < 0) return -1;
  pollfd p{fd_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return 0;
  char buffer[4096];
  const ssize_t n = read(fd_, buffer, sizeof buffer);
  if (n <= 0) {
    close(fd_);
    fd_ = -1;
    return -1;
  }
  output_.append(buffer, static_cast<std::size_t>(n));
  return 1;
}

// Lines are consumed in order: each one passed over or returned moves scanned_ on, so a later call
// cannot find it again. Waits must therefore follow the order in which the child prints. An
// unfinished line stays unread until its newline arrives.
bool ChildProcess::waitForLine(const std::string& prefix, std::chrono::milliseconds timeout,
                               std::string& line) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::size_t newline;
    while ((newline = output_.find('\n', scanned_)) != std::string::npos) {
      const std::string candidate = output_.substr(scanned_, newline - scanned_);
      scanned_ = newline + 1;
      if (candidate.rfind(prefix, 0) == 0) {
        line = candidate;
        return true;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    // The deadline is checked after the buffered lines, so a line already received is found even
    // with a timeout of zero.
    if (left.count() <= 0) return false;
    if (readSome(static_cast<int>(left.count())) < 0) return false;  // the output has ended
  }
}

// Reaps the child when it has ended and sets pid_ to -1, so that no later kill can hit a reused
// process number. A child ended by a signal gets exit status -1.
bool ChildProcess::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  pid_ = -1;
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return false;
}

int ChildProcess::waitExit(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (running()) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return -1;
    }
    // Reading while waiting keeps the child from blocking on a full pipe, and paces the loop while
    // the output is open.
    readSome(20);
  }
  // Output written just before the exit may still be in the pipe, so it is drained before
  // returning.
  while (readSome(0) > 0) {
  }
  return exitStatus_;
}

// SIGTERM rather than SIGKILL lets the server remove its own lock file and socket.
XServer::~XServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

bool XServer::start(int width, int height) {
  const std::string xvfb = FindProgram("Xvfb");
  if (xvfb.empty()) return false;
  int fds[2];
  if (pipe(fds) != 0) return false;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // The pipe's write end stays open across exec, so the server can be told its number. With
  // -displayfd it picks a free display itself and writes the number there.
  const std::string fd = std::to_string(fds[1]);
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    close(fds[0]);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    execl(xvfb.c_str(), xvfb.c_str(), "-noreset", "-nolisten", "tcp", "-displayfd", fd.c_str(),
          "-screen", "0", screen.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Without this close, a server that dies early would leave the loop below waiting for its full
  // timeout instead of seeing end of file.
  close(fds[1]);
  // The server writes its display number when it is ready for clients.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  while (poll(&p, 1, 15000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) return false;
  // The number 99 becomes ":99".
  display_ = ":" + number;
  return true;
}

std::string RunWithDisplay(const std::string& display, const std::string& command, int* status) {
  // Exporting makes the display hold for every command in a chain such as "a && b"; a plain prefix
  // would reach only the first. Only standard output is captured, so callers wanting errors add
  // 2>&1.
  const std::string full = "export DISPLAY=" + display + "; " + command;
  std::FILE* pipe = popen(full.c_str(), "r");
  std::string out;
  if (!pipe) {
    if (status) *status = -1;
    return out;
  }
  char buffer[512];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int rc = pclose(pipe);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

namespace {

// The few pieces of the X11 wire protocol that a close request needs, in little-endian order.
void put16(std::string& out, unsigned value) {
  // Low byte first: 0x1234 is sent as 34 12.
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

std::uint32_t get32(const unsigned char* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

bool sendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  // A socket may accept only part of the data, so the rest is sent in further rounds.
  while (sent < data.size()) {
    const ssize_t n = write(fd, data.data() + sent, data.size() - sent);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

bool receive(int fd, unsigned char* buffer, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    pollfd p{fd, POLLIN, 0};
    // The five seconds apply to each wait for more bytes, not to the whole block.
    if (poll(&p, 1, 5000) <= 0) return false;
    const ssize_t n = read(fd, buffer + got, size - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads and drops `size` bytes.
bool skip(int fd, std::size_t size) {
  unsigned char buffer[256];
  while (size > 0) {
    const std::size_t part = std::min(size, sizeof buffer);
    if (!receive(fd, buffer, part)) return false;
    size -= part;
  }
  return true;
}

// The reply to the last request: 32 bytes starting with 1; false on an error packet (0).
// Events cannot arrive, as this connection selects none.
bool reply(int fd, unsigned char (&packet)[32]) {
  if (!receive(fd, packet, sizeof packet) || packet[0] != 1) return false;
  // Bytes 4 to 7 count the 4-byte units that follow the first 32 bytes. Dropping them leaves the
  // stream at the start of the next reply.
  return skip(fd, std::size_t{get32(packet + 4)} * 4);
}

bool internAtom(int fd, const std::string& name, std::uint32_t& atom) {
  std::string request;
  request += static_cast<char>(16);  // InternAtom
  request += static_cast<char>(0);   // create it if it does not exist
  // Names are padded to a multiple of four and the request length counts 4-byte units: the 12
  // characters of WM_PROTOCOLS need no padding and give 2 + 3 = 5.
  const std::size_t padded = (name.size() + 3) / 4 * 4;
  put16(request, static_cast<unsigned>(2 + padded / 4));
  put16(request, static_cast<unsigned>(name.size()));
  put16(request, 0);
  request += name + std::string(padded - name.size(), '\0');
  unsigned char packet[32];
  if (!sendAll(fd, request) || !reply(fd, packet)) return false;
  atom = get32(packet + 8);
  return atom != 0;
}

}  // namespace

bool SendCloseRequest(const std::string& display, unsigned long window) {
  if (display.size() < 2 || display[0] != ':') return false;
  // Cuts off the screen part: ":99.0" and ":99" both give "99".
  const std::string number = display.substr(1, display.find('.') - 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%s", number.c_str());
  // Each later step runs only while `ok` holds, so every failure from here on still reaches the
  // single close at the end.
  bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // Connection setup without authorisation (the test's private server asks for none).
  std::string setup = "l";
  // The "l" announces little-endian order, which the put and get helpers rely on. After a padding
  // byte come protocol version 11.0, two zero lengths for the authorisation and two more padding
  // bytes.
  setup += '\0';
  put16(setup, 11), put16(setup, 0), put16(setup, 0), put16(setup, 0), put16(setup, 0);
  unsigned char head[8];
  ok = ok && sendAll(fd, setup) && receive(fd, head, sizeof head) && head[0] == 1;
  ok = ok && skip(fd, static_cast<std::size_t>(head[6] | (head[7] << 8)) * 4);
  std::uint32_t protocols = 0, deleteWindow = 0;
  ok = ok && internAtom(fd, "WM_PROTOCOLS", protocols) &&
       internAtom(fd, "WM_DELETE_WINDOW", deleteWindow);
  if (ok) {
    // SendEvent of a ClientMessage to the window's own client (event mask 0), then
    // GetInputFocus, whose reply shows that the server has dealt with the event.
    std::string request;
    request += static_cast<char>(25);
    request += '\0';
    // Eleven 4-byte units: 12 bytes of request header and the 32-byte event.
    put16(request, 11);
    put32(request, static_cast<std::uint32_t>(window));
    put32(request, 0);
    request += static_cast<char>(33);  // ClientMessage
    request += static_cast<char>(32);  // format: 32-bit data
    put16(request, 0);
    put32(request, static_cast<std::uint32_t>(window));
    put32(request, protocols);
    put32(request, deleteWindow);
    put32(request, 0);  // CurrentTime
    // The event carries five 32-bit data values; two are set above and these 12 bytes fill the
    // other three.
    request += std::string(12, '\0');
    request += static_cast<char>(43);  // GetInputFocus
    request += '\0';
    put16(request, 1);
    unsigned char packet[32];
    ok = sendAll(fd, request) && reply(fd, packet);
  }
  close(fd);
  return ok;
}

namespace {

std::uint32_t bigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

}  // namespace

bool ReadXwd(const std::string& path, XwdImage& image) {
  std::ifstream in(path, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() < 100) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  // Header fields are 32-bit and big-endian, whatever the byte order of the pixels.
  auto field = [&](int k) { return bigEndian32(bytes + 4 * k); };
  const std::uint32_t headerSize = field(0), version = field(1), format = field(2);
  const std::uint32_t width = field(4), height = field(5), byteOrder = field(7);
  const std::uint32_t bitsPerPixel = field(11), bytesPerLine = field(12);
  const std::uint32_t redMask = field(14), greenMask = field(15), blueMask = field(16);
  const std::uint32_t colours = field(19);
  if (version != 7 || format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24)) return false;
  // The pixels follow the header, whose size varies with the window name it includes, and a colour
  // table of 12 bytes per entry.
  const std::size_t start = headerSize + 12u * colours;
  if (data.size() < start + static_cast<std::size_t>(bytesPerLine) * height) return false;
  // Counts the zero bits below the mask: 0xFF0000 gives 16, and an empty mask gives 0.
  auto shiftOf = [](std::uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++s;
    return s;
  };
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgb.assign(static_cast<std::size_t>(width) * height, 0);
  const int bytesPerPixel = static_cast<int>(bitsPerPixel / 8);
  for (std::uint32_t y = 0; y < height; ++y) {
    // Rows are stepped by bytesPerLine, as they may be padded beyond the last pixel.
    const unsigned char* row = bytes + start + static_cast<std::size_t>(y) * bytesPerLine;
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* px = row + x * bytesPerPixel;
      std::uint32_t v = 0;
      for (int k = 0; k < bytesPerPixel; ++k) {
        // Byte order 0 means lowest byte first: 56 34 12 00 gives 0x00123456. Otherwise the first
        // of four bytes is shifted by 24.
        const int shift = byteOrder == 0 ? 8 * k : 8 * (bytesPerPixel - 1 - k);
        v |= std::uint32_t{px[k]} << shift;
      }
      const std::uint32_t r = (v & redMask) >> shiftOf(redMask);
      const std::uint32_t g = (v & greenMask) >> shiftOf(greenMask);
      const std::uint32_t b = (v & blueMask) >> shiftOf(blueMask);
      image.rgb[static_cast<std::size_t>(y) * width + x] = (r << 16) | (g << 8) | b;
    }
  }
  return true;
}

}  // namespace kova::testing
