// kovaop on result files that kova writes: the models beside this test (one per element type)
// and the bundled examples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "kovaop_harness.h"

namespace kova::test {
namespace {

namespace fs = std::filesystem;

// Copies NAME.ANA into its own folder and analyses it with kova; returns the model name as
// typed at kovaop's name question (folder included, lower case).
std::string analyse(const fs::path& ana) {
  const std::string name = ana.stem().string();
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // One folder per test, so that tests run in parallel never share files.
  const fs::path folder = fs::path("kova_runs") /
                          ::testing::UnitTest::GetInstance()->current_test_info()->name() / lower;
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(ana, folder / ana.filename());
  const std::string kova = std::string(KOVA_BINARY_DIR) + "/analysis/kova";
  const std::string command =
      "cd " + folder.string() + " && echo " + name + " | " + kova + " > kova.out 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_TRUE(fs::exists(folder / (name + ".MSH"))) << name;
  EXPECT_TRUE(fs::exists(folder / (name + ".NVL"))) << name;
  // Typed in lower case: kovaop finds NAME.MSH and NAME.NVL.
  return (folder / lower).string();
}

int drawingPixels(const Session& s, std::initializer_list<int> colours) {
  const Layout& l = s.state->ui.layout;
  int count = 0;
  for (const int c : colours) {
    count += CountColour(*s.platform, l.drawLeft, l.drawTop, l.drawRight, l.drawBottom, c);
  }
  return count;
}

const std::initializer_list<int> kLevelColours = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12};

// The deformed plot of a model, left waiting in the view menu.
Session deformed(const std::string& typed) {
  Session s = RunProgram("line " + typed + "\nkey F1\nkey F1\n");
  EXPECT_TRUE(s.exhausted);
  return s;
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path model(const std::string& name) {
  return fs::path(FixturePath("models")) / (name + ".ANA");
}

TEST(KovaResults, CantileverBeamTipDeflectionAndItsCurve) {
  const std::string typed = analyse(model("OPFRAME"));
  Session s = deformed(typed);
  const ResultStore& r = s.state->results;
  ASSERT_EQ(r.elementType, ElementType::kBeam);
  // P L^3 / (3 E I) = 10 x 8^3 / (3 x 2E5 x 0.1), downwards.
  EXPECT_NEAR(r.maxDispY, -10.0 * 512 / (3 * 2e5 * 0.1), 5e-6);  // 4 digits in the file
  EXPECT_NEAR(r.dispScale, 0.09 * 8 / std::fabs(r.maxDispY), 1e-9);
  // The free end drawn at its displaced place, the clamped end on the undeformed axis.
  EXPECT_TRUE(ColourNear(*s.state, 8, r.maxDispY * r.dispScale, 11));
  EXPECT_TRUE(ColourNear(*s.state, 0, 0, 11));
  EXPECT_EQ(WorldPixelColour(*s.state, 7, 0), 14);

  // Combined stresses: four elements in pairs on one page.
  Session chart = RunProgram("line " + typed + "\nkey F8\nline c\n");
  EXPECT_TRUE(chart.exhausted);
  EXPECT_GT(drawingPixels(chart, {15}), 1000);
  // Flexure at the clamped end: M c / I = 10 x 8 x 0.5 / 0.1.
  EXPECT_NEAR(chart.state->results.resultValues[1][2], 400, 1e-6);
}

TEST(KovaResults, TrussDeformsAndChartsItsForces) {
  const std::string typed = analyse(model("OPTRUSS"));
  Session s = deformed(typed);
  ASSERT_EQ(s.state->results.elementType, ElementType::kTruss);
  EXPECT_GT(drawingPixels(s, {11}), 100);
  EXPECT_GT(drawingPixels(s, {14}), 100);
  Session chart = RunProgram("line " + typed + "\nkey F7\nline f\n");
  EXPECT_TRUE(chart.exhausted);
  EXPECT_GT(drawingPixels(chart, {15}), 1000);
}

TEST(KovaResults, EveryTwoDTypeDrawsDeformedShapeAndContours) {
  for (const char* name : {"OPSTRESS", "OPSTRAIN", "OPAXI"}) {
    const std::string typed = analyse(model(name));
    Session s = deformed(typed);
    EXPECT_TRUE(IsQuadrilateralType(s.state->results.elementType)) << name;
    EXPECT_EQ(s.state->results.outlineCount, 6) << name;
    EXPECT_GT(drawingPixels(s, {11}), 100) << name;
    Session mises = RunProgram("line " + typed + "\nkey F6\n");
    EXPECT_TRUE(mises.exhausted) << name;
    EXPECT_GT(drawingPixels(mises, kLevelColours), 50) << name;
    // The T stress is the hoop stress of the ring, and 0 in the plane models.
    Session hoop = RunProgram("line " + typed + "\nkey F5\n");
    if (std::string(name) == "OPAXI") {
      EXPECT_GT(drawingPixels(hoop, kLevelColours), 50);
    } else {
      EXPECT_EQ(drawingPixels(hoop, kLevelColours), 0) << name;
    }
  }
}

TEST(KovaResults, BundledExamplesShowTheirClosedFormResults) {
  const fs::path examples = fs::path(KOVA_SOURCE_DIR) / "examples";
  if (!fs::exists(examples / "TRUSS.ANA")) GTEST_SKIP() << "no bundled examples yet";
  // TRUSS: method of joints, the largest force the end diagonals' -12.5.
  Session truss = RunProgram("line " + analyse(examples / "TRUSS.ANA") + "\nkey F7\nline f\n");
  const Layout& l = truss.state->ui.layout;
  EXPECT_TRUE(
      TextShown(*truss.platform, l.statusX + 5, l.legendY + 6 * l.lineStep, "5      12.5", 15));
  // PLATE: tip deflection 0.1291 downwards.
  Session plate = deformed(analyse(examples / "PLATE.ANA"));
  EXPECT_NEAR(plate.state->results.maxDispY, -0.1291, 5e-4);
  EXPECT_TRUE(TextShown(*plate.platform, l.statusX, l.legendY + 5 * l.lineStep, "Y -0.129", 15));
  // CYLINDER: inner radial displacement 9.518E-5, and a hoop stress to contour.
  const std::string cylinder = analyse(examples / "CYLINDER.ANA");
  Session ring = deformed(cylinder);
  EXPECT_NEAR(ring.state->results.maxDispX, 9.518e-5, 5e-8);
  Session hoop = RunProgram("line " + cylinder + "\nkey F5\n");
  EXPECT_GT(drawingPixels(hoop, kLevelColours), 50);
  // FRAME: sway 2.662E-3 to 2.677E-3.
  Session frame = deformed(analyse(examples / "FRAME.ANA"));
  EXPECT_GT(frame.state->results.maxDispX, 2.66e-3);
  EXPECT_LT(frame.state->results.maxDispX, 2.68e-3);
}

// kova ends both result files with a line end: a file without one was cut short, perhaps inside
// its last number (PLATE.MSH without its last two bytes names node 8 instead of 80, and the
// element would be drawn across the plate).
TEST(KovaResults, ResultFilesCutShortAreRefusedNamingTheFileAndLine) {
  const fs::path examples = fs::path(KOVA_SOURCE_DIR) / "examples";
  const fs::path folder = fs::path(analyse(examples / "PLATE.ANA")).parent_path();
  const std::string mesh = ReadWhole(folder / "PLATE.MSH");
  const std::string values = ReadWhole(folder / "PLATE.NVL");
  struct Case {
    const char* name;
    std::size_t meshCut, valuesCut;  // bytes taken from the end of each file
    std::string problem;
  };
  const Case cases[] = {
      {"CUTMSH", 2, 0,
       "CUTMSH.MSH line 151: the file is cut short, its last line has no line end (the nodes of "
       "element 64)"},
      {"CUTNVL", 0, 2,
       "CUTNVL.NVL line 149: the file is cut short, its last line has no line end (the stresses "
       "of element 64)"},
      {"ENDNVL", 0, 1,
       "ENDNVL.NVL line 149: the file is cut short, its last line has no line end (the stresses "
       "of element 64)"},
  };
  for (const Case& c : cases) {
    const std::string name = c.name;
    std::ofstream(folder / (name + ".MSH"), std::ios::binary)
        << mesh.substr(0, mesh.size() - c.meshCut);
    std::ofstream(folder / (name + ".NVL"), std::ios::binary)
        << values.substr(0, values.size() - c.valuesCut);
    ::testing::internal::CaptureStderr();
    Session run = RunProgram("line " + (folder / name).string() + "\n");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.status, kExitFileFailure) << name;
    EXPECT_FALSE(run.platform->inGraphicsMode()) << name;
    EXPECT_EQ(errors, " " + (folder / c.problem).string() +
                          "\nKOVAOP: the result files cannot be used, nothing plotted\n")
        << name;
  }
}

TEST(KovaResults, BundledExamples) {
  const fs::path examples = fs::path(KOVA_SOURCE_DIR) / "examples";
  std::vector<fs::path> models;
  if (fs::exists(examples)) {
    for (const auto& entry : fs::directory_iterator(examples)) {
      if (entry.path().extension() == ".ANA") models.push_back(entry.path());
    }
  }
  if (models.empty()) GTEST_SKIP() << "no bundled examples yet";
  for (const fs::path& ana : models) {
    const std::string typed = analyse(ana);
    Session s = deformed(typed);
    const ResultStore& r = s.state->results;
    ASSERT_GT(r.nodeCount, 0) << ana;
    EXPECT_GT(drawingPixels(s, {11}), 50) << ana;
    const std::string chart = r.elementType == ElementType::kTruss  ? "key F7\nline s\n"
                              : r.elementType == ElementType::kBeam ? "key F8\nline f\n"
                                                       : "key F6\n";
    // Charts of many elements stop at the page message: answered with keys until done.
    std::string keys;
    for (int page = 0; page < r.elementCount / 8 + 1; ++page) keys += "key Space\n";
    Session plot =
        RunProgram("line " + typed + "\n" + chart + (IsTwoNodeType(r.elementType) ? keys : ""));
    EXPECT_TRUE(plot.exhausted) << ana;
    if (IsTwoNodeType(r.elementType)) {
      EXPECT_GT(drawingPixels(plot, {15}), 500) << ana;
    } else {
      EXPECT_GT(drawingPixels(plot, kLevelColours), 50) << ana;
    }
  }
}

}  // namespace
}  // namespace kova::test
