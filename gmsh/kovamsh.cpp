// kovamsh's command line and run: Gmsh reads (and meshes) the file in a child process, so that a
// crash inside Gmsh still ends kovamsh with a message, and the model is converted and written
// there too; the parent only waits and reports how the child ended.
#include "gmsh/kovamsh.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <new>

#include "common/command_line.h"
#include "common/element_types.h"
#include "common/file_names.h"
#include "gmsh/gmsh_reader.h"
#include "gmsh/group_rules.h"
#include "gmsh/mesh_model.h"
#include "gmsh/model_files.h"

namespace kova::mesh {
namespace {

constexpr int kInputStatus = 2;
constexpr int kFaultStatus = 3;

const char* const kUsage =
    "usage: kovamsh FILE [--type plane-stress|plane-strain|axisymmetric|truss|beam] [--renumber]\n";

const char* const kHelp =
    "Makes the Gmsh mesh FILE.msh (formats 2.2 and 4.1, text or binary), or the geometry FILE.geo\n"
    "meshed in 2-D by Gmsh, into the KOVA analysis file NAME.ANA beside it (NAME being FILE's\n"
    "name without extension, in upper case). The physical groups name the supports, loads and\n"
    "materials. Where KOVA's node numbers are not Gmsh's node tags, NAME.MAP lists both.\n"
    "  FILE        a .geo or .msh file\n"
    "  --type T    the element type: plane-stress (the default for a mesh with surfaces),\n"
    "              plane-strain, axisymmetric, truss (the default for a mesh of lines) or beam\n"
    "  --renumber  number the nodes by reverse Cuthill-McKee, for a small skyline\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n"
    "The physical group names:\n";

struct TypeName {
  const char* option;
  ElementType type;
};
constexpr TypeName kTypes[] = {{"plane-stress", ElementType::kPlaneStress},
                               {"plane-strain", ElementType::kPlaneStrain},
                               {"axisymmetric", ElementType::kAxisymmetric},
                               {"truss", ElementType::kTruss},
                               {"beam", ElementType::kBeam}};

bool readType(const std::string& name, KovamshCommand& command) {
  for (const TypeName& t : kTypes) {
    if (name == t.option) {
      command.elementType = t.type;
      return true;
    }
  }
  command.action = KovamshCommand::Action::kUsageError;
  command.problem =
      "--type takes plane-stress, plane-strain, axisymmetric, truss or beam, not \"" + name + "\"";
  return false;
}

bool hasExtension(const std::filesystem::path& file, const char* extension) {
  std::string e = file.extension().string();
  for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return e == extension;
}

// The steps of the child, as one byte each through a pipe: Gmsh's own steps, then converting
// and writing.
constexpr char kConverting = 'C';
constexpr char kWriting = 'W';

void tellStep(int fd, char step) {
  if (fd >= 0) {
    [[maybe_unused]] const ssize_t written = write(fd, &step, 1);
  }
}

struct Run {
  std::filesystem::path file, ana, map;
  std::string shown;  // FILE as the user wrote it
  KovamshCommand command;
};

int convert(const Run& run, std::ostream& out, std::ostream& errors, int stepFd) {
  const std::string prefix = "kovamsh: " + run.shown + ": ";
  const std::string notWritten = "kovamsh: " + run.ana.filename().string() + " not written\n";
  const bool geometry = hasExtension(run.file, ".geo");
  GmshRead read;
  try {
    read = ReadWithGmsh(run.file, geometry,
                        [&](GmshStep step) { tellStep(stepFd, static_cast<char>(step)); });
  } catch (const GmshError& e) {
    errors << prefix << "Gmsh cannot " << (geometry ? "read or mesh" : "read")
           << " it: " << e.what() << "\n"
           << notWritten;
    return kInputStatus;
  }
  for (const std::string& note : read.notes) out << prefix << note << "\n";

  tellStep(stepFd, kConverting);
  KovaModel model;
  try {
    ConvertOptions options;
    options.elementType = run.command.elementType;
    options.renumber = run.command.renumber;
    model = ConvertMesh(read.mesh, options);
  } catch (const ConversionError& e) {
    errors << prefix << e.what() << (std::string(e.what()).ends_with("\n") ? "" : "\n")
           << notWritten;
    return kInputStatus;
  }
  read.mesh = MeshData{};  // the model holds what is needed; free the rest before writing

  tellStep(stepFd, kWriting);
  const WrittenFiles files =
      WriteModelFiles(model, "TITLE: " + run.file.filename().string(), run.ana, run.map);
  if (!files.error.empty()) {
    errors << "kovamsh: " << files.error << "\n" << notWritten;
    return kInputStatus;
  }
  const auto plural = [](std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  std::int64_t inclined = 0;
  for (std::size_t i = 0; i < model.x.size(); ++i) inclined += model.onRoller(i);
  out << "kovamsh: wrote " << run.ana.string() << ": " << plural(model.nodeCount(), "node", "nodes")
      << ", "
      << plural(model.elementCount(), (ElementTypeName(model.elementType) + " element").c_str(),
                (ElementTypeName(model.elementType) + " elements").c_str())
      << ", "
      << plural(static_cast<std::int64_t>(model.materials.size()), "material set", "material sets")
      << ", " << plural(inclined, "node", "nodes") << " on rollers, "
      << plural(model.pressureSides, "side", "sides") << " under pressure\n";
  if (model.turnedElements > 0) {
    out << "kovamsh: " << plural(model.turnedElements, "element", "elements")
        << " ran clockwise and " << (model.turnedElements == 1 ? "was" : "were")
        << " turned round\n";
  }
  if (files.mapWritten) {
    out << "kovamsh: wrote " << run.map.string()
        << ": the Gmsh node tag of every KOVA node number\n";
  }
  if (files.mapRemoved) {
    out << "kovamsh: removed the older " << run.map.filename().string()
        << ": the node numbers are Gmsh's node tags\n";
  }
  return 0;
}

// How the child ended, told as kovamsh's own end.
int reportSignal(const Run& run, int signal, char step, std::ostream& errors) {
  std::error_code ignored;
  std::filesystem::remove(TemporaryName(run.ana), ignored);
  std::filesystem::remove(TemporaryName(run.map), ignored);
  const char* name = strsignal(signal);
  const std::string how = "(signal " + std::to_string(signal) + ", " + (name ? name : "?") + ")";
  const std::string notWritten = "kovamsh: " + run.ana.filename().string() + " not written\n";
  switch (step) {
    case static_cast<char>(GmshStep::kReading):
    case static_cast<char>(GmshStep::kMeshing):
    case static_cast<char>(GmshStep::kTaking): {
      const char* doing = step == static_cast<char>(GmshStep::kReading) ? "reading"
                          : step == static_cast<char>(GmshStep::kMeshing)
                              ? "meshing"
                              : "handing over the mesh of";
      errors << "kovamsh: Gmsh crashed while " << doing << " " << run.shown << " " << how << "\n";
      if (step == static_cast<char>(GmshStep::kMeshing)) {
        errors << "kovamsh: Gmsh " << GmshVersion() << " crashes with the algorithm"
               << " Frontal-Delaunay for Quads (8), also when one surface asks for it"
               << " (MeshAlgorithm Surface{...} = 8); Frontal-Delaunay (6) with"
               << " Mesh.RecombineAll = 1 gives quadrilaterals without crashing\n";
      }
      errors << notWritten;
      return kInputStatus;
    }
    default:
      errors << "kovamsh: internal fault while " << (step == kWriting ? "writing" : "converting")
             << " " << run.shown << " " << how << "\n"
             << notWritten;
      return kFaultStatus;
  }
}

int runSupervised(const Run& run, std::ostream& out, std::ostream& errors) {
  out.flush();
  errors.flush();
  int fds[2];
  if (pipe(fds) != 0) return convert(run, out, errors, -1);
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return convert(run, out, errors, -1);
  }
  if (child == 0) {
    close(fds[0]);
    int status = kFaultStatus;
    try {
      status = convert(run, out, errors, fds[1]);
    } catch (const std::bad_alloc&) {
      errors << "kovamsh: " << run.shown << ": not enough memory for this mesh\n"
             << "kovamsh: " << run.ana.filename().string() << " not written\n";
      status = kInputStatus;
    } catch (const std::exception& e) {
      errors << "kovamsh: internal fault: " << e.what() << "\n";
    }
    out.flush();
    errors.flush();
    _exit(status);
  }
  close(fds[1]);
  int wait = 0;
  while (waitpid(child, &wait, 0) < 0 && errno == EINTR) {
  }
  char step = 0, byte = 0;
  while (read(fds[0], &byte, 1) == 1) step = byte;
  close(fds[0]);
  if (WIFEXITED(wait)) return WEXITSTATUS(wait);
  if (WIFSIGNALED(wait)) return reportSignal(run, WTERMSIG(wait), step, errors);
  return kFaultStatus;
}

}  // namespace

KovamshCommand ParseKovamshCommand(const std::vector<std::string>& arguments) {
  KovamshCommand command;
  bool haveFile = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--help" || a == "-h") {
      command.action = KovamshCommand::Action::kHelp;
      return command;
    }
    if (a == "--version") {
      command.action = KovamshCommand::Action::kVersion;
      return command;
    }
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--renumber") {
      command.renumber = true;
    } else if (a == "--type") {
      if (i + 1 == arguments.size()) {
        command.action = KovamshCommand::Action::kUsageError;
        command.problem = "--type needs a type";
        return command;
      }
      if (!readType(arguments[++i], command)) return command;
    } else if (a.rfind("--type=", 0) == 0) {
      if (!readType(a.substr(7), command)) return command;
    } else if (!a.empty() && a[0] == '-') {
      command.action = KovamshCommand::Action::kUsageError;
      command.problem = "unknown option " + a;
      return command;
    } else if (haveFile || a.empty()) {
      command.action = KovamshCommand::Action::kUsageError;
      command.problem = a.empty() ? "an empty file name" : "one FILE only";
      return command;
    } else {
      command.file = a;
      haveFile = true;
    }
  }
  if (!haveFile) {
    command.action = KovamshCommand::Action::kUsageError;
    command.problem = "no FILE";
  }
  return command;
}

