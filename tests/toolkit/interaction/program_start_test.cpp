// How both graphical programs start from the environment: the settings they take or refuse, and
// the one line they leave when there is no display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_run.h"

namespace kova {
namespace {

const char* const kPrograms[] = {"input/kovaip", "output/kovaop"};

using test::ProgramRun;

// Runs a program in `folder` with the given environment in front, standard input empty.
ProgramRun runProgram(const std::filesystem::path& folder, const std::string& program,
                      const std::string& environment) {
  return test::RunInFolder(folder, "env " + environment + " " + KOVA_BINARY_DIR + "/" + program);
}

// No display at all (not even a Wayland runtime folder, whose absence SDL's drivers complain
// about): one line on the error stream, nothing on standard output, status 1.
TEST(ProgramStart, WithoutADisplayOneLineAndStatusOne) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    const ProgramRun run = runProgram(
        test::TestFolder(), program,
        "-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER -u KOVA_SCRIPT");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.errors.rfind("Graphics error: Graphics hardware not detected (no display", 0), 0u)
        << run.errors;
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line: " << run.errors;
  }
}

// Values the programs know, in a headless run that goes on until its empty script runs out
// (status 3); any other value is refused at once with a message naming the values it takes.
TEST(ProgramStart, SettingsTakenOrRefused) {
  const std::filesystem::path folder = test::TestFolder();
  test::WriteFile(folder / "start.kvs", "");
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
      const ProgramRun run =
          runProgram(folder, program, std::string("KOVA_SCRIPT=start.kvs ") + c.setting);
      EXPECT_EQ(run.status, c.status) << run.errors;
      if (c.status == 1) {
        EXPECT_EQ(run.errors, c.message);
      }
    }
  }
}

}  // namespace
}  // namespace kova
