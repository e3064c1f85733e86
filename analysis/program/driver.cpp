// The analysis driver: the console dialog, the six files and the phases in their fixed order.
#include "analysis/program/driver.h"

#include <algorithm>
#include <chrono>
#include <istream>
#include <new>
#include <optional>
#include <ostream>

#include "analysis/elements/element_family.h"
#include "analysis/solvers/equation_solver.h"
#include "analysis/run/file_table.h"
#include "analysis/reading/loads.h"
#include "analysis/reading/nodes.h"
#include "analysis/results/reactions.h"
#include "analysis/results/displacement_output.h"
#include "analysis/solvers/skyline.h"
#include "common/file_names.h"
#include "common/fixed_format.h"

namespace kova {
namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void writeBanner(std::ostream& console) {
  console << std::string(6, '\n') << std::string(36, ' ') << "K O V A\n\n"
          << std::string(24, ' ') << "Velmora\n\n"
          << std::string(35, ' ') << "Processor\n\n\n\n"
          << std::string(33, ' ') << "Version " << kKovaVersion << '\n'
          << std::string(26, ' ') << "Linear static analysis of\n"
          << std::string(22, ' ') << "trusses, plane frames and 2-D solids\n"
          << std::string(30, ' ') << "The KOVA project\n"
          << std::string(8, '\n');
}

std::filesystem::path inFolder(const std::filesystem::path& folder,
                               const std::filesystem::path& name) {
  return folder.empty() || name.is_absolute() ? name : folder / name;
}

// Creates a result file's temporary. Something other than a file under the result's own name
// (a folder) could never be replaced by it, so the run is refused before it starts.
void createResultFile(Analysis& a, TextFile& file, const std::filesystem::path& target) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(target, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
      !std::filesystem::is_symlink(status)) {
    throw InputFailure(" ERROR - CANNOT CREATE FILE " + target.string());
  }
  file.Create(target, a.files);
}

// Opens the six files named by `name`, which gives the file name for an extension.
template <typename FileName>
void openFiles(Analysis& a, const std::filesystem::path& folder, FileName fileName) {
  auto name = [&](const char* extension) { return inFolder(folder, fileName(extension)); };
  a.elmName = name("ELM");
  a.lodName = name("LOD");
  a.anaName = FindExistingFile(name("ANA"));
  a.lstName = name("LST");
  a.mshName = name("MSH");
  a.nvlName = name("NVL");

  // What a run stopped before its end left behind.
  for (const auto* target : {&a.lstName, &a.mshName, &a.nvlName}) {
    a.files.Remove(TemporaryName(*target));
  }
  // Nothing is created for an analysis file that cannot be opened.
  a.anaFile.open(a.anaName);
  if (!a.anaFile) throw InputFailure(" INPUT ERROR - CANNOT OPEN FILE " + a.anaName.string());
  a.input = std::make_unique<AnalysisFileReader>(a.anaFile, a.anaName.string());
  a.elements.Create(a.elmName);
  a.loads.Create(a.lodName);
  createResultFile(a, a.mesh, a.mshName);
  createResultFile(a, a.listing, a.lstName);
  // The nodal values file is replaced together with the mesh file, so that a run that stops
  // early never leaves the results of an earlier run beside this run's mesh.
  createResultFile(a, a.nodalValues, a.nvlName);
  a.resultFilesCreated = true;
}

void listLabel(Analysis& a, const char* label, std::int64_t value) {
  a.listing << label << Integer(value, 5) << '\n';
}

void controlInput(Analysis& a) {
  ControlData& c = a.control;
  c.title = a.input->ReadTitle();
  a.mesh << c.title << '\n';
  ControlRecord control;
  a.input->ReadControl(control);
  c.nodeCount = control.nodeCount;
  c.groupCount = control.groupCount;
  c.loadCaseCount = control.loadCaseCount;
  a.listing << ' ' << c.title.substr(0, 48) << '\n'
            << c.title.substr(48, 32) << '\n'
            << " C O N T R O L    M O D E L    D A T A  \n\n";
  listLabel(a, "NUMBER OF NODE POINTS. . . . . . . . . .  =", c.nodeCount);
  listLabel(a, "NUMBER OF ELEMENT GROUPS . . . . . . . .  =", c.groupCount);
  listLabel(a, "NUMBER OF LOAD CASES . . . . . . . . . .  =", c.loadCaseCount);
  a.input->CheckControl(control);
}

