// The analysis driver: the console dialog, the six files and the phases in their fixed order.
#include "analysis/program/driver.h"

#include <algorithm>
#include <chrono>
#include <istream>
#include <new>
#include <optional>
#include <ostream>

#include "analysis/elements/dropped_rotations.h"
#include "analysis/elements/element_family.h"
#include "analysis/elements/frame_loads.h"
#include "analysis/reading/frame_input.h"
#include "analysis/solvers/equation_solver.h"
#include "analysis/run/file_table.h"
#include "analysis/reading/loads.h"
#include "analysis/reading/nodes.h"
#include "analysis/results/reactions.h"
#include "analysis/results/displacement_output.h"
#include "analysis/results/force_file.h"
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

// The console's prompt line ends before anything else is written after it.
void endPromptLine(Analysis& a) {
  if (a.promptOpen) a.console << '\n';
  a.promptOpen = false;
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
  a.frcName = name("FRC");

  // One run of a model at a time: the files below are this run's alone until it has put them
  // in place, and the temporaries another run left are only removed once it has ended.
  const bool locked = a.lock.Take(LockName(a.lstName), [&] {
    endPromptLine(a);
    a.console << " WAITING FOR ANOTHER RUN OF " << a.anaName.string() << " TO END\n" << std::flush;
  });
  if (locked) {
    // What a run stopped before its end left behind.
    for (const auto* target : {&a.lstName, &a.mshName, &a.nvlName, &a.frcName}) {
      a.files.Remove(TemporaryName(*target));
    }
  }
  // Nothing is created for an analysis file that cannot be opened.
  a.anaFile.open(a.anaName);
  if (!a.anaFile) throw InputFailure(" INPUT ERROR - CANNOT OPEN FILE " + a.anaName.string());
  if (!locked) throw InputFailure(" ERROR - CANNOT CREATE FILE " + LockName(a.lstName).string());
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
  a.promptOpen = false;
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
  FrameSectionInput(a);
  DropRotations(a);
  a.anaFile.close();
  a.mesh.Close();
}

// Whether the sections load a model whose every degree of freedom is fixed: its results are
// then the members' fixed-end forces and the settlements' effects, with nothing to solve.
bool heldEverywhereAndLoaded(const Analysis& a) {
  if (a.control.equationCount != 0 || !a.frames) return false;
  for (const SectionLoads& loads : a.frames->cases) {
    if (!loads.Empty()) return true;
  }
  return false;
}

void stiffnessSection(Analysis& a) {
  ControlData& c = a.control;
  if (c.equationCount == 0 && !heldEverywhereAndLoaded(a)) {
    throw ErrorToBoth({" ERROR - NO FREE DEGREE OF FREEDOM: THE MODEL HAS NO EQUATIONS"});
  }
  if (c.equationCount > 0) SkylineFigures(a);
  a.listing << "\n S T I F F N E S S    M A T R I X    D A T A  \n";
  listLabel(a, "NUMBER OF EQUATIONS. . . . . . . . . . .  =", c.equationCount);
  listLabel(a, "NUMBER OF STIFFNESS MATRIX TERMS . . . .  =", c.matrixTermCount);
  listLabel(a, "MAXIMUM HALF BANDWIDTH . . . . . . . . .  =", c.maxHalfBandwidth);
  listLabel(a, "AVERAGE HALF BANDWIDTH . . . . . . . . .  =",
            c.equationCount > 0 ? c.matrixTermCount / c.equationCount : 0);
}

// The reactions' loads of load case `l` (1-based) or of a combination of the cases.
ReactionLoads caseReactionLoads(const Analysis& a, std::int32_t l) {
  ReactionLoads loads;
  if (a.reactions) loads.records = a.reactions->loadCases.at(static_cast<std::size_t>(l - 1));
  return loads;
}

