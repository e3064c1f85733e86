// Benchmark of kovamsh: a mapped mesh of about a million nodes, in Gmsh's .msh 4.1 (binary and
// text) and 2.2 (binary), made into NAME.ANA by kovamsh (with and without --renumber), against
// Gmsh's own time to read that mesh and write it again in the same format, each a process of its
// own. Then kovamsh's phases in one process: Gmsh's read and hand-over, the conversion, the
// renumbering, and the writing of NAME.ANA.
//
// Usage: kovamsh_bench [runs] [elements across]   (default 3 runs, 1000 x 1000 elements)
//
// Like kovamsh, this program links Gmsh's library (GPL).
#include <gmsh.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "gmsh/gmsh_reader.h"
#include "gmsh/mesh_model.h"
#include "gmsh/model_files.h"

namespace fs = std::filesystem;
using kova::bench::Median;
using kova::bench::ProcessRun;
using kova::bench::RunProcess;

namespace {

// One mesh file and the two Gmsh option values that select its format, used both to write the mesh
// and to have the copy process write it back alike.
struct Format {
  const char* file;
  double version;
  int binary;
};
// The first entry is also the mesh for the timing of phases at the end of main, whose comment and
// report depend on the binary 4.1 format standing here.
constexpr Format kFormats[] = {
    {"big-41-binary.msh", 4.1, 1}, {"big-41-text.msh", 4.1, 0}, {"big-22-binary.msh", 2.2, 1}};

// A plate meshed as `across` x `across` quadrilaterals, with the groups of a tension test.
void makeMeshes(const fs::path& folder, int across) {
  // Without Gmsh's terminal output the benchmark's table stays readable.
  gmsh::initialize(0, nullptr, false);
  gmsh::option::setNumber("General.Terminal", 0);
  gmsh::model::add("plate");
  const int p1 = gmsh::model::geo::addPoint(0, 0, 0);
  const int p2 = gmsh::model::geo::addPoint(1000, 0, 0);
  const int p3 = gmsh::model::geo::addPoint(1000, 1000, 0);
  const int p4 = gmsh::model::geo::addPoint(0, 1000, 0);
  const int bottom = gmsh::model::geo::addLine(p1, p2);
  const int right = gmsh::model::geo::addLine(p2, p3);
  const int top = gmsh::model::geo::addLine(p3, p4);
  const int left = gmsh::model::geo::addLine(p4, p1);
  const int loop = gmsh::model::geo::addCurveLoop({bottom, right, top, left});
  const int surface = gmsh::model::geo::addPlaneSurface({loop});
  for (int c : {bottom, right, top, left}) {
    // The count is of nodes, so a side of `across` elements needs one more.
    gmsh::model::geo::mesh::setTransfiniteCurve(c, across + 1);
  }
  // The transfinite surface takes its grid from the divisions of its four sides, and recombining
  // joins its triangles into quadrilaterals. Both are set before synchronize, which carries the
  // geometry and these settings into the model that the groups and the mesher use.
  gmsh::model::geo::mesh::setTransfiniteSurface(surface);
  gmsh::model::geo::mesh::setRecombine(2, surface);
  gmsh::model::geo::synchronize();
  gmsh::model::setPhysicalName(1, gmsh::model::addPhysicalGroup(1, {left}), "FIX X");
  gmsh::model::setPhysicalName(1, gmsh::model::addPhysicalGroup(1, {bottom}), "FIX Y");
  gmsh::model::setPhysicalName(1, gmsh::model::addPhysicalGroup(1, {right}), "PRESSURE -1");
  // Once physical groups exist, Gmsh by default saves only the elements that belong to one, so
  // without this group the quadrilaterals would be missing from the files.
  gmsh::model::setPhysicalName(2, gmsh::model::addPhysicalGroup(2, {surface}), "MATERIAL 2E5 0.3");
  gmsh::model::mesh::generate(2);
  // One generated mesh is written three times, so the formats are compared on the same nodes and
  // elements. The options are global to Gmsh and must be set before each write.
  for (const Format& f : kFormats) {
    gmsh::option::setNumber("Mesh.MshFileVersion", f.version);
    gmsh::option::setNumber("Mesh.Binary", f.binary);
    gmsh::write((folder / f.file).string());
  }
  gmsh::finalize();
}

// Gmsh alone, as a process: read the mesh and, given an output, write it in its own format.
int gmshCopy(int argc, char** argv) {
  // Arguments follow the program name and --gmsh-copy: the mesh, then optionally the output, its
  // version and its binary flag. With the mesh alone the process ends after reading, which gives
  // the read-only column.
  gmsh::initialize(0, nullptr, false);
  gmsh::option::setNumber("General.Terminal", 0);
  gmsh::open(argv[2]);
  if (argc > 4) {
    gmsh::option::setNumber("Mesh.MshFileVersion", std::atof(argv[4]));
    gmsh::option::setNumber("Mesh.Binary", std::atof(argv[5]));
    gmsh::write(argv[3]);
  }
  gmsh::finalize();
  return 0;
}

// Uses the steady clock, so a change of the system time during a run cannot distort the figure;
// fractions of a millisecond are kept.
double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the numeric arguments are read, because the benchmark starts itself again in
  // this mode to time Gmsh in a separate process.
  if (argc > 2 && std::string(argv[1]) == "--gmsh-copy") return gmshCopy(argc, argv);
  // atoi gives 0 for text that is no number, and max raises that to 1, so at least one run is made
  // and the medians have a value to work on.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const int across = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
  // The real path of the running program on Linux, which does not depend on how argv[0] was typed
  // or on the working directory.
  const std::string self = fs::canonical("/proc/self/exe").string();
  // The process id keeps benchmarks running at the same time out of each other's files.
  const fs::path folder = fs::temp_directory_path() / ("kovamsh_bench_" + std::to_string(getpid()));
  fs::create_directories(folder);

