// The kovaip program itself, run headless from a script file as a user runs it for figures.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

int runScript(const fs::path& folder, const std::string& script) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "script.txt") << script;
  const std::string command = "cd '" + folder.string() + "' && KOVA_SCRIPT=script.txt '" +
                              KOVAIP_PROGRAM + "' > out.txt 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramRun, StoresAModelAndExitsWithZero) {
  const fs::path folder = "run/store";
  EXPECT_EQ(runScript(folder,
                      "key f4\nline DEMO\nkey f1\nkey f2\nline demo\nkey space\nkey space\n"
                      "key space\nkey space\nkey space\nsnapshot after.png\nkey f7\nline y\n"),
            0);
  EXPECT_EQ(fs::file_size(folder / "DEMO.MOD"), 263u);
  EXPECT_FALSE(fs::exists(folder / "DEMO.ANA"));  // the empty model has no analysis file
  EXPECT_TRUE(fs::exists(folder / "after.png"));
  std::ifstream mod(folder / "DEMO.MOD", std::ios::binary);
  std::string title(12, '\0');
  mod.read(title.data(), 12);
  EXPECT_EQ(title, std::string("\x0bTITLE: DEMO"));
}

// The program with `arguments`, its standard output and error stream kept in `folder`.
int runWith(const fs::path& folder, const std::string& arguments, const std::string& script = "") {
  fs::create_directories(folder);
  std::ofstream(folder / "script.txt") << script;
  const std::string command = "cd '" + folder.string() + "' && KOVA_SCRIPT=script.txt '" +
                              KOVAIP_PROGRAM + "' " + arguments + " > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ProgramRun, HelpVersionAndAnUnknownOptionOpenNoWindow) {
  const fs::path folder = "run/options";
  fs::remove_all(folder);
  // The script is empty: had the program started, it would end with status 3.
  EXPECT_EQ(runWith(folder, "--help"), 0);
  EXPECT_EQ(contents(folder / "out.txt").rfind("usage: kovaip [NAME]\n", 0), 0u);
  EXPECT_NE(contents(folder / "out.txt").find("KOVA_MOUSE=0"), std::string::npos);
  EXPECT_EQ(runWith(folder, "--version"), 0);
  EXPECT_EQ(contents(folder / "out.txt"), "kovaip 1.0\n");
  EXPECT_EQ(runWith(folder, "--mesh"), 64);
  EXPECT_TRUE(contents(folder / "out.txt").empty());
  EXPECT_EQ(contents(folder / "err.txt").rfind("usage: kovaip [NAME]\n", 0), 0u);
  EXPECT_EQ(runWith(folder, "one two"), 64);
}

TEST(ProgramRun, AScriptErrorWritesTheScriptsBytesOut) {
  // A command that would set the terminal's title: the message shows its bytes as \xNN.
  const fs::path folder = "run/escape";
  fs::remove_all(folder);
  EXPECT_EQ(runWith(folder, "", "key f1\n\x1B]0;owned\x07 f1\n"), 4);
  EXPECT_EQ(contents(folder / "err.txt"),
            "KOVA: script.txt: script line 2: unknown command \"\\x1B]0;owned\\x07\"\n");
}

TEST(ProgramRun, ANameOnTheCommandLineStartsWithItsModelRecalled) {
  const fs::path folder = "run/recall";
  fs::remove_all(folder);
  const std::string store =
      "key f1\nkey f2\nline copy\nkey space\nkey space\nkey space\n"
      "key space\nkey space\nkey f7\nline y\n";
  ASSERT_EQ(runScript(folder, "key f4\nline FROM THE COMMAND LINE\n" +
                                  store.substr(0, store.find("copy")) + "demo" +
                                  store.substr(store.find("copy") + 4)),
            0);
  ASSERT_TRUE(fs::exists(folder / "DEMO.MOD"));
  // Started as `kovaip demo`, a store under another name writes the same model.
  EXPECT_EQ(runWith(folder, "demo", store), 0);
  EXPECT_EQ(contents(folder / "COPY.MOD").size(), contents(folder / "DEMO.MOD").size());
  EXPECT_NE(contents(folder / "COPY.MOD").find("TITLE: FROM THE COMMAND LINE"), std::string::npos);
  // The name may carry the model file's extension, in any case.
  for (const char* name : {"demo.mod", "Demo.MOD"}) {
    SCOPED_TRACE(name);
    fs::remove(folder / "COPY.MOD");
    EXPECT_EQ(runWith(folder, name, store), 0);
    EXPECT_NE(contents(folder / "COPY.MOD").find("TITLE: FROM THE COMMAND LINE"),
              std::string::npos);
  }
  // A name without a model file gives the recall's message (one key) and the empty model.
  fs::remove(folder / "COPY.MOD");
  EXPECT_EQ(runWith(folder, "nosuch", "key space\n" + store), 0);
  EXPECT_EQ(contents(folder / "COPY.MOD").find("FROM THE COMMAND LINE"), std::string::npos);
}

TEST(ProgramRun, AnAnalysisFileOnTheCommandLineIsImported) {
  // The bundled truss, written in the editor's own layout, comes back byte for byte from a
  // store of the model imported from it.
  const fs::path folder = "run/import";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path truss = fs::path(KOVA_SOURCE_DIR) / "examples/TRUSS.ANA";
  fs::copy_file(truss, folder / "truss.ana");
  const std::string store = "key f1\nkey f2\nline copy\nkey space\nkey space\nkey f7\nline y\n";
  EXPECT_EQ(runWith(folder, "truss.ANA", store), 0);
  EXPECT_EQ(contents(folder / "COPY.ANA"), contents(truss));
  // A refused file is named on the error stream and leaves the empty model.
  std::ofstream(folder / "TWO.ANA") << "T\n2 2 0\n1 1 1 1 0 0 0 0\n2 0 0 1 1 0 0 0\n0\n";
  const std::string storeEmpty =
      "key f1\nkey f2\nline empty\nkey space\nkey space\nkey space\nkey space\nkey space\n"
      "key f7\nline y\n";
  EXPECT_EQ(runWith(folder, "two.ana", "key space\n" + storeEmpty), 0);
  EXPECT_EQ(contents(folder / "err.txt"),
            "TWO.ANA NOT IMPORTED: 2 ELEMENT GROUPS, THE EDITOR HOLDS 1\n");
  EXPECT_TRUE(fs::exists(folder / "EMPTY.MOD"));
  EXPECT_FALSE(fs::exists(folder / "EMPTY.ANA"));
}

TEST(ProgramRun, AScriptThatRunsOutEndsTheProgram) {
  EXPECT_EQ(runScript("run/short", "key f4\n"), 3);
}

}  // namespace
