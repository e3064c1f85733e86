// How both graphical programs start from the environment: the settings they take or refuse, and
// the one line they leave when there is no display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace kova {
namespace {

const char* const kPrograms[] = {"input/kovaip", "output/kovaop"};

struct ProgramRun {
  int status = -1;
  std::string out, err;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a program with the given environment in front, standard input empty.
ProgramRun runProgram(const std::string& program, const std::string& environment) {
  const std::string stem = "start_" + std::string(program).substr(program.find('/') + 1);
  const std::string command = "env " + environment + " " + KOVA_BINARY_DIR + "/" + program + " > " +
                              stem + ".out 2> " + stem + ".err < /dev/null";
  const int status = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = readFile(stem + ".out");
  run.err = readFile(stem + ".err");
  return run;
}

// No display at all (not even a Wayland runtime folder, whose absence SDL's drivers complain
// about): one line on the error stream, nothing on standard output, status 1.
TEST(ProgramStart, WithoutADisplayOneLineAndStatusOne) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    const ProgramRun run = runProgram(
        program,
        "-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER -u KOVA_SCRIPT");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("Graphics error: Graphics hardware not detected (no display", 0), 0u)
        << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
}

// Values the programs know, in a headless run that goes on until its empty script runs out
// (status 3); any other value is refused at once with a message naming the values it takes.
TEST(ProgramStart, SettingsTakenOrRefused) {
  std::ofstream("start.kvs") << "";
  const struct {
    const char* setting;
    int status;
    const char* message;
  } cases[] = {
      {"KOVA_VIDEO=EGA", 3, ""},
      {"KOVA_VIDEO=ega", 3, ""},
      {"KOVA_VIDEO=VGA", 3, ""},
      {"KOVA_MOUSE=0", 3, ""},
      {"KOVA_MOUSE=1", 3, ""},
      {"KOVA_VIDEO=XGA", 1,
       "KOVA: KOVA_VIDEO=XGA is not a setting the programs know (use VGA or EGA)\n"},
      {"KOVA_VIDEO=EGA1", 1,
       "KOVA: KOVA_VIDEO=EGA1 is not a setting the programs know (use VGA or EGA)\n"},
      {"KOVA_MOUSE=no", 1, "KOVA: KOVA_MOUSE=no is not a setting the programs know (use 1 or 0)\n"},
      {"KOVA_MOUSE=2", 1, "KOVA: KOVA_MOUSE=2 is not a setting the programs know (use 1 or 0)\n"},
  };
  for (const char* program : kPrograms) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(program) + " " + c.setting);
      const ProgramRun run = runProgram(program, std::string("KOVA_SCRIPT=start.kvs ") + c.setting);
      EXPECT_EQ(run.status, c.status) << run.err;
      if (c.status == 1) {
        EXPECT_EQ(run.err, c.message);
      }
    }
  }
}

}  // namespace
}  // namespace kova
