// kovamsh's command line and run: Gmsh reads (and meshes) the file in a child process, in a
// sandbox, so that neither a crash inside Gmsh nor what the file does as a program reaches
// kovamsh or the machine; the child converts the mesh and writes it into files that the parent
// made, and the parent puts them in place once the child has told it that all went well.
#include "gmsh/kovamsh.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "common/command_line.h"
#include "common/file_names.h"
#include "common/printable_bytes.h"
#include "gmsh/child_process.h"
#include "gmsh/conversion_child.h"
#include "gmsh/gmsh_reader.h"
#include "gmsh/group_rules.h"
#include "gmsh/model_files.h"
#include "gmsh/sandbox.h"

namespace kova::mesh {
namespace {

// Turns a command line into one supervised conversion. RunKovamsh parses the arguments, checks
// that the input is a readable regular .geo or .msh file, settles the output names and the memory
// limit, and hands a MeshRun to runSupervised. That makes two temporary files and a home folder,
// runs ConvertInChild in a child process and reads the records it sent back: texts to pass on, the
// step it had reached, and a done record. Only with that record and a status of 0 are the files
// put in place; otherwise reportEnd turns the records and the child's end into a message and an
// exit status.
constexpr int kInputStatus = 2;
// Kept apart from bad input: a crash while Gmsh reads, meshes or hands over gives kInputStatus,
// one while kovamsh converts, writes or starts Gmsh gives this.
constexpr int kFaultStatus = 3;

const char* const kUsage =
    "usage: kovamsh FILE [--type plane-stress|plane-strain|axisymmetric|truss|beam] [--renumber]\n"
    "               [--title TEXT] [--memory MIB]\n";

// Ends with the heading of the group names because RunKovamsh prints kGroupRulesText straight
// after it.
const char* const kHelp =
    "Makes the Gmsh mesh FILE.msh (formats 2.2 and 4.1, text or binary), or the geometry FILE.geo\n"
    "meshed in 2-D by Gmsh, into the KOVA analysis file NAME.ANA beside it (NAME being FILE's\n"
    "name without extension, in upper case). The physical groups name the supports, loads and\n"
    "materials. Where KOVA's node numbers are not Gmsh's node tags, NAME.MAP lists both.\n"
    "A .geo file is a program: Gmsh runs it in a sandbox where it cannot start programs nor\n"
    "write files, and a file that tries (SystemCall, Printf > FILE, Save, Exit) is refused.\n"
    "  FILE          a .geo or .msh file\n"
    "  --type T      the element type: plane-stress (the default for a mesh with surfaces),\n"
    "                plane-strain, axisymmetric, truss (the default for a mesh of lines) or beam\n"
    "  --renumber    number the nodes by reverse Cuthill-McKee, for a small skyline\n"
    "  --title TEXT  the analysis file's title (up to 80 characters; the default is\n"
    "                \"TITLE: \" and FILE's name)\n"
    "  --memory MIB  the memory Gmsh may take, in MiB (the default grows with FILE's size from\n"
    "                4096, up to the machine's memory)\n"
    "  --help        print this help and exit\n"
    "  --version     print the version and exit\n"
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

// Leaves the usage error in command when it returns false, so that ParseKovamshCommand can return
// at once. The match is exact, so "Truss" is refused, and the list in the message has to follow
// kTypes by hand.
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

// Takes decimal digits only, so a sign or a unit ("4G") is refused. Zero is refused too, since a
// memoryMib of 0 stands for no size given.
bool readMemory(const std::string& value, KovamshCommand& command) {
  std::uint64_t mib = 0;
  // Nine digits at most keep the later shift to bytes in range: 999999999 MiB is about 1.05E15
  // bytes, far below 2^64.
  bool digits = !value.empty() && value.size() <= 9;
  for (const char c : value) {
    digits = digits && c >= '0' && c <= '9';
    if (digits) mib = mib * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (!digits || mib == 0) {
    command.action = KovamshCommand::Action::kUsageError;
    command.problem =
        "--memory takes a size in MiB, such as 4096, not \"" + PrintableBytes(value) + "\"";
    return false;
  }
  command.memoryMib = mib;
  return true;
}

bool hasExtension(const std::filesystem::path& file, const char* extension) {
  std::string e = file.extension().string();
  for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return e == extension;
}

std::string recordText(const ChildEnd& end, char tag) {
  const ChildRecord* r = FindRecord(end, tag);
  return r ? r->payload : "";
}

const char* const kProgramNote =
    ", which kovamsh does not allow: a .geo file is a program, and Gmsh runs it without"
    " starting programs or writing files\n";

// How the child ended, told as kovamsh's own end.
int reportEnd(const MeshRun& run, const ChildEnd& end, std::ostream& errors) {
  // What the child recorded is looked at before its status or signal, since it says more than the
  // bare end does: a refused system call, then Exit, then memory. The step it had reached is the
  // last resort.
  const std::string prefix = "kovamsh: " + run.shown + ": ";
  const std::string notWritten = "kovamsh: " + run.ana.filename().string() + " not written\n";
  if (const ChildRecord* refused = FindRecord(end, kRefusedCall)) {
    std::int32_t call = 0;
    // The call number travels as raw bytes, so its size is checked before the copy.
    if (refused->payload.size() == sizeof call) {
      std::memcpy(&call, refused->payload.data(), sizeof call);
    }
    errors << prefix
           << (RefusalOf(call) == Refusal::kStartProgram
                   ? "the file tried to start a program (SystemCall or the like"
                   : "the file tried to write, rename or remove a file (Printf > FILE, Save or"
                     " the like")
           << "; the system call " << SystemCallName(call) << ")" << kProgramNote << notWritten;
    return kInputStatus;
  }
  if (FindRecord(end, kExitCalled)) {
    errors << prefix << "the file ends Gmsh (Exit) before its mesh is made: there is no model"
           << " to write\n"
           << notWritten;
    return kInputStatus;
  }
  if (FindRecord(end, kMemoryRecord)) {
    errors << prefix << "Gmsh needs more memory than the " << (run.memoryLimit >> 20)
           << " MiB kovamsh gives it for this file; --memory MIB raises the limit\n"
           << notWritten;
    return kInputStatus;
  }
  if (end.exited) {
    // Status 0 comes here only when the done record is absent or empty, since runSupervised
    // handles the complete case itself.
    if (end.status == 0 || end.status == kStoppedStatus) {
      errors << prefix << "Gmsh ended before it handed over the mesh (status " << end.status
             << ")\n"
             << notWritten;
      return kInputStatus;
    }
    // runSupervised has already printed the error records, so the child's status is passed on
    // without a second message.
    const ChildRecord* said = FindRecord(end, kErrorRecord);
    if (said != nullptr && !said->payload.empty()) return end.status;  // the child has said why
  }
  if (!end.exited && end.status == SIGSYS) {
    // The C library starts a program with every signal blocked, so the trap cannot report.
    errors << prefix << "the file tried to start a program (SystemCall or the like)" << kProgramNote
           << notWritten;
    return kInputStatus;
  }
  char step = 0;
  // Each later step overwrites the earlier one, which leaves what the child was doing when it
  // ended, or 0 when it told no step.
  for (const ChildRecord& r : end.records) {
    if (r.tag == kStepRecord && r.payload.size() == 1) step = r.payload[0];
  }
  // A child that ends with a status but says nothing was stopped from outside Gmsh's reach (a
  // sanitizer's report of the crash, say).
  const char* name = end.exited ? nullptr : strsignal(end.status);
  // strsignal may give a null pointer, which must not reach the string. On Linux signal 11 reads
  // "(signal 11, Segmentation fault)".
  const std::string how =
      end.exited ? "(exit status " + std::to_string(end.status) + ")"
                 : "(signal " + std::to_string(end.status) + ", " + (name ? name : "?") + ")";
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
        errors << "kovamsh: Gmsh " << recordText(end, kVersionRecord)
               << " crashes with the algorithm"
               << " Frontal-Delaunay for Quads (8), also when one surface asks for it"
               << " (MeshAlgorithm Surface{...} = 8); Frontal-Delaunay (6) with"
               << " Mesh.RecombineAll = 1 gives quadrilaterals without crashing\n";
      }
      errors << notWritten;
      return kInputStatus;
    }
    default:
      errors << "kovamsh: internal fault while "
             << (step == kWriting      ? "writing"
                 : step == kConverting ? "converting"
                                       : "starting Gmsh for")
             << " " << run.shown << " " << how << "\n"
             << notWritten;
      return kFaultStatus;
  }
}

