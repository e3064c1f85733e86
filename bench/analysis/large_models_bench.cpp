// Benchmark of kova beyond the standard pool: plane stress cantilevers of unit squares from
// 1E3 to 1E6 equations, shuffled and numbered along the short side, each analysed by
// `kova --pool auto` beside CalculiX (ccx, on the same mesh) and a bare CHOLMOD solve of the
// same matrix, on one thread and (as a bonus) on more; kova's phases; kovavtk on the results
// beside its I/O floor. Every figure of a size comes from one run, side by side.
//
// Usage: large_models_bench [--sizes 1000,10000,80000,100000,300000,1000000] [--threads N]
//                           [--ccx-up-to EQUATIONS] [--skyline-up-to EQUATIONS] [--keep]
//   --threads N         the bonus figures' OpenBLAS threads (default: every processor)
//   --ccx-up-to E       ccx only up to E equations (default 400000: beyond, its memory grows
//                       past what a shared machine gives)
//   --skyline-up-to E   `kova --solver skyline` on the well-numbered meshes up to E (default
//                       100000); the shuffled ones are hopeless for it
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analysis/program/driver.h"
#include "bench_support.h"
#include "cantilevers.h"

namespace fs = std::filesystem;
using kova::bench::Cantilever;
using kova::bench::Environment;
using kova::bench::ProcessRun;
using kova::bench::RunProcess;

namespace {

// The same count goes under all three names so that OpenBLAS obeys it whether it runs its own
// threads or OpenMP's.
Environment threads(int count) {
  const std::string n = std::to_string(count);
  return {{"OPENBLAS_NUM_THREADS", n}, {"OMP_NUM_THREADS", n}, {"OMP_THREAD_LIMIT", n}};
}

// Self-invocations, each in a process of its own so that its time and memory are its own.

// --bare EQUATIONS SHUFFLED ORDERING: a bare CHOLMOD solve; prints analyse, factorise, solve.
int bare(char** argv) {
  // The mesh is rebuilt from the requested size and the shuffle flag, not read from a file; the
  // fixed seed in MakeCantilever makes it the mesh that the parent wrote for kova.
  const Cantilever c = kova::bench::MakeCantilever(std::atoll(argv[2]), std::atoi(argv[3]) != 0);
  const kova::bench::BareSolve t = kova::bench::BareCholmod(c, std::atoi(argv[4]));
  // The parent puts these four numbers into a BareSolve by position, so their order must match its
  // fields.
  std::printf("%.6f %.6f %.6f %.0f\n", t.analyse, t.factorise, t.solve, t.factorTerms);
  return 0;
}

// --phases NAME: kova --pool auto in this process; prints its phase times.
int phases(char** argv) {
  // The model name is fed in as a line of input, and the console text goes to a string so that
  // standard output carries nothing but the times the parent parses.
  std::istringstream in(std::string(argv[2]) + "\n");
  std::ostringstream console;
  kova::Analysis analysis(console);
  analysis.options.pool = kova::RunOptions::Pool::kAuto;
  kova::Analyse(analysis, in, ".");
  const kova::PhaseTimes& t = analysis.times;
  // The parent reads these by index, 0 for input to 5 for output, and drops a mesh from the phase
  // table unless it gets exactly six.
  std::printf("%.6f %.6f %.6f %.6f %.6f %.6f\n", t.inputSeconds, t.orderingSeconds,
              t.assemblySeconds, t.factorisationSeconds, t.solutionSeconds, t.outputSeconds);
  return 0;
}

// --io-floor INPUTS... -- OUTPUT SIZE ...: reads the inputs line by line, writes the outputs.
int ioFloor(int argc, char** argv) {
  std::vector<std::string> inputs;
  std::vector<std::pair<std::string, long>> outputs;
  int i = 2;
  for (; i < argc && std::string(argv[i]) != "--"; ++i) inputs.push_back(argv[i]);
  // The first ++i steps over the "--"; names and sizes then come in pairs, and a last name without
  // a size is ignored. Without a "--" there are no outputs.
  for (++i; i + 1 < argc; i += 2) outputs.emplace_back(argv[i], std::atol(argv[i + 1]));
  return kova::bench::IoFloor(inputs, outputs);
}

// Reading stops at the first text that is not a number, so a child that printed nothing gives an
// empty list. Callers check the length before they use the values.
std::vector<double> numbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

// A file that does not exist counts as 0 bytes, so the I/O floor's argument list keeps its name
// and size pairs.
std::string bytes(const fs::path& path) {
  return std::to_string(fs::exists(path) ? fs::file_size(path) : 0);
}

double megabytes(const fs::path& path) {
  return fs::exists(path) ? fs::file_size(path) / 1048576.0 : 0;
}

// One mesh's figures. The phases, the I/O floors and the kovavtk runs are filled for shuffled
// meshes alone, the skyline run for numbered ones alone; ccxRun and skylineRun say whether those
// runs took place and ended with status 0.
struct Row {
  std::string label;
  std::int64_t equations = 0;
  ProcessRun kova, kovaThreads, ccx, skyline;
  bool ccxRun = false, skylineRun = false;
  kova::bench::BareSolve bareDefault, bareAmd, bareThreads;
  ProcessRun bareDefaultRun;
  std::vector<double> phase;  // read, order, assemble, factorise, solve, write
  ProcessRun kovaFloor, vtk, vtkFloor;
  double listingMb = 0, anaMb = 0, resultsMb = 0, vtuMb = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // The self-invocations are taken before the options are parsed, since the loop below would
  // reject their arguments with the usage message.
  if (argc > 1 && std::string(argv[1]) == "--bare") return bare(argv);
  if (argc > 1 && std::string(argv[1]) == "--phases") return phases(argv);
  if (argc > 1 && std::string(argv[1]) == "--io-floor") return ioFloor(argc, argv);

