// kovamsh's child: the sandbox entered, Gmsh's read, the conversion and the files written.
#include "gmsh/conversion_child.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <sstream>
#include <stdexcept>

#include "common/printable_bytes.h"
#include "gmsh/child_process.h"
#include "gmsh/gmsh_reader.h"
#include "gmsh/mesh_model.h"
#include "gmsh/model_files.h"
#include "gmsh/sandbox.h"

namespace kova::mesh {
namespace {

// Does the child's side of a conversion: the sandbox first, then the read through Gmsh, the
// conversion and the two output files, in that order. ConvertInChild wraps convert and turns what
// it throws into an exit status. Progress, version and success go out as records while the work
// runs; the user's messages gather in two string streams and leave together at the end. Status 2
// stands for a failed read, conversion or write and for exhausted memory, 3 for a sandbox that
// cannot be entered or an unexpected exception.
constexpr int kInputStatus = 2;
constexpr int kFaultStatus = 3;

std::string plural(std::int64_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// What NAME.ANA holds, as the parent prints it once the file is in place.
std::string summary(const MeshRun& run, const KovaModel& model) {
  std::int64_t inclined = 0;
  // onRoller counts as 0 or 1, so the sum is the number of nodes on rollers.
  for (std::size_t i = 0; i < model.x.size(); ++i) inclined += model.onRoller(i);
  const std::string type = ElementTypeName(model.elementType);
  std::string text =
      "kovamsh: wrote " + run.ana.string() + ": " + plural(model.nodeCount(), "node", "nodes") +
      ", " + plural(model.elementCount(), type + " element", type + " elements") + ", " +
      plural(static_cast<std::int64_t>(model.materials.size()), "material set", "material sets") +
      ", " + plural(inclined, "node", "nodes") + " on rollers, " +
      plural(model.pressureSides, "side", "sides") + " under pressure\n";
  if (model.turnedElements > 0) {
    text += "kovamsh: " + plural(model.turnedElements, "element", "elements") +
            " ran clockwise and " + (model.turnedElements == 1 ? "was" : "were") +
            " turned round\n";
  }
  return text;
}

// A new-handler takes no arguments, so the descriptor has to be reachable from file scope.
int recordFd = -1;

// Operator new calls the handler again and again until memory turns up or it throws, so it must
// not return. The record goes out before the throw because code in between may swallow the
// exception, as the catch-all in findLostElements does; it has no payload and so needs no memory.
// `told` keeps repeated failures from sending it more than once from here.
void onAllocationFailure() {
  static bool told = false;
  if (!told) SendRecord(recordFd, kMemoryRecord, nullptr, 0);
  told = true;
  throw std::bad_alloc();
}

// The child's work: Gmsh in the sandbox, the conversion, the files written into `ana` and `map`.
int convert(const MeshRun& run, int records, int ana, int map, std::ostream& out,
            std::ostream& errors) {
  const std::string prefix = "kovamsh: " + run.shown + ": ";
  const std::string notWritten = "kovamsh: " + run.ana.filename().string() + " not written\n";
  // An empty string means the sandbox holds; otherwise the text is the reason, and nothing of the
  // input has been opened yet.
  const std::string sandbox = EnterSandbox(run.home, records);
  if (!sandbox.empty()) {
    errors << "kovamsh: cannot run Gmsh in a sandbox here (" << sandbox << "); " << run.shown
           << " not read\n"
           << notWritten;
    return kFaultStatus;
  }
  // Set before the handler is installed, since the first failed allocation already writes to it.
  recordFd = records;
  std::set_new_handler(onAllocationFailure);
  const auto step = [&](char s) { SendRecord(records, kStepRecord, &s, 1); };

  const bool geometry = run.geometry;
  GmshHooks hooks;
  // Runs inside ReadWithGmsh's try block, so the exception thrown here comes back as a GmshError
  // and ends in the catch below with kInputStatus.
  hooks.started = [&](const std::string& version) {
    SendText(records, kVersionRecord, version);
    const std::string forbidden = ForbidFileChanges();
    if (!forbidden.empty()) throw std::runtime_error("cannot run Gmsh in a sandbox: " + forbidden);
    StopOnExit();
  };
  hooks.step = [&](GmshStep s) { step(static_cast<char>(s)); };
  hooks.finalize = false;  // Gmsh's end would remove a file of its own; the child ends anyway
  GmshRead read;
  try {
    // A bad_alloc passes through ReadWithGmsh unchanged and is not caught here; it travels on to
    // ConvertInChild.
    read = ReadWithGmsh(run.file, geometry, hooks);
  } catch (const GmshError& e) {
    errors << prefix << "Gmsh cannot " << (geometry ? "read or mesh" : "read")
           << " it: " << PrintableText(e.what()) << "\n"
           << notWritten;
    return kInputStatus;
  }
  for (const std::string& note : read.notes) out << prefix << note << "\n";

  step(kConverting);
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

  step(kWriting);
  const std::string title =
      run.command.title ? *run.command.title : "TITLE: " + run.file.filename().string();
  DescriptorStream anaStream(ana), mapStream(map);
  const bool mapWritten = WriteModelStreams(model, title, anaStream, mapStream);
  // Buffered bytes may fail only when they are flushed, so both streams are flushed before their
  // state is tested.
  anaStream.flush();
  mapStream.flush();
  if (!anaStream || !mapStream) {
    errors << "kovamsh: cannot write " << (anaStream ? run.map : run.ana).string() << ": "
           << std::strerror(errno) << "\n"
           << notWritten;
    return kInputStatus;
  }
  // Sent only once both files are flushed. The first character is the map's flag and the rest is
  // the summary, as in "1kovamsh: wrote ...".
  SendText(records, kDoneRecord, std::string(1, mapWritten ? '1' : '0') + summary(run, model));
  return 0;
}

}  // namespace

int ConvertInChild(const MeshRun& run, int records, int ana, int map) {
  std::ostringstream out, errors;
  // Stays in force if convert throws, so an unexpected exception ends as a fault; only the
  // bad_alloc branch replaces it.
  int status = kFaultStatus;
  try {
    status = convert(run, records, ana, map, out, errors);
  } catch (const std::bad_alloc&) {
    SendRecord(records, kMemoryRecord, nullptr, 0);
    status = kInputStatus;
  } catch (const std::exception& e) {
    errors << "kovamsh: internal fault: " << e.what() << "\n";
  }
  // Reached after success and after the failures handled above, so notes gathered before an error
  // still get to the parent.
  SendText(records, kOutRecord, out.str());
  SendText(records, kErrorRecord, errors.str());
  return status;
}

}  // namespace kova::mesh
