// The kovaip program itself, run headless from a script file as a user runs it for figures.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Empties the folder first, so files left by an earlier run cannot satisfy a check.
int runScript(const fs::path& folder, const std::string& script) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // program starts.
  std::ofstream(folder / "script.txt") << script;
  const std::string command = "cd '" + folder.string() + "' && KOVA_SCRIPT=script.txt '" +
                              KOVAIP_PROGRAM + "' > out.txt 2>&1";
  const int status = std::system(command.c_str());
  // std::system gives a wait status, not an exit code; -1 stands for a shell that did not exit
  // normally.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramRun, StoresAModelAndExitsWithZero) {
  const fs::path folder = "run/store";
  EXPECT_EQ(runScript(folder,
                      "key f4\nline DEMO\nkey f1\nkey f2\nline demo\nkey space\nkey space\n"
                      "key space\nkey space\nkey space\nsnapshot after.png\nkey f7\nline y\n"),
            0);
  EXPECT_EQ(fs::file_size(folder / "DEMO.MOD"), 263u);
  EXPECT_EQ(fs::file_size(folder / "DEMO.ANA"), 0u);  // the empty model: an empty NAME.ANA
  EXPECT_TRUE(fs::exists(folder / "after.png"));
  std::ifstream mod(folder / "DEMO.MOD", std::ios::binary);
  std::string title(12, '\0');
  mod.read(title.data(), 12);
  // The first byte is the title's length: "TITLE: DEMO" has 11 characters, 0x0b, hence 12 bytes
  // read.
  EXPECT_EQ(title, std::string("\x0bTITLE: DEMO"));
}

TEST(ProgramRun, AScriptThatRunsOutEndsTheProgram) {
  // F4 asks for a title that the script never supplies.
  EXPECT_EQ(runScript("run/short", "key f4\n"), 3);
}

}  // namespace