// The results of one load case or combination for the displacements `v`: the displacements,
// the reactions (when asked for) and the element results.
void writeResults(Analysis& a, PoolArray<double>& v, ReactionLoads& loads,
                  const SectionLoads* set, const std::vector<double>* sectionNodal,
                  const ResultSet& resultSet, Envelope* envelope) {
  a.reportedLoads = set;
  loads.set = set;
  loads.sectionNodal = sectionNodal;
  DisplacementOutput(a, v);
  ReactionOutput(a, v, loads);
  a.console << "\n\n CALCULATING STRESSES\n" << std::flush;
  ElementResults(a, v);
  if (a.forces.IsOpen()) {
    WriteForceSet(a, a.forces, resultSet, v, set, envelope);
  } else if (envelope != nullptr) {
    envelope->AddDisplacements(a, resultSet, v, set);
  }
  a.reportedLoads = nullptr;
}

// The combinations behind the load cases: each the sum of its cases' displacements times their
// factors, its results listed as a load case's (the nodal values file keeps the last case).
void combinationResults(Analysis& a, const std::vector<std::vector<double>>& caseDisplacements,
                        PoolArray<double>& v, Envelope& envelope) {
  const FrameModel& f = *a.frames;
  a.nodalValues.Mute(true);
  for (std::size_t c = 0; c < f.combinations.size(); ++c) {
    const CombinationRecord& record = f.sections.combinations[c];
    for (std::int32_t e = 1; e <= v.size(); ++e) v(e) = 0;
    ReactionLoads loads;
    for (const auto& [index, factor] : f.combinationTerms[c]) {
      const std::vector<double>& u = caseDisplacements[index];
      for (std::int32_t e = 1; e <= v.size(); ++e) {
        v(e) = v(e) + factor * u[static_cast<std::size_t>(e - 1)];
      }
      if (a.reactions) {
        for (ReactionData::Load l : a.reactions->loadCases[index]) {
          l.magnitude *= factor;
          loads.records.push_back(l);
        }
      }
    }
    const std::vector<double> nodal = SectionNodalLoads(a, f.combinations[c]);
    a.listing << "\n L O A D    C O M B I N A T I O N" << Integer(record.number, 5) << '\n';
    writeResults(a, v, loads, &f.combinations[c], &nodal, {2, record.number}, &envelope);
  }
  a.nodalValues.Mute(false);
  envelope.Write(a);
}

// Solves: the stiffness matrix section of the listing, the assembly and factorisation by the
// solver the run takes, then for each load case its load vector solved for the displacements,
// listed with the reactions (when asked for) and the element results.
void solutionPhases(Analysis& a) {
  ControlData& c = a.control;
  stiffnessSection(a);
  std::unique_ptr<EquationSolver> solver;
  if (c.equationCount > 0) solver = FactoriseStiffness(a);

  a.console << "\n\n CALCULATING DISPLACEMENTS\n" << std::flush;
  PoolArray<double> v = a.pool.Reals(a.layout.loadVector, c.equationCount);
  // A combination sums the displacements of its cases, kept as they are solved; the envelope
  // takes the extremes of every case and combination.
  std::vector<std::vector<double>> caseDisplacements;
  const bool combined = a.frames && !a.frames->sections.combinations.empty();
  Envelope envelope;
  if (HasMembers(a)) {
    createResultFile(a, a.forces, a.frcName);
    const std::size_t sets =
        a.loadCaseNumbers.size() + (a.frames ? a.frames->combinations.size() : 0);
    WriteForceHeader(a, a.forces, static_cast<std::int32_t>(sets));
  }
  for (std::int32_t l = 1; l <= c.loadCaseCount; ++l) {
    // A model held everywhere has no load vectors to read.
    const ScratchFile::Counts counts =
        c.equationCount > 0 ? a.loads.Read(nullptr, 0, v.data(), v.size()) : ScratchFile::Counts{};
    if (counts.reals != v.size()) {
      throw InputFailure(" ERROR - SCRATCH FILE " + a.lodName.string() +
                         ": A LOAD VECTOR OF THE WRONG LENGTH");
    }
    const SectionLoads* set = a.frames ? &a.frames->cases[static_cast<std::size_t>(l - 1)] : nullptr;
    std::vector<double> nodal;
    if (set != nullptr) {
      nodal = SectionNodalLoads(a, *set);
      AddSectionLoads(a, *set, nodal, v);
    }
    const auto solutionStart = std::chrono::steady_clock::now();
    if (solver) solver->Solve(v);
    a.times.solutionSeconds += secondsSince(solutionStart);
    const auto outputStart = std::chrono::steady_clock::now();
    a.listing << "\n L O A D    C A S E" << Integer(l, 5) << '\n';
    ReactionLoads loads = caseReactionLoads(a, l);
    writeResults(a, v, loads, set, set != nullptr ? &nodal : nullptr,
                 {1, a.loadCaseNumbers[static_cast<std::size_t>(l - 1)]},
                 combined ? &envelope : nullptr);
    if (combined) caseDisplacements.emplace_back(v.data(), v.data() + v.size());
    a.times.outputSeconds += secondsSince(outputStart);
  }
  if (combined) combinationResults(a, caseDisplacements, v, envelope);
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
  if (a.forces.IsOpen()) a.forces.Flush();
}

}  // namespace