// A temporary folder of the child's own, for HOME and TMPDIR; "" when none can be made.
std::filesystem::path makeHome(std::string& error) {
  // mkdtemp writes the final name over the six X's, so it needs a string it may change, and
  // `pattern` then holds the folder's path. The caller has to remove the folder; an empty path
  // means failure, with the reason in `error`.
  std::error_code ignored;
  std::string pattern = (std::filesystem::temp_directory_path(ignored) / "kovamsh-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    error = std::string("cannot make a temporary folder for Gmsh: ") + std::strerror(errno);
    return {};
  }
  return pattern;
}

// Owns the two temporary files and the home folder: every way out goes through tidy, whether it
// returns a status or passes a signal on.
int runSupervised(MeshRun& run, std::ostream& out, std::ostream& errors) {
  const std::string notWritten = "kovamsh: " + run.ana.filename().string() + " not written\n";
  std::string error;
  // Each of the three is tried only if the one before worked. The first failure leaves its reason
  // in `error` and run.home empty, so the single test of run.home below covers them all.
  TemporaryFile ana = CreateTemporaryFile(run.ana, error);
  TemporaryFile map = ana.fd < 0 ? TemporaryFile{} : CreateTemporaryFile(run.map, error);
  run.home = map.fd < 0 ? std::filesystem::path() : makeHome(error);
  std::error_code ignored;
  // Skips a negative fd, an empty path and an empty home, which is how the code below takes things
  // out of its care.
  const auto tidy = [&] {
    for (TemporaryFile* t : {&ana, &map}) {
      if (t->fd >= 0) close(t->fd);
      if (!t->path.empty()) std::filesystem::remove(t->path, ignored);
    }
    if (!run.home.empty()) std::filesystem::remove_all(run.home, ignored);
  };
  if (run.home.empty()) {
    errors << "kovamsh: " << error << "\n" << notWritten;
    tidy();
    return kInputStatus;
  }
  // Text still buffered when the child is forked would exist in both processes and could come out
  // twice.
  out.flush();
  errors.flush();
  ChildSettings settings;
  settings.home = run.home;
  settings.addressSpace = run.memoryLimit;
  const ChildEnd end =
      RunChild(settings, [&](int records) { return ConvertInChild(run, records, ana.fd, map.fd); });
  // The child is done with the descriptors. Setting both to -1 afterwards keeps tidy from closing
  // the same numbers again, when they might belong to something else.
  close(ana.fd);
  close(map.fd);
  ana.fd = map.fd = -1;
  // Asked before anything else about the end, since a run stopped by a signal needs no account of
  // the child. The temporaries are removed before EndBySignal is called.
  if (end.passedOn != 0) {
    tidy();
    errors << "kovamsh: stopped by signal " << end.passedOn << "; " << notWritten << std::flush;
    EndBySignal(end.passedOn);
  }
  if (!end.started) {
    errors << "kovamsh: cannot start Gmsh's process: " << std::strerror(errno) << "\n"
           << notWritten;
    tidy();
    return kFaultStatus;
  }
  // Passes on the child's texts in the order of its records before the outcome is judged;
  // reportEnd relies on the error texts being out already.
  for (const ChildRecord& r : end.records) {
    if (r.tag == kOutRecord) out << r.payload;
    if (r.tag == kErrorRecord) errors << r.payload;
  }
  const ChildRecord* done = FindRecord(end, kDoneRecord);
  // All of this must hold before a file is put in place. The payload must not be empty because its
  // first character is read next.
  if (done == nullptr || !end.exited || end.status != 0 || done->payload.empty()) {
    const int status = reportEnd(run, end, errors);
    tidy();
    return status;
  }
  // The done payload is a one-character flag, '1' when there is a map to place, followed by the
  // text for the user that substr(1) prints below.
  const bool mapWritten = done->payload[0] == '1';
  const WrittenFiles files = PlaceModelFiles(ana.path, run.ana, map.path, run.map, mapWritten);
  // Emptied so that tidy leaves these paths alone once PlaceModelFiles has had them; only the home
  // folder remains for it to remove.
  ana.path.clear();
  map.path.clear();
  tidy();
  if (!files.error.empty()) {
    errors << "kovamsh: " << files.error << "\n" << notWritten;
    return kInputStatus;
  }
  out << done->payload.substr(1);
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

// Gmsh's version, asked of Gmsh in a sandboxed child as any other run.
std::string gmshVersion() {
  // Without a folder, a started child or a sandbox the answer is "?", so --version still prints
  // its line and returns 0.
  std::string error;
  const std::filesystem::path home = makeHome(error);
  if (home.empty()) return "?";
  ChildSettings settings;
  settings.home = home;
  const ChildEnd end = RunChild(settings, [&](int records) {
    // EnterSandbox gives an empty text on success, and Gmsh is asked for its version only after
    // that.
    if (!EnterSandbox(home, records).empty()) return kFaultStatus;
    SendText(records, kVersionRecord, GmshVersion());
    return 0;
  });
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  if (end.passedOn != 0) EndBySignal(end.passedOn);
  const std::string version = recordText(end, kVersionRecord);
  return version.empty() ? "?" : version;
}

}  // namespace

