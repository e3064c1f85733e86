// Test helper: analyses a model given as text, in-process or through the kova binary.
#include "model_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "analysis/driver.h"
#include "common/file_names.h"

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

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::vector<double>> Numbers(const std::string& text) {
  std::vector<std::vector<double>> rows;
  for (const std::string& line : Lines(text)) {
    std::istringstream in(line);
    std::vector<double> row;
    for (double value; in >> value;) row.push_back(value);
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::vector<double>> ModelRun::ElementValues(int nodeCount) const {
  std::vector<std::vector<double>> rows = Numbers(nodalValues);
  rows.erase(rows.begin(), rows.begin() + std::min<std::size_t>(nodeCount, rows.size()));
  return rows;
}

ModelRun Analyse(const std::string& name, const std::string& analysisText,
                 const std::string& typed) {
  const std::filesystem::path folder = TestFolder();
  WriteFile(folder / (name + ".ANA"), analysisText);
  ModelRun run;
  std::istringstream consoleIn((typed.empty() ? name : typed) + "\n");
  std::ostringstream consoleOut;
  {
    Analysis analysis(consoleOut);
    try {
      kova::Analyse(analysis, consoleIn, folder);
      run.status = 0;
      const ControlData& c = analysis.control;
      PoolArray<double> u = analysis.pool.Reals(analysis.layout.loadVector, c.equationCount);
      for (std::int32_t n = 1; n <= c.nodeCount; ++n) {
        for (int dof = 1; dof <= 3; ++dof) {
          const std::int32_t e = analysis.Equation(n, dof);
          run.displacement.push_back(e != 0 ? u(e) : 0.0);
        }
      }
    } catch (const ErrorStop& stop) {
      run.status = ReportErrorStop(analysis, stop);
    }
  }
  run.console = consoleOut.str();
  // The program creates its files with upper-case names.
  run.listing = ReadFile(UpperCaseFileName(folder / (name + ".LST")));
  run.mesh = ReadFile(UpperCaseFileName(folder / (name + ".MSH")));
  run.nodalValues = ReadFile(UpperCaseFileName(folder / (name + ".NVL")));
  return run;
}

int RunProgram(const std::filesystem::path& folder, const std::string& typed,
               std::string* console) {
  WriteFile(folder / "console.in", typed + "\n");
  const std::string command =
      "cd '" + folder.string() + "' && '" KOVA_PROGRAM "' < console.in > console.out 2>&1";
  const int status = std::system(command.c_str());
  if (console != nullptr) *console = ReadFile(folder / "console.out");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kova::test
