// Benchmark of kovamsh on many physical groups: a truss of N bars along a line whose N + 1
// points are each a point entity, every point but the first in a FORCE group of its own (Gmsh keeps
// a name to one group), so that the mesh has N + 2 groups on N + 1 point entities and N curves.
// Prints kovamsh's wall time for N = 1250 to 10000: it should grow as N, not as N squared.
//
// Usage: kovamsh_groups_bench [runs]   (default 3 runs of each size)
//
// Like kovamsh, this program links Gmsh's library (GPL).
#include <gmsh.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"

namespace fs = std::filesystem;
using kova::bench::Median;
using kova::bench::ProcessRun;
using kova::bench::RunProcess;

namespace {

void makeTruss(const fs::path& mesh, int bars) {
  gmsh::initialize(0, nullptr, false);
  gmsh::option::setNumber("General.Terminal", 0);
  gmsh::model::add("truss");
  std::vector<int> points, lines;
  for (int i = 0; i <= bars; ++i) points.push_back(gmsh::model::geo::addPoint(i, 0, 0));
  for (int i = 0; i < bars; ++i)
    lines.push_back(gmsh::model::geo::addLine(points[i], points[i + 1]));
  gmsh::model::geo::synchronize();
  gmsh::model::setPhysicalName(1, gmsh::model::addPhysicalGroup(1, lines), "MATERIAL 2E5 1");
  gmsh::model::setPhysicalName(0, gmsh::model::addPhysicalGroup(0, {points[0]}), "FIX XY");
  for (int i = 1; i <= bars; ++i) {
    gmsh::model::setPhysicalName(0, gmsh::model::addPhysicalGroup(0, {points[i]}),
                                 "FORCE " + std::to_string(i) + " 0");
  }
  gmsh::model::mesh::generate(1);
  gmsh::option::setNumber("Mesh.MshFileVersion", 4.1);
  gmsh::write(mesh.string());
  gmsh::finalize();
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const fs::path folder =
      fs::temp_directory_path() / ("kovamsh_groups_bench_" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::printf("kovamsh on a truss of N bars with N + 2 physical groups; medians of %d runs\n\n",
              runs);
  std::printf("%8s %8s %12s %14s\n", "N", "groups", "kovamsh ms", "ms per group");
  for (const int bars : {1250, 2500, 5000, 10000}) {
    const fs::path mesh = folder / ("truss-" + std::to_string(bars) + ".msh");
    makeTruss(mesh, bars);
    std::vector<double> seconds;
    for (int r = 0; r < runs; ++r) {
      const ProcessRun run = RunProcess(folder, {KOVAMSH_PROGRAM, mesh.string()});
      if (run.status != 0) {
        std::fprintf(stderr, "kovamsh failed on %s\n", mesh.c_str());
        return 1;
      }
      seconds.push_back(run.seconds);
    }
    const double ms = Median(seconds) * 1e3;
    std::printf("%8d %8d %12.0f %14.3f\n", bars, bars + 2, ms, ms / (bars + 2));
  }
  std::printf(
      "\nkovamsh should read 10000 groups in well under 5 s, and its time per group stay\n"
      "about the same as N grows.\n");
  fs::remove_all(folder);
  return 0;
}