  std::vector<std::int64_t> sizes = {1000, 10000, 80000, 100000, 300000, 1000000};
  // hardware_concurrency may return 0 when the count is unknown; the maximum turns that into one
  // thread.
  int bonusThreads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::int64_t ccxUpTo = 400000, skylineUpTo = 100000;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that comes last without its value fails the i + 1 < argc test and falls through to
    // the usage message.
    if (a == "--sizes" && i + 1 < argc) {
      // The given list replaces the default sizes; it does not add to them.
      sizes.clear();
      std::stringstream list(argv[++i]);
      for (std::string item; std::getline(list, item, ',');) sizes.push_back(std::stoll(item));
    } else if (a == "--threads" && i + 1 < argc) {
      bonusThreads = std::atoi(argv[++i]);
    } else if (a == "--ccx-up-to" && i + 1 < argc) {
      ccxUpTo = std::atoll(argv[++i]);
    } else if (a == "--skyline-up-to" && i + 1 < argc) {
      skylineUpTo = std::atoll(argv[++i]);
    } else if (a == "--keep") {
      keep = true;
    } else {
      std::fprintf(stderr, "usage: large_models_bench [--sizes E,E,...] [--threads N] "
                           "[--ccx-up-to E] [--skyline-up-to E] [--keep]\n");
      return 64;
    }
  }
  // The link to the running program gives an absolute path, so the children can be started
  // whatever argv[0] holds.
  const fs::path self = fs::canonical("/proc/self/exe");
  // The process number keeps two benchmarks running at once out of each other's files.
  const fs::path folder = fs::temp_directory_path() / ("kova_large_bench_" + std::to_string(getpid()));
  fs::create_directories(folder);
  const bool haveCcx = std::system("command -v ccx > /dev/null 2>&1") == 0;

