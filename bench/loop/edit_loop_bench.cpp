// The edit-to-result loop on a plane stress plate of 100 nodes (24 x 3 elements): kovaip
// recalls the model, changes the force on one node and stores NAME.MOD and NAME.ANA; kova
// analyses NAME.ANA; kovaop loads the results, draws the deformed shape and saves it as a PNG.
// Each stage is a process of its own, headless, as a script or a user at a terminal runs them.
// Prints the median of each stage and of the whole loop, beside three starts of /bin/true (the
// floor of any loop of three programs), and each program's start and exit beside kova's.
//
// Usage: edit_loop_bench [RUNS] [--keep]   (default 101 runs; --keep leaves the files in /tmp)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/analysis/models.h"
#include "bench/support/bench_support.h"
#include "input/commands/view.h"
#include "input/model/model_file.h"
#include "input/program/shell.h"
#include "tests/input/screen_points.h"

namespace fs = std::filesystem;
namespace bench = kova::bench;

namespace {

constexpr int kColumns = 24, kRows = 3;  // (24 + 1) x (3 + 1) = 100 nodes

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A headless run of `argv` with the script `script` (written beside it as NAME.kvs).
bench::ProcessRun scripted(const fs::path& folder, const std::string& name,
                           const std::string& script, const std::vector<std::string>& argv) {
  bench::WriteFile(folder / (name + ".kvs"), script);
  return bench::RunProcess(folder, argv, "", bench::Environment{{"KOVA_SCRIPT", name + ".kvs"}});
}

void require(bool holds, const std::string& what) {
  if (!holds) throw std::runtime_error(what);
}

// The click on node (x, y) of the model in kovaip's view right after it recalled LOOP.MOD.
std::string clickOnNode(const fs::path& folder, double x, double y) {
  auto platform = kova::CreateHeadlessPlatform(kova::HeadlessOptions{});
  kova::input::InputState probe(*platform);
  kova::input::GraphicsStart(probe);
  const std::string bytes = contents(folder / "LOOP.MOD");
  require(kova::input::DecodeModel(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                   probe.model) == kova::input::DecodeStatus::kOk,
          "LOOP.MOD cannot be read");
  kova::input::FitAutoscaleWindow(probe);
  return kova::input::testing::ClickOn(x, y, probe.ui.view);
}

// kovaip's script: the force on the tip's top node set to (0, force), the model stored over
// LOOP.MOD and LOOP.ANA, the program left.
std::string editScript(const std::string& click, double force) {
  char y[32];
  std::snprintf(y, sizeof y, "%.1f", force);
  return "key f2\nkey f6\nkey f1\nline 0\nline " + std::string(y) + "\n" + click +
         "click right 5 5\nkey f10\nkey f10\nkey f1\nkey f2\nline loop\nline y\nkey space\n"
         "key space\nkey f7\nline y\n";
}

const char* const kLookScript = "key F1\nkey F1\nsnapshot loop.png\nkey F10\nkey F10\nline y\n";

struct Stages {
  std::vector<double> edit, analyse, look, whole, trueStarts;
};

void print(const char* what, const std::vector<double>& ms, double floor = 0) {
  std::printf("  %-46s %7.2f ms", what, bench::Median(ms));
  if (floor > 0) std::printf("   %5.2f x", bench::Median(ms) / floor);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 101;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--keep") {
      keep = true;
    } else {
      runs = std::max(1, std::atoi(argv[i]));
    }
  }
  const fs::path folder =
      fs::temp_directory_path() / ("kova_loop_bench_" + std::to_string(getpid()));
  fs::create_directories(folder);
  try {
    // The model: the benchmark's quad mesh, imported into kovaip and stored as LOOP.
    bench::WriteFile(folder / "SOURCE.ANA", bench::QuadModel(kColumns, kRows));
    const bench::ProcessRun imported = scripted(
        folder, "import", "key f1\nkey f2\nline loop\nkey space\nkey space\nkey f7\nline y\n",
        {KOVAIP_PROGRAM, "SOURCE.ANA"});
    require(imported.status == 0 && fs::exists(folder / "LOOP.MOD"), "kovaip did not store LOOP");
    const std::string click = clickOnNode(folder, kColumns, kRows);

    Stages t;
    for (int r = 0; r < runs; ++r) {
      const double force = -1.5 - r % 2;  // a new value each time, so that each store changes
      const bench::ProcessRun edit =
          scripted(folder, "edit", editScript(click, force), {KOVAIP_PROGRAM, "loop"});
      char written[32];
      std::snprintf(written, sizeof written, "%12.5E", force);
      require(edit.status == 0 && contents(folder / "LOOP.ANA").find(written) != std::string::npos,
              "kovaip did not store the edited force");
      const bench::ProcessRun analyse = bench::RunProcess(folder, {KOVA_PROGRAM, "loop"});
      require(analyse.status == 0, "kova failed");
      fs::remove(folder / "loop.png");
      const bench::ProcessRun look =
          scripted(folder, "look", kLookScript, {KOVAOP_PROGRAM, "loop"});
      require(look.status == 0 && fs::exists(folder / "loop.png"), "kovaop drew no picture");
      t.edit.push_back(edit.seconds * 1e3);
      t.analyse.push_back(analyse.seconds * 1e3);
      t.look.push_back(look.seconds * 1e3);
      t.whole.push_back((edit.seconds + analyse.seconds + look.seconds) * 1e3);
      double starts = 0;
      for (int k = 0; k < 3; ++k) starts += bench::RunProcess(folder, {"/bin/true"}).seconds * 1e3;
      t.trueStarts.push_back(starts);
    }

    // Each program's start and exit: kova's version, the graphical programs' versions, and a
    // headless start that leaves at the first question (kovaip's EXIT, kovaop's name question
    // declined).
    std::vector<double> kova, ipVersion, opVersion, ipStart, opStart;
    for (int r = 0; r < runs; ++r) {
      kova.push_back(bench::RunProcess(folder, {KOVA_PROGRAM, "--version"}).seconds * 1e3);
      ipVersion.push_back(bench::RunProcess(folder, {KOVAIP_PROGRAM, "--version"}).seconds * 1e3);
      opVersion.push_back(bench::RunProcess(folder, {KOVAOP_PROGRAM, "--version"}).seconds * 1e3);
      const bench::ProcessRun ip = scripted(folder, "leave", "key f7\nline y\n", {KOVAIP_PROGRAM});
      const bench::ProcessRun op = scripted(folder, "decline", "line\nline e\n", {KOVAOP_PROGRAM});
      require(ip.status == 0 && op.status == 2, "a start and exit went wrong");
      ipStart.push_back(ip.seconds * 1e3);
      opStart.push_back(op.seconds * 1e3);
    }

    std::printf(
        "edit-to-result loop on a plane stress plate of %d nodes, %d elements, headless;\n"
        "median of %d runs (wall time of each process, from fork to exit)\n\n",
        (kColumns + 1) * (kRows + 1), kColumns * kRows, runs);
    const double floor = bench::Median(t.trueStarts);
    print("three starts of /bin/true (the floor)", t.trueStarts);
    print("kovaip: recall, one force edited, store", t.edit);
    print("kova: analysis", t.analyse);
    print("kovaop: load, deformed plot, snapshot", t.look);
    print("the whole loop (target 15 ms), over the floor", t.whole, floor);
    std::printf("\nstart and exit, over kova --version (target 2 x)\n");
    const double kovaMs = bench::Median(kova);
    print("kova --version", kova);
    print("kovaip --version", ipVersion, kovaMs);
    print("kovaop --version", opVersion, kovaMs);
    print("kovaip headless: title, main menu, EXIT", ipStart, kovaMs);
    print("kovaop headless: title, name question declined", opStart, kovaMs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "edit_loop_bench: %s (files kept in %s)\n", e.what(), folder.c_str());
    return 1;
  }
  if (keep) {
    std::printf("\nfiles in %s\n", folder.c_str());
  } else {
    fs::remove_all(folder);
  }
  return 0;
}