// Adds 16 bytes for each byte of the file: 100 MiB gives 4096 + 1600 = 5696 MiB, or the machine's
// memory if that is less. A machineMemory of 0 means unknown and sets no cap.
std::uint64_t MemoryLimit(std::uint64_t fileSize, std::uint64_t machineMemory) {
  constexpr std::uint64_t kBase = std::uint64_t{4} << 30;
  constexpr std::uint64_t kPerByte = 16;
  // Tests the size by division first, because the product could wrap round to a small limit. A
  // size too large gives UINT64_MAX, which leaves the machine's memory to decide.
  const std::uint64_t wanted =
      fileSize > (UINT64_MAX - kBase) / kPerByte ? UINT64_MAX : kBase + kPerByte * fileSize;
  return machineMemory > 0 && machineMemory < wanted ? machineMemory : wanted;
}

namespace {

// Returns a bool only to fit ValueOption::read. An empty title counts as set, unlike no --title at
// all.
bool readTitle(const std::string& text, KovamshCommand& command) {
  command.title = text;
  return true;
}

// A row for an option that takes a value. The parser loops over kValueOptions, so it needs no
// change for a new row with its reader.
struct ValueOption {
  const char* name;
  const char* what;  // what the value is, for "--type needs a type"
  bool (*read)(const std::string& value, KovamshCommand& command);
};
constexpr ValueOption kValueOptions[] = {{"--type", "a type", readType},
                                         {"--title", "a title", readTitle},
                                         {"--memory", "a size in MiB", readMemory}};

}  // namespace

