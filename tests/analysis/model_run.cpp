// Test helper: analyses a model given as text, in-process or through the kova binary.
#include "model_run.h"

#include <sstream>

#include "analysis/program/driver.h"
#include "common/file_names.h"

namespace kova::test {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Reading a line stops at the first token that is not a number, so a title line gives an empty
// row. Empty rows are kept, and a row's index is always its line's index.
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
  // The cap keeps the erase within range when the text has fewer rows than nodes; the result is
  // then empty. With 9 nodes and 13 rows, the last 4 remain.
  rows.erase(rows.begin(), rows.begin() + std::min<std::size_t>(nodeCount, rows.size()));
  return rows;
}

RunOptions Options(RunOptions::Pool pool, RunOptions::Solver solver, std::int64_t reals) {
  RunOptions options;
  options.pool = pool;
  options.solver = solver;
  options.poolReals = reals;
  return options;
}

ModelRun Analyse(const std::string& name, const std::string& analysisText, const std::string& typed,
                 const RunOptions& options) {
  const std::filesystem::path folder = TestFolder();
  WriteFile(folder / (name + ".ANA"), analysisText);
  ModelRun run;
  std::istringstream consoleIn((typed.empty() ? name : typed) + "\n");
  std::ostringstream consoleOut;
  {
    // The analysis is destroyed at the end of this block, so whatever its destructor does is done
    // before the console and files are read.
    Analysis analysis(consoleOut);
    analysis.options = options;
    try {
      kova::Analyse(analysis, consoleIn, folder);
      run.status = 0;
      const ControlData& c = analysis.control;
      // After the run the load vector's place in the pool holds the displacements.
      PoolArray<double> u = analysis.pool.Reals(analysis.layout.loadVector, c.equationCount);
      for (std::int32_t n = 1; n <= c.nodeCount; ++n) {
        for (int dof = 1; dof <= 3; ++dof) {
          // Equation number 0 marks a freedom without an unknown, recorded as 0.0. Every node thus
          // adds three values, as Displacement() expects: node 2, dof 1 is at index 3.
          const std::int32_t e = analysis.Equation(n, dof);
          run.displacement.push_back(e != 0 ? u(e) : 0.0);
        }
      }
      if (analysis.reactions) run.reactions = analysis.reactions->last;
    } catch (const ErrorStop& stop) {
      // Only an ErrorStop becomes a status; the output is still collected below.
      run.status = ReportErrorStop(analysis, stop);
    }
  }
  run.console = consoleOut.str();
  // The program creates its files with upper-case names.
  run.listing = ReadFile(UpperCaseFileName(folder / (name + ".LST")));
  run.mesh = ReadFile(UpperCaseFileName(folder / (name + ".MSH")));
  run.nodalValues = ReadFile(UpperCaseFileName(folder / (name + ".NVL")));
  run.forces = ReadFile(UpperCaseFileName(folder / (name + ".FRC")));
  return run;
}

int RunProgram(const std::filesystem::path& folder, const std::string& typed,
               std::string* console) {
  // kova writes nothing but the usage to its error stream: the console is its output.
  const ProgramRun run = RunInFolder(folder, "'" KOVA_PROGRAM "'", typed + "\n");
  // The error text follows all the normal output, whatever order they were written in.
  if (console != nullptr) *console = run.out + run.errors;
  return run.status;
}

}  // namespace kova::test