  std::vector<Row> rows;
  for (std::int64_t size : sizes) {
    for (bool shuffled : {true, false}) {
      const Cantilever c = kova::bench::MakeCantilever(size, shuffled);
      // S or N and the requested size, such as S1000, begin the name of each file of this mesh;
      // the cleanup at the end of the loop relies on that.
      const std::string name = std::string(shuffled ? "S" : "N") + std::to_string(size);
      Row row;
      row.label = std::to_string(c.nx) + "x" + std::to_string(c.ny) + (shuffled ? " shuffled" : " numbered");
      row.equations = c.Equations();
      std::fprintf(stderr, "%s: %lld equations\n", row.label.c_str(),
                   static_cast<long long>(row.equations));
      kova::bench::WriteAnalysisFile(c, folder / (name + ".ANA"));
      const std::vector<std::string> kovaRun = {KOVA_PROGRAM, "--pool", "auto", name};
      row.kova = RunProcess(folder, kovaRun, "", threads(1));
      // A failure of kova ends the whole benchmark, because the later steps need its result files.
      if (row.kova.status != 0) {
        std::fprintf(stderr, "kova failed on %s with status %d\n", name.c_str(), row.kova.status);
        return 1;
      }
      // The sizes are taken while the files exist; the cleanup below removes them before the
      // tables are printed.
      row.anaMb = megabytes(folder / (name + ".ANA"));
      row.listingMb = megabytes(folder / (name + ".LST"));
      row.resultsMb = megabytes(folder / (name + ".MSH")) + megabytes(folder / (name + ".NVL"));
      row.kovaThreads = RunProcess(folder, kovaRun, "", threads(bonusThreads));

      std::string out;
      // This run's ProcessRun is kept for its peak memory. The other two bare runs keep just the
      // times they print.
      row.bareDefaultRun =
          RunProcess(folder, {self.string(), "--bare", std::to_string(size), shuffled ? "1" : "0", "-1"},
                     "", threads(1), &out);
      auto v = numbers(out);
      // If the child did not print four numbers, the row's times stay zero.
      if (v.size() == 4) row.bareDefault = {v[0], v[1], v[2], v[3]};
      // Ordering 2 is CHOLMOD_AMD, which BareCholmod then sets as the single method.
      RunProcess(folder, {self.string(), "--bare", std::to_string(size), shuffled ? "1" : "0", "2"},
                 "", threads(1), &out);
      v = numbers(out);
      if (v.size() == 4) row.bareAmd = {v[0], v[1], v[2], v[3]};
      // The default ordering again, now with the bonus thread count, to stand beside kovaThreads.
      RunProcess(folder, {self.string(), "--bare", std::to_string(size), shuffled ? "1" : "0", "-1"},
                 "", threads(bonusThreads), &out);
      v = numbers(out);
      if (v.size() == 4) row.bareThreads = {v[0], v[1], v[2], v[3]};

      // The phase and kovavtk tables cover the shuffled meshes alone, so the numbered ones skip
      // these runs.
      if (shuffled) {
        // The phases run under a name of its own, with P added, so that its output does not
        // replace the files of the timed run, whose sizes are needed next.
        fs::copy_file(folder / (name + ".ANA"), folder / (name + "P.ANA"),
                      fs::copy_options::overwrite_existing);
        RunProcess(folder, {self.string(), "--phases", name + "P"}, "", threads(1), &out);
        row.phase = numbers(out);
        // kova's I/O floor: its input read and its three files written, no more.
        fs::copy_file(folder / (name + ".ANA"), folder / (name + "F.ANA"),
                      fs::copy_options::overwrite_existing);
        // The floor reads a copy of the same input and writes as many bytes as kova just did, file
        // by file, so its time is the share that the I/O alone would take.
        row.kovaFloor = RunProcess(
            folder, {self.string(), "--io-floor", name + "F.ANA", "--", name + "F.LST",
                     bytes(folder / (name + ".LST")), name + "F.MSH", bytes(folder / (name + ".MSH")),
                     name + "F.NVL", bytes(folder / (name + ".NVL"))});
        // kovavtk works on the result files under the plain name, so it has to come after the kova
        // runs and before the cleanup.
        row.vtk = RunProcess(folder, {KOVAVTK_PROGRAM, name});
        row.vtuMb = megabytes(folder / (name + ".vtu"));
        for (const char* extension : {".MSH", ".NVL"}) {
          fs::copy_file(folder / (name + extension), folder / (name + "V" + extension),
                        fs::copy_options::overwrite_existing);
        }
        // The same kind of floor for kovavtk: it reads the copied .MSH and .NVL files and writes
        // as many bytes as the .vtu file has, which is why it follows the kovavtk run.
        row.vtkFloor = RunProcess(folder, {self.string(), "--io-floor", name + "V.MSH", name + "V.NVL",
                                           "--", name + "V.vtu", bytes(folder / (name + ".vtu"))});
      }
      // The limit is compared with the mesh's real equation count, not the size asked for: size
      // 1000 gives 1056 equations, so a limit of 1000 leaves it out.
      if (!shuffled && row.equations <= skylineUpTo) {
        row.skyline = RunProcess(folder, {KOVA_PROGRAM, "--pool", "auto", "--solver", "skyline", name},
                                 "", threads(1));
        // A skyline run that fails does not stop the benchmark; its column shows -1.
        row.skylineRun = row.skyline.status == 0;
      }
      if (haveCcx && row.equations <= ccxUpTo) {
        kova::bench::WriteCalculixDeck(c, folder / (name + ".inp"));
        // ccx with its default of one processor.
        row.ccx = RunProcess(folder, {"/usr/bin/ccx", "-i", name}, "",
                             {{"OMP_NUM_THREADS", ""}, {"CCX_NPROC_EQUATION_SOLVER", ""}});
        row.ccxRun = row.ccx.status == 0;
        // These go at once, the deck included and even with --keep.
        for (const char* extension : {".frd", ".dat", ".12d", ".sta", ".cvg", ".inp"}) {
          fs::remove(folder / (name + extension));
        }
      }
      rows.push_back(row);
      if (!keep) {
        for (const auto& entry : fs::directory_iterator(folder)) {
          // Matching by prefix also catches the variants with P, F and V added. S1000 is a prefix
          // of S10000 as well, but without --keep the files of an earlier mesh are already gone by
          // then.
          if (entry.path().filename().string().rfind(name, 0) == 0) fs::remove(entry.path());
        }
      }
    }
  }