KovamshCommand ParseKovamshCommand(const std::vector<std::string>& arguments) {
  KovamshCommand command;
  bool haveFile = false;
  // Goes over all the arguments before any is judged, so --help or --version wins over a usage
  // error elsewhere on the line, and even where it stands as another option's value.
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
      continue;
    }
    // The options with a value, as two arguments or as one with "=".
    const ValueOption* option = nullptr;
    std::string value;
    for (const ValueOption& o : kValueOptions) {
      const std::string name = o.name;
      if (a == name) {
        if (i + 1 == arguments.size()) {
          command.action = KovamshCommand::Action::kUsageError;
          command.problem = name + " needs " + o.what;
          return command;
        }
        option = &o;
        // Moves i past the value, so that it is not read as a file or an option. The reference `a`
        // still names the option, so the remaining rows are compared with the right argument.
        value = arguments[++i];
      } else if (a.rfind(name + "=", 0) == 0) {
        option = &o;
        // "--type=truss" drops 7 characters and leaves "truss"; "--type=" leaves an empty value,
        // which readType refuses.
        value = a.substr(name.size() + 1);
      }
    }
    // A repeated option replaces the earlier value, while a second file is refused. What starts
    // with '-' is never taken as a file, so such a name has to be given with a path, as ./-a.geo.
    if (option != nullptr) {
      if (!option->read(value, command)) return command;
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
      out << "kovamsh " << kKovamshVersion << " (Gmsh " << gmshVersion() << ")\n";
      return 0;
    case KovamshCommand::Action::kUsageError:
      errors << "kovamsh: " << command.problem << "\n"
             << kUsage << "Try kovamsh --help for more.\n";
      return kUsageStatus;
    case KovamshCommand::Action::kRun:
      break;
  }
  MeshRun run;
  run.command = command;
  // `shown` keeps the name as typed, for the messages; `file` is what FindExistingFile gives and
  // what is read from here on.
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
  // A FIFO or a device would keep the reading waiting, or never end.
  if (!std::filesystem::is_regular_file(status)) {
    const char* kind =
        std::filesystem::is_fifo(status)     ? "a FIFO"
        : std::filesystem::is_socket(status) ? "a socket"
        : std::filesystem::is_character_file(status) || std::filesystem::is_block_file(status)
            ? "a device"
            : "not a file";
    errors << "kovamsh: " << run.shown << " is " << kind
           << ", not a regular file: kovamsh reads mesh and geometry files\n";
    return kInputStatus;
  }
  if (!hasExtension(run.file, ".geo") && !hasExtension(run.file, ".msh")) {
    errors << "kovamsh: " << run.shown
           << ": kovamsh reads Gmsh geometries (.geo) and meshes (.msh)\n";
    return kInputStatus;
  }
  // A trial opening, closed again at once, that reports an unreadable file before any temporary
  // file or child is made.
  if (!std::ifstream(run.file)) {
    errors << "kovamsh: cannot open " << run.shown << ": it cannot be read\n";
    return kInputStatus;
  }
  // Both results go beside the input: mesh/plate.geo gives PLATE.ANA and PLATE.MAP in mesh.
  const std::filesystem::path folder = run.file.parent_path();
  const std::string stem = run.file.stem().string();
  run.ana = UpperCaseFileName(folder / (stem + ".ANA"));
  run.map = UpperCaseFileName(folder / (stem + ".MAP"));
  run.geometry = hasExtension(run.file, ".geo");
  if (command.memoryMib > 0) {
    // A size given on the command line is not capped by the machine's memory; 4096 MiB becomes
    // 4294967296 bytes.
    run.memoryLimit = command.memoryMib << 20;
  } else {
    // sysconf gives -1 for what it cannot tell, and `machine` is then 0, no cap. 4194304 pages of
    // 4096 bytes make 16 GiB.
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    const std::uint64_t machine =
        pages > 0 && pageSize > 0
            ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize)
            : 0;
    // If the size cannot be read, file_size returns the largest value, for which MemoryLimit falls
    // back on the machine's memory where that is known.
    run.memoryLimit = MemoryLimit(std::filesystem::file_size(run.file, error), machine);
  }
  return runSupervised(run, out, errors);
}

}  // namespace kova::mesh
