// kovavtk: the results of an analysis (NAME.MSH and NAME.NVL) as NAME.vtu for ParaView.
#include "vtk/kovavtk.h"

#include <fstream>
#include <istream>
#include <ostream>

#include "common/command_line.h"
#include "common/file_names.h"
#include "common/file_operations.h"
#include "results/result_files.h"
#include "results/result_messages.h"
#include "results/result_model.h"
#include "vtk/vtu_writer.h"

namespace kova {
namespace {

const char* const kBinaryOption = "--binary";

int fail(std::ostream& errors, const std::string& text) {
  errors << text << '\n';
  return kKovavtkFailure;
}

// A refusal of the result files: NAME.vtu of earlier results would show in ParaView a result
// that no longer exists, so it goes too.
int refuse(std::ostream& errors, const std::string& text, const std::filesystem::path& vtuPath) {
  fail(errors, text);
  std::error_code error;
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(vtuPath, error)) &&
      std::filesystem::remove(vtuPath, error)) {
    errors << "KOVAVTK: " << vtuPath.string() << " of earlier results removed\n";
  }
  return kKovavtkFailure;
}

}  // namespace

std::filesystem::path VtuFileName(const std::string& modelName) {
  std::filesystem::path path = UpperCaseFileName(modelName);
  path += ".vtu";
  return path;
}

int ConvertResults(const std::string& givenName, std::ostream& out, std::ostream& errors,
                   bool binary, FileOperations& files) {
  const std::string modelName = ResultModelName(givenName);
  const std::filesystem::path vtuPath = VtuFileName(modelName);
  // The model's lock, as kova takes it: the result files are never read while kova puts new
  // ones in place, and two runs on one name never share NAME.vtu's temporary. Without it (a
  // folder that takes no new file) the run goes on, and the write says what fails.
  FileLock lock;
  lock.Take(LockName(vtuPath), [&] {
    out << "KOVAVTK: waiting for another run on " << modelName << " to end\n" << std::flush;
  });
  std::ifstream mesh, values;
  std::filesystem::path meshPath, valuesPath;
  std::string problem =
      OpenResultFile(MeshFileName(modelName), mesh, meshPath, MissingMeshFileText);
  if (!problem.empty()) {
    // The results asked for before kova has made them, as kovaop says it.
    const std::string hint = RunKovaFirstText(modelName);
    if (!hint.empty() && !IsFolder(meshPath)) errors << hint << '\n';
    return refuse(errors, problem, vtuPath);
  }
  problem = OpenResultFile(NodalValuesFileName(modelName), values, valuesPath,
                           MissingNodalValuesFileText);
  if (!problem.empty()) return refuse(errors, problem, vtuPath);

  ResultModel model;
  try {
    // Both files are read by blocks and parsed there.
    constexpr std::size_t kBlock = 1 << 20;
    ResultFileReader meshReader(mesh, meshPath.string(), kBlock);
    ResultFileReader valuesReader(values, valuesPath.string(), kBlock);
    out << "KOVAVTK: Reading input files\n";
    model = LoadResultModel(meshReader, valuesReader);
  } catch (const ResultFileError& error) {
    return refuse(errors, UnusableResultsText(error.what(), "KOVAVTK", "nothing written"), vtuPath);
  }

  const VtuEncoding encoding =
      binary || model.nodeCount > kTextNodeLimit ? VtuEncoding::kAppended : VtuEncoding::kText;
  // Written whole under a temporary name, then renamed into place: a run that is killed or
  // finds the disk full leaves the earlier NAME.vtu as it was, never a part of a grid.
  const std::filesystem::path temporary = TemporaryName(vtuPath);
  files.Remove(temporary);  // what a run that was killed left
  std::ofstream vtu;
  bool written = files.Create(vtu, temporary);
  if (written) WriteVtu(model, encoding, vtu);
  vtu.close();
  written = written && !vtu.fail();
  if (!written || MoveIntoPlace(files, {}, {{temporary, vtuPath}})) {
    if (!written) files.Remove(temporary);
    return fail(errors, " cannot write " + vtuPath.string());
  }
  out << "KOVAVTK: " << vtuPath.string() << " written, " << model.nodeCount << " points, "
      << model.ElementCount() << " cells"
      << (encoding == VtuEncoding::kAppended ? ", binary data" : "") << "\n";
  return 0;
}

int RunKovavtk(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
               std::ostream& errors) {
  const ProgramUsage program{
      "kovavtk",
      kKovavtkVersion,
      "Writes NAME.vtu for ParaView from NAME.MSH and NAME.NVL; without NAME it asks for the"
      " name.",
      "the model name, a folder allowed, .MSH or .NVL too (plate, models/plate.msh)",
      "",
      {{kBinaryOption, "",
        // The second line starts in the help's second column.
        "the data arrays as binary data appended behind the XML, as for models of\n"
        "             more than " +
            std::to_string(kTextNodeLimit) + " nodes (smaller ones get text)"}}};
  const CommandLine command = ParseCommandLine(arguments, program.options);
  if (command.action == CommandLine::Action::kRun) {
    const bool binary = command.Has(kBinaryOption);
    if (!command.modelName.empty()) return ConvertResults(command.modelName, out, errors, binary);
    out << " ENTER MODEL FILE NAME (NO EXT) - " << std::flush;
    std::string typed;
    std::getline(in, typed);
    return ConvertResults(TrimmedName(typed), out, errors, binary);
  }
  return AnswerCommandLine(command, program, out, errors);
}

}  // namespace kova
