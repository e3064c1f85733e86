// Test support: a fresh folder for each test, whole files read and written, and a program run
// in a folder with its standard output and error stream captured.
#include "support/program_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kova::test {

std::filesystem::path TestFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const std::filesystem::path folder = std::filesystem::current_path() / "runs" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

ProgramRun RunInFolder(const std::filesystem::path& folder, const std::string& command,
                       const std::string& input) {
  WriteFile(folder / "run.in", input);
  const std::string line =
      "cd '" + folder.string() + "' && " + command + " < run.in > run.out 2> run.err";
  const int status = std::system(line.c_str());
  ProgramRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFile(folder / "run.out");
  run.errors = ReadFile(folder / "run.err");
  return run;
}

}  // namespace kova::test