void inclinedCountInput(Analysis& a) {
  ControlData& c = a.control;
  c.inclinedCount = a.input->ReadInclinedCount();
  const std::int64_t n3 = 3 * std::int64_t{c.nodeCount};
  a.layout.inclinedNode = static_cast<std::int32_t>(n3 + 1);
  a.layout.inclinedTangent = static_cast<std::int32_t>(n3 + 1);
  if (c.inclinedCount == 0) return;
  // The inclined arrays must lie in the pools before they are read. Arrays that do not fit
  // would be refused a little later by check 3 or 4 anyway; they are refused here instead. An
  // array that ends on the last word of the pool fits: such a model is read on and refused by
  // check 4 after the load cases, as usual.
  a.pool.CheckReals(3, n3 + c.inclinedCount + c.equationCount + 1);
  a.pool.CheckInts(4, n3 + c.inclinedCount);
  InclinedInput(a);
}

void loadCaseInput(Analysis& a) {
  a.listing << "\n L O A D    C A S E    D A T A \n";
  LoadCaseRecord record;
  for (std::int32_t l = 1; l <= a.control.loadCaseCount; ++l) {
    a.input->ReadLoadCase(record);
    a.listing << '\n';
    listLabel(a, "LOAD CASE NUMBER . . . . . . . .  =", record.number);
    listLabel(a, "NUMBER OF CONCENTRATED LOADS . .  =", record.loadCount);
    a.input->CheckLoadCase(record);
    a.loadCaseNumbers.push_back(record.number);
    LoadInput(a, record.loadCount);
  }
  // Without load cases the inclined nodes are still checked before the matrix is built.
  if (a.control.loadCaseCount == 0) ApplyInclinedLoads(a, nullptr);
}

// Reads the analysis file: the title and control record, the nodes and their equation numbers,
// the inclined rollers, the load cases into the load scratch file and the element groups into
// the element scratch file, with the listing's echo and the mesh file as they go; the pool's
// capacity checks come where each array is laid out.
void inputPhases(Analysis& a) {
  // Each phase shows as it starts: a large model takes its time.
  a.console << "\n\n READING INPUT\n" << std::flush;
  if (a.options.reactions) a.reactions.emplace();
  controlInput(a);
  ControlData& c = a.control;
  const std::int64_t n3 = 3 * std::int64_t{c.nodeCount};
  a.pool.CheckInts(1, n3 + 1);
  a.pool.CheckReals(2, n3 + 1);
  NodeInput(a);
  inclinedCountInput(a);

  const std::int64_t i = c.inclinedCount, e = c.equationCount;
  a.layout.loadVector = static_cast<std::int32_t>(n3 + i + 1);
  a.pool.CheckReals(3, n3 + i + e + 1);
  loadCaseInput(a);

  a.layout.diagonalAddress = static_cast<std::int32_t>(n3 + i + 1);
  a.layout.columnHeight = static_cast<std::int32_t>(n3 + i + e + 2);
  a.pool.CheckInts(4, n3 + i + 2 * e + 2);
  a.layout.intGroupArea = static_cast<std::int32_t>(n3 + i + 2 * e + 2);
  a.layout.realGroupArea = a.layout.loadVector;
  ElementGroupInput(a);
  a.anaFile.close();
  a.mesh.Close();
}

void stiffnessSection(Analysis& a) {
  ControlData& c = a.control;
  if (c.equationCount == 0) {
    throw ErrorToBoth({" ERROR - NO FREE DEGREE OF FREEDOM: THE MODEL HAS NO EQUATIONS"});
  }
  SkylineFigures(a);
  a.listing << "\n S T I F F N E S S    M A T R I X    D A T A  \n";
  listLabel(a, "NUMBER OF EQUATIONS. . . . . . . . . . .  =", c.equationCount);
  listLabel(a, "NUMBER OF STIFFNESS MATRIX TERMS . . . .  =", c.matrixTermCount);
  listLabel(a, "MAXIMUM HALF BANDWIDTH . . . . . . . . .  =", c.maxHalfBandwidth);
  listLabel(a, "AVERAGE HALF BANDWIDTH . . . . . . . . .  =", c.matrixTermCount / c.equationCount);
}