std::vector<std::string> PlaceResultFiles(Analysis& a, RunEnd end) {
  if (end == RunEnd::kStopped) {
    for (ScratchFile* file : {&a.elements, &a.loads}) {
      file->Close();
      if (!file->Path().empty()) a.files.Remove(file->Path());
    }
  }
  if (a.resultFilesPlaced) return {};
  a.resultFilesPlaced = true;
  TextFile* const files[] = {&a.listing, &a.mesh, &a.nodalValues, &a.forces};
  std::vector<std::string> failures;
  for (TextFile* file : files) {
    if (!file->Temporary().empty() && !file->Finish()) {
      failures.push_back(" ERROR - CANNOT WRITE FILE " + file->Target().string());
    }
  }
  if (!a.resultFilesCreated || !failures.empty()) {
    for (TextFile* file : files) {
      if (!file->Temporary().empty()) a.files.Remove(file->Temporary());
    }
    if (!failures.empty()) {
      failures.push_back(" " + a.lstName.string() + ", " + a.mshName.string() + " AND " +
                         a.nvlName.string() + " ARE LEFT AS THEY WERE");
    }
    return failures;
  }
  // A stopped run has no results: its listing alone takes the place of the earlier files.
  std::vector<FileMove> moves = {{a.listing.Temporary(), a.lstName}};
  for (TextFile* file : {&a.mesh, &a.nodalValues, &a.forces}) {
    if (file->Temporary().empty()) continue;  // a model without bars or beams has no forces
    if (end == RunEnd::kNormal) {
      moves.push_back({file->Temporary(), file->Target()});
    } else {
      a.files.Remove(file->Temporary());
    }
  }
  // Every old file goes before the first new one comes, so that a run stopped in between
  // never leaves an earlier run's results beside this run's.
  const auto failed =
      MoveIntoPlace(a.files, {a.lstName, a.mshName, a.nvlName, a.frcName}, moves);
  if (failed) failures.push_back(" ERROR - CANNOT WRITE FILE " + failed->file.string());
  return failures;
}

namespace {

// The end of a run that went through: its files in place, or the failure to put them there.
void finishRun(Analysis& a) {
  const std::vector<std::string> failures = PlaceResultFiles(a, RunEnd::kNormal);
  if (failures.empty()) {
    // Where to look next, as the files were named; said only of files that are in place.
    a.console << "\n\n RESULTS IN " << a.lstName.string() << ", " << a.mshName.string() << " AND "
              << a.nvlName.string() << '\n';
    return;
  }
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
  a.promptOpen = true;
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
  // The run's listing in place of the earlier run's files, and none of its other files.
  const std::vector<std::string> failures = PlaceResultFiles(a, RunEnd::kStopped);
  endPromptLine(a);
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
