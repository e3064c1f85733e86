// Test support: a fresh folder for each test, whole files read and written, and a program run
// in a folder with its standard output and error stream captured.
#pragma once

#include <filesystem>
#include <string>

namespace kova::test {

// A fresh, empty folder for the current test: runs/SUITE.NAME under the test's working folder.
std::filesystem::path TestFolder();

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);

struct ProgramRun {
  int status = -1;  // the exit status; -1 when the program did not exit by itself
  std::string out, errors;
};

// Runs `command` (a shell command line, its words quoted for the shell) in `folder` with `input`
// as its standard input. The run leaves run.in, run.out and run.err in the folder.
ProgramRun RunInFolder(const std::filesystem::path& folder, const std::string& command,
                       const std::string& input = "");

}  // namespace kova::test