// Solves: the stiffness matrix section of the listing, the assembly and factorisation by the
// solver the run takes, then for each load case its load vector solved for the displacements,
// listed with the reactions (when asked for) and the element results.
void solutionPhases(Analysis& a) {
  ControlData& c = a.control;
  stiffnessSection(a);
  const std::unique_ptr<EquationSolver> solver = FactoriseStiffness(a);

  a.console << "\n\n CALCULATING DISPLACEMENTS\n" << std::flush;
  PoolArray<double> v = a.pool.Reals(a.layout.loadVector, c.equationCount);
  for (std::int32_t l = 1; l <= c.loadCaseCount; ++l) {
    const ScratchFile::Counts counts = a.loads.Read(nullptr, 0, v.data(), v.size());
    if (counts.reals != v.size()) {
      throw InputFailure(" ERROR - SCRATCH FILE " + a.lodName.string() +
                         ": A LOAD VECTOR OF THE WRONG LENGTH");
    }
    const auto solutionStart = std::chrono::steady_clock::now();
    solver->Solve(v);
    a.times.solutionSeconds += secondsSince(solutionStart);
    const auto outputStart = std::chrono::steady_clock::now();
    a.listing << "\n L O A D    C A S E" << Integer(l, 5) << '\n';
    DisplacementOutput(a, v);
    ReactionOutput(a, v, l);
    a.console << "\n\n CALCULATING STRESSES\n" << std::flush;
    ElementResults(a, v);
    a.times.outputSeconds += secondsSince(outputStart);
  }
  a.elements.Close();
  a.loads.Close();
}

}  // namespace

namespace {

// The pool the run's options ask for.
void setUpPool(Analysis& a) {
  if (a.options.pool == RunOptions::Pool::kFixed) a.pool.SetFixedSize(a.options.poolReals);
  if (a.options.pool == RunOptions::Pool::kAuto) a.pool.SetGrowing();
}

// The phases from the opened files to the end of the last load case. With a pool option,
// integer fields widen rather than turn into asterisks.
void runPhases(Analysis& a) {
  std::optional<WidenIntegerFields> widen;
  if (a.options.pool != RunOptions::Pool::kStandard) widen.emplace();
  try {
    const auto inputStart = std::chrono::steady_clock::now();
    inputPhases(a);
    a.times.inputSeconds = secondsSince(inputStart);
  } catch (const AnalysisFileRefusal& refusal) {
    // A value out of its range names its record; a numbered error is its own line.
    if (refusal.errorNumber() == 0) {
      throw RangeError(refusal.file(), refusal.record(), refusal.line(), refusal.problem());
    }
    throw ErrorToBoth({" " + refusal.problem()});
  } catch (const RecordError& error) {
    throw InputFailure(" INPUT ERROR - FILE " + error.file() + ", LINE " +
                       std::to_string(error.line()) + ", " + error.record() + ": " +
                       error.problem());
  }
  solutionPhases(a);
  a.listing.Flush();
  a.nodalValues.Flush();
  // Where to look next, as the files were named.
  a.console << "\n\n RESULTS IN " << a.lstName.string() << ", " << a.mshName.string() << " AND "
            << a.nvlName.string() << '\n';
}

}  // namespace

