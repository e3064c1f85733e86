// How both graphical programs start from the environment: the settings they take or refuse, the
// one line they leave when there is no display, and the libraries a run without a window loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/program_run.h"
#include "support/std_regex.h"

namespace kova {
namespace {

const char* const kPrograms[] = {"input/kovaip", "output/kovaop"};

using test::ProgramRun;

// Runs a program in `folder` with the given environment in front, standard input empty.
ProgramRun runProgram(const std::filesystem::path& folder, const std::string& program,
                      const std::string& environment) {
  return test::RunInFolder(folder, "env " + environment + " " + KOVA_BINARY_DIR + "/" + program);
}

// The shared libraries the dynamic loader reported loading (LD_DEBUG=files), at start and later
// by dlopen, by their file names.
std::set<std::string> loadedLibraries(const std::string& loaderReport) {
  std::set<std::string> names;
  static const std::regex kLoaded(R"(file=(\S+) \[)");
  for (auto m = std::sregex_iterator(loaderReport.begin(), loaderReport.end(), kLoaded);
       m != std::sregex_iterator(); ++m) {
    names.insert(std::filesystem::path((*m)[1].str()).filename().string());
  }
  return names;
}

// What the loader wrote with LD_DEBUG_OUTPUT=loader in `folder` (loader.PID).
std::string loaderReport(const std::filesystem::path& folder) {
  std::string report;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind("loader.", 0) == 0) {
      report += test::ReadFile(entry.path());
    }
  }
  return report;
}

// No display at all (not even a Wayland runtime folder, whose absence SDL's drivers complain
// about): one line on the error stream, nothing on standard output, status 1. Asking for the
// window is what loads SDL2.
TEST(ProgramStart, WithoutADisplayOneLineAndStatusOne) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    const std::filesystem::path folder = test::TestFolder();
    const ProgramRun run = runProgram(folder, program,
                                      "-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "
                                      "-u SDL_VIDEODRIVER -u KOVA_SCRIPT LD_DEBUG=files "
                                      "LD_DEBUG_OUTPUT=loader");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.errors.rfind("Graphics error: Graphics hardware not detected (no display", 0), 0u)
        << run.errors;
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line: " << run.errors;
#ifdef KOVA_HAS_WINDOW
    EXPECT_TRUE(loadedLibraries(loaderReport(folder)).count("libSDL2-2.0.so.0"));
#endif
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

// Display, sound and input libraries, which only a window needs.
bool isWindowLibrary(const std::string& name) {
  for (const char* prefix : {"libSDL2", "libasound", "libpulse", "libX", "libxcb", "libwayland",
                             "libdecor", "libdrm", "libgbm", "libudev", "libdbus"}) {
    if (name.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

const char* const kGraphicalPrograms[] = {"input/kovaip", "output/kovaop", "toolkit/kovademo"};

// A headless run, snapshot included, loads none of the window's libraries, at start or later.
TEST(ProgramStart, AHeadlessRunLoadsNoDisplayOrSoundLibrary) {
  for (const char* program : kGraphicalPrograms) {
    SCOPED_TRACE(program);
    const std::filesystem::path folder = test::TestFolder();
    test::WriteFile(folder / "start.kvs", "snapshot start.png\nkey f10\n");
    runProgram(folder, program, "KOVA_SCRIPT=start.kvs LD_DEBUG=files LD_DEBUG_OUTPUT=loader");
    EXPECT_TRUE(std::filesystem::exists(folder / "start.png"));
    const std::set<std::string> loaded = loadedLibraries(loaderReport(folder));
    EXPECT_TRUE(loaded.count("libc.so.6"));  // the report is read
    for (const std::string& name : loaded) EXPECT_FALSE(isWindowLibrary(name)) << name;
  }
}

}  // namespace
}  // namespace kova