  const auto made = std::chrono::steady_clock::now();
  makeMeshes(folder, across);
  // Widened before the multiplication, so the product is formed in long; 1000 elements across give
  // 1001 * 1001 = 1002001 nodes.
  const long nodes = static_cast<long>(across + 1) * (across + 1);
  std::printf(
      "kovamsh benchmark: a plate of %d x %d quadrilaterals, %ld nodes (meshed in %.0f ms)\n",
      across, across, nodes, msSince(made));
  std::printf(
      "%d runs of each process, taking turns; medians of wall time, peak memory of the"
      " last run\n\n",
      runs);
  std::printf("%-18s %8s %10s %10s %10s %10s %10s %7s %7s %8s\n", "mesh", "MB", "gmsh rd ms",
              "gmsh r+w", "kovamsh", "renumber", "ANA MB", "ratio", "ratio R", "peak MB");
  for (const Format& f : kFormats) {
    const fs::path mesh = folder / f.file;
    std::vector<double> read, copy, plain, renumbered;
    ProcessRun last, lastRenumbered;
    // Each round runs all four processes once, so a slow change in the machine's load falls on
    // every column instead of on one of them.
    for (int r = 0; r < runs; ++r) {
      read.push_back(RunProcess(folder, {self, "--gmsh-copy", mesh.string()}).seconds);
      // The version travels as text, 4.1 as "4.100000", and gmshCopy turns it back into a number.
      copy.push_back(
          RunProcess(folder, {self, "--gmsh-copy", mesh.string(), (folder / "copy.msh").string(),
                              std::to_string(f.version), std::to_string(f.binary)})
              .seconds);
      last = RunProcess(folder, {KOVAMSH_PROGRAM, mesh.string()});
      plain.push_back(last.seconds);
      lastRenumbered = RunProcess(folder, {KOVAMSH_PROGRAM, "--renumber", mesh.string()});
      renumbered.push_back(lastRenumbered.seconds);
      // Checked in every round, so a failed conversion cannot enter the medians as a short time.
      if (last.status != 0 || lastRenumbered.status != 0) {
        std::fprintf(stderr, "kovamsh failed on %s\n", f.file);
        return 1;
      }
    }
    const fs::path ana = folder / (fs::path(f.file).stem().string() + ".ANA");
    // The output is looked up under an upper-case name: big-41-binary.msh gives BIG-41-BINARY.ANA.
    std::string upper = ana.filename().string();
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const double anaMb = static_cast<double>(fs::file_size(folder / upper)) / 1e6;
    // The ratios divide medians, not single runs: 3.0 s for kovamsh against 2.0 s for the copy
    // prints 1.50. Sizes are in millions of bytes, and the seconds are scaled to milliseconds.
    std::printf("%-18s %8.1f %10.0f %10.0f %10.0f %10.0f %10.1f %7.2f %7.2f %8.0f\n", f.file,
                static_cast<double>(fs::file_size(mesh)) / 1e6, Median(read) * 1e3,
                Median(copy) * 1e3, Median(plain) * 1e3, Median(renumbered) * 1e3, anaMb,
                Median(plain) / Median(copy), Median(renumbered) / Median(copy),
                static_cast<double>(lastRenumbered.peakKilobytes) / 1e3);
  }
  std::printf(
      "\nratio (R: with --renumber): kovamsh's time over Gmsh's own read and write of"
      " the same mesh (target: at most 2); peak memory of kovamsh --renumber\n\n");

  // kovamsh's phases in this process, on the binary 4.1 mesh.
  const fs::path mesh = folder / kFormats[0].file;
  auto start = std::chrono::steady_clock::now();
  // Read once and used by both conversions below, so the cost of reading stays out of their times.
  kova::mesh::GmshRead read = kova::mesh::ReadWithGmsh(mesh, false, [](kova::mesh::GmshStep) {});
  const double readMs = msSince(start);
  start = std::chrono::steady_clock::now();
  kova::mesh::KovaModel model = kova::mesh::ConvertMesh(read.mesh, {});
  const double convertMs = msSince(start);
  start = std::chrono::steady_clock::now();
  kova::mesh::ConvertOptions renumber;
  renumber.renumber = true;
  const kova::mesh::KovaModel renumberedModel = kova::mesh::ConvertMesh(read.mesh, renumber);
  // The second conversion repeats all the work of the first and renumbers as well, so the
  // difference is the cost of renumbering: 900 ms after 600 ms reports 300 ms more.
  const double renumberMs = msSince(start) - convertMs;
  start = std::chrono::steady_clock::now();
  {
    // The inner block closes the stream before the time is taken, so writing out its last buffer
    // is part of the figure.
    std::ofstream out(folder / "PHASES.ANA", std::ios::binary);
    kova::mesh::WriteAnalysisFile(model, "TITLE: phases", out);
  }
  const double writeMs = msSince(start);
  std::printf(
      "phases of kovamsh on %s: Gmsh's read and hand-over %.0f ms, conversion %.0f ms,"
      " renumbering %.0f ms more, NAME.ANA written %.0f ms\n",
      kFormats[0].file, readMs, convertMs, renumberMs, writeMs);
  // Taking the counts from the renumbered model also puts the result of the second conversion to
  // use.
  std::printf("(%lld nodes, %lld elements)\n", static_cast<long long>(renumberedModel.nodeCount()),
              static_cast<long long>(renumberedModel.elementCount()));
  fs::remove_all(folder);
  return 0;
}