std::vector<std::string> PlaceResultFiles(Analysis& a) {
  TextFile* const files[] = {&a.listing, &a.mesh, &a.nodalValues};
  std::vector<std::string> failures;
  for (TextFile* file : files) {
    if (!file->Temporary().empty() && !file->Finish()) {
      failures.push_back(" ERROR - CANNOT WRITE FILE " + file->Target().string());
    }
  }
  const bool complete = a.resultFilesCreated && failures.empty();
  a.resultFilesCreated = false;  // placed (or given up) once
  if (!complete) {
    for (TextFile* file : files) {
      if (!file->Temporary().empty()) a.files.Remove(file->Temporary());
    }
    if (!failures.empty()) {
      failures.push_back(" " + a.lstName.string() + ", " + a.mshName.string() + " AND " +
                         a.nvlName.string() + " ARE LEFT AS THEY WERE");
    }
    return failures;
  }
  // Every old file goes before the first new one comes, so that a run stopped in between
  // never leaves an earlier run's results beside this run's.
  const auto failed = MoveIntoPlace(a.files, {a.lstName, a.mshName, a.nvlName},
                                    {{a.listing.Temporary(), a.lstName},
                                     {a.mesh.Temporary(), a.mshName},
                                     {a.nodalValues.Temporary(), a.nvlName}});
  if (failed) failures.push_back(" ERROR - CANNOT WRITE FILE " + failed->file.string());
  return failures;
}

namespace {

// The end of a run that went through: its files in place, or the failure to put them there.
void finishRun(Analysis& a) {
  const std::vector<std::string> failures = PlaceResultFiles(a);
  if (failures.empty()) return;
  ErrorStop stop;
  stop.console = failures;
  stop.status = kInputFailureStatus;
  throw stop;
}

}  // namespace

void Analyse(Analysis& a, std::istream& consoleIn, const std::filesystem::path& folder) {
  setUpPool(a);
  writeBanner(a.console);
  a.console << " ENTER MODEL FILE NAME - " << std::flush;
  std::string typed;
  std::getline(consoleIn, typed);
  a.modelName = UsedModelName(typed);
  openFiles(a, folder, [&](const char* extension) { return ModelFileName(typed, extension); });
  runPhases(a);
  finishRun(a);
}

void AnalyseModel(Analysis& a, const std::string& modelName, const std::filesystem::path& folder) {
  setUpPool(a);
  writeBanner(a.console);
  a.modelName = modelName;
  openFiles(a, folder,
            [&](const char* extension) { return ArgumentFileName(modelName, extension); });
  runPhases(a);
  finishRun(a);
}

std::string ShellWord(const std::string& word) {
  bool plain = !word.empty();
  for (char c : word) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '/' || c == '_' || c == '-' || c == '+';
    if (!safe) plain = false;
  }
  if (plain) return word;
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int ReportErrorStop(Analysis& a, const ErrorStop& stop) {
  if (a.listing.IsOpen()) {
    for (const std::string& line : stop.listing) a.listing << line << '\n';
  }
  // The run's files as the stop leaves them, in place of the earlier run's.
  const std::vector<std::string> failures = PlaceResultFiles(a);
  for (const std::string& line : stop.console) a.console << line << '\n';
  for (const std::string& line : failures) {
    if (std::find(stop.console.begin(), stop.console.end(), line) == stop.console.end()) {
      a.console << line << '\n';
    }
  }
  // Only the console learns how to lift the pool's limit; the listing stays as it was.
  if (stop.poolLimit && !a.pool.Grows()) {
    a.console << " (kova --pool auto " << ShellWord(a.modelName) << " lifts this limit)\n";
  }
  a.console << kStopLine << '\n' << std::flush;
  if (failures.empty() || stop.status == kInternalFaultStatus) return stop.status;
  return kInputFailureStatus;
}

int ReportInternalError(Analysis& a, const std::exception& error) {
  ErrorStop stop = InputFailure(std::string(" ERROR - THE ANALYSIS FAILED: ") + error.what());
  stop.status = kInternalFaultStatus;
  return ReportErrorStop(a, stop);
}

int RunKova(std::istream& consoleIn, std::ostream& consoleOut, const std::filesystem::path& folder,
            const std::optional<std::string>& modelName, const RunOptions& options,
            FileOperations& files) {
  Analysis analysis(consoleOut, files);
  analysis.options = options;
  try {
    if (modelName) {
      AnalyseModel(analysis, *modelName, folder);
    } else {
      Analyse(analysis, consoleIn, folder);
    }
  } catch (const ErrorStop& stop) {
    return ReportErrorStop(analysis, stop);
  } catch (const std::bad_alloc&) {
    return ReportErrorStop(analysis, ErrorToBoth({kOutOfMemoryText}));
  } catch (const std::exception& error) {
    return ReportInternalError(analysis, error);
  }
  return 0;
}

}  // namespace kova