int RunKovamsh(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
  const KovamshCommand command = ParseKovamshCommand(arguments);
  switch (command.action) {
    case KovamshCommand::Action::kHelp:
      out << kUsage << kHelp << kGroupRulesText;
      return 0;
    case KovamshCommand::Action::kVersion:
      out << "kovamsh " << kKovamshVersion << " (Gmsh " << GmshVersion() << ")\n";
      return 0;
    case KovamshCommand::Action::kUsageError:
      errors << "kovamsh: " << command.problem << "\n"
             << kUsage << "Try kovamsh --help for more.\n";
      return kUsageStatus;
    case KovamshCommand::Action::kRun:
      break;
  }
  Run run;
  run.command = command;
  run.shown = command.file.string();
  run.file = FindExistingFile(command.file);
  std::error_code error;
  const auto status = std::filesystem::status(run.file, error);
  if (error || !std::filesystem::exists(status)) {
    errors << "kovamsh: cannot open " << run.shown << ": no such file\n";
    return kInputStatus;
  }
  if (std::filesystem::is_directory(status)) {
    errors << "kovamsh: " << run.shown << " is a folder, not a mesh or geometry file\n";
    return kInputStatus;
  }
  if (!hasExtension(run.file, ".geo") && !hasExtension(run.file, ".msh")) {
    errors << "kovamsh: " << run.shown
           << ": kovamsh reads Gmsh geometries (.geo) and meshes (.msh)\n";
    return kInputStatus;
  }
  if (!std::ifstream(run.file)) {
    errors << "kovamsh: cannot open " << run.shown << ": it cannot be read\n";
    return kInputStatus;
  }
  const std::filesystem::path folder = run.file.parent_path();
  const std::string stem = run.file.stem().string();
  run.ana = UpperCaseFileName(folder / (stem + ".ANA"));
  run.map = UpperCaseFileName(folder / (stem + ".MAP"));
  return runSupervised(run, out, errors);
}

}  // namespace kova::mesh