  std::printf("kova --pool auto on plane stress cantilevers (4:1, unit squares), one run each.\n"
              "kova: the whole program (read, assemble, order, factorise, solve, write %s);\n"
              "bare: CHOLMOD's analyse + factorise + solve of the same matrix, nothing else (its\n"
              "MB: the whole process, which assembled the matrix first); bareAMD: the same with\n"
              "AMD alone;\n"
              "ccx: CalculiX %s on the same mesh (CPS4), its default of one processor.\n"
              "Times in seconds, memory the peak resident size in MB; 1 thread unless marked.\n\n",
              "the listing and result files", "2.20");
  std::printf("%-22s %8s %7s %6s %7s %6s %7s %7s %7s %6s %7s %6s %7s %7s %6s\n", "mesh", "eqns",
              "kova", "MB", "bare", "MB", "bareAMD", "ccx", "ccx MB", "k/ccx", "k/bare", "k/AMD",
              "sky", "kova T", "bareT");
  for (const Row& r : rows) {
    // -1 marks a ccx figure that does not exist, as the note under the table says.
    auto ccx = [&](double v) { return r.ccxRun ? v : -1.0; };
    // The memory columns divide kilobytes by 1024 in whole numbers, so they round down. The ratios
    // are kova's time over the other's: 3 s against 2 s prints 1.500, and below 1 kova is the
    // faster.
    std::printf(
        "%-22s %8lld %7.3f %6ld %7.3f %6ld %7.3f %7.2f %7ld %6.3f %7.3f %6.3f %7.2f %7.3f %6.3f\n",
        r.label.c_str(), static_cast<long long>(r.equations), r.kova.seconds,
        r.kova.peakKilobytes / 1024, r.bareDefault.Total(), r.bareDefaultRun.peakKilobytes / 1024,
        r.bareAmd.Total(),
                ccx(r.ccx.seconds), r.ccxRun ? r.ccx.peakKilobytes / 1024 : -1,
                r.ccxRun ? r.kova.seconds / r.ccx.seconds : -1.0,
                r.kova.seconds / r.bareDefault.Total(), r.kova.seconds / r.bareAmd.Total(),
                r.skylineRun ? r.skyline.seconds : -1.0, r.kovaThreads.seconds,
                r.bareThreads.Total());
  }
  std::printf("\n(-1: not run.) k/ccx, k/bare, k/AMD: kova's wall time over ccx's, the bare default"
              " solve's and the bare AMD solve's.\nsky: kova --solver skyline. kova T, bareT: the "
              "same with %d OpenBLAS threads.\n\n",
              bonusThreads);

  std::printf("kova's phases on the shuffled meshes (in-process, seconds), beside its I/O floor:\n");
  std::printf("%-22s %7s %7s %7s %7s %7s %7s %7s %7s %7s %7s\n", "mesh", "ANA MB", "LST MB", "read",
              "order", "assem", "factor", "solve", "write", "floor", "rd+wr/fl");
  for (const Row& r : rows) {
    // Numbered meshes have no phases, and a failed phase run leaves too few numbers; both are left
    // out, which also keeps the indices 0 to 5 below in range.
    if (r.phase.size() != 6) continue;
    // The last column sets reading plus writing, phases 0 and 5, against the floor: 0.3 s and 0.5
    // s over a floor of 0.4 s give 2.00.
    std::printf("%-22s %7.1f %7.1f %7.3f %7.3f %7.3f %7.3f %7.3f %7.3f %7.3f %7.2f\n",
                r.label.c_str(), r.anaMb, r.listingMb, r.phase[0], r.phase[1], r.phase[2],
                r.phase[3], r.phase[4], r.phase[5], r.kovaFloor.seconds,
                (r.phase[0] + r.phase[5]) / r.kovaFloor.seconds);
  }
  std::printf("\nread: the analysis file with the listing's and mesh file's sections written as "
              "it is read;\nwrite: the displacements and element results; floor: a process "
              "that only reads NAME.ANA and writes\nfiles as large as NAME.LST, NAME.MSH and "
              "NAME.NVL.\n\n");

  std::printf("kovavtk on the shuffled meshes' results:\n");
  std::printf("%-22s %10s %8s %8s %8s %6s\n", "mesh", "MSH+NVL MB", "vtu MB", "kovavtk", "floor",
              "ratio");
  for (const Row& r : rows) {
    // The phases serve here as the mark of a shuffled mesh, so a mesh whose phase run failed is
    // missing from this table too, even if kovavtk ran.
    if (r.phase.size() != 6) continue;
    std::printf("%-22s %10.1f %8.1f %8.3f %8.3f %6.2f\n", r.label.c_str(), r.resultsMb, r.vtuMb,
                r.vtk.seconds, r.vtkFloor.seconds, r.vtk.seconds / r.vtkFloor.seconds);
  }
  std::printf("\nfloor: a process that reads NAME.MSH and NAME.NVL line by line and writes a file "
              "as large as NAME.vtu.\n");
  // With --keep the folder stays, with the input and result files of all the meshes.
  if (!keep) fs::remove_all(folder);
  return 0;
}
