// The manual cannot drift from the programs: scripts/figures makes every figure again from the
// scripts beside the manual, and each figure the manual shows must come out pixel for pixel as
// committed. The same run is the tutorial end to end (kovaip builds and stores the model, kova
// analyses it, kovaop shows it), and its displacements are checked against the closed form the
// manual quotes.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/std_regex.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = KOVA_SOURCE_DIR;
const fs::path kFigures = kSource / "docs" / "figures";

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Picture {
  int width = 0, height = 0;
  std::vector<png_byte> rgba;
};

// The decoded pixels, whatever the PNG's own encoding.
bool decode(const fs::path& path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

// scripts/figures has run once before these tests (the CTest fixture ManualFigures.Make),
// writing figures-new/, figures-work/ and its status into figures.status.
class ManualFigures : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream in("figures.status");
    if (!(in >> status_)) status_ = -1;
  }
  static int status_;
};
int ManualFigures::status_ = -1;

// Every figure that docs/manual.md shows, as written there (figures/NAME.png).
std::set<std::string> figuresShown() {
  const std::string manual = readText(kSource / "docs" / "manual.md");
  const std::regex figure(R"(\(figures/([A-Za-z0-9_.-]+\.png)\))");
  std::set<std::string> names;
  for (std::sregex_iterator it(manual.begin(), manual.end(), figure), end; it != end; ++it) {
    names.insert((*it)[1]);
  }
  return names;
}

std::set<std::string> pngsIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
  }
  return names;
}

TEST_F(ManualFigures, EveryFigureComesOutPixelForPixelAsCommitted) {
  ASSERT_EQ(status_, 0) << readText("figures.log");
  const std::set<std::string> shown = figuresShown();
  ASSERT_FALSE(shown.empty());
  for (const std::string& name : shown) {
    Picture committed, made;
    ASSERT_TRUE(decode(kFigures / name, committed)) << name << " is not committed";
    ASSERT_TRUE(decode(fs::path("figures-new") / name, made)) << name << " was not made";
    ASSERT_EQ(made.width, committed.width) << name;
    ASSERT_EQ(made.height, committed.height) << name;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < made.rgba.size(); i += 4) {
      if (!std::equal(made.rgba.begin() + i, made.rgba.begin() + i + 4, committed.rgba.begin() + i))
        ++differing;
    }
    EXPECT_EQ(differing, 0u) << name << " differs from the program's picture; run scripts/figures";
  }
}

TEST_F(ManualFigures, TheCommittedFiguresAreExactlyThoseTheScriptsMakeAndTheManualShows) {
  ASSERT_EQ(status_, 0) << readText("figures.log");
  EXPECT_EQ(pngsIn(kFigures), pngsIn("figures-new"));
  EXPECT_EQ(pngsIn(kFigures), figuresShown());
}

// The X, Y and Z displacements of nodes 1 to `nodes` in the listing's displacement section.
std::vector<std::array<double, 3>> listedDisplacements(const fs::path& listing, int nodes) {
  std::istringstream in(readText(listing));
  std::string line;
  while (std::getline(in, line) && line.find("NODE    X-DISP") == std::string::npos) {
  }
  std::vector<std::array<double, 3>> result;
  for (int n = 1; n <= nodes && std::getline(in, line); ++n) {
    std::istringstream row(line);
    int node = 0;
    double x = 0, y = 0, z = 0;
    row >> node >> x >> y >> z;
    EXPECT_EQ(node, n) << line;
    result.push_back({x, y, z});
  }
  return result;
}

TEST_F(ManualFigures, TheTutorialTrussMovesAsTheClosedFormSays) {
  ASSERT_EQ(status_, 0) << readText("figures.log");
  // The closed form of the manual: statics gives the bar forces, the bar elongations
  // e = N L / (E A) and the roller's line give the node displacements.
  const double P = 100, EA = 2.0E8 * 1.0E-3, L = 8, h = 3, d = 5, alpha = 30 * M_PI / 180;
  const double n12 = P * (L / (4 * h) - std::tan(alpha) / 2);
  const double n13 = -P * d / (2 * h);
  const double e12 = n12 * L / EA, e13 = n13 * d / EA;
  const double u2 = e12, v2 = e12 * std::tan(alpha);
  const double c = (L / 2) / d, s = h / d;
  const double u3 = (c * u2 - s * v2) / (2 * c);
  const double v3 = (2 * e13 - c * u2 + s * v2) / (2 * s);
  // The numbers the manual quotes.
  EXPECT_NEAR(u2, 1.5120E-3, 5E-8);
  EXPECT_NEAR(v2, 8.7293E-4, 5E-8);
  EXPECT_NEAR(u3, 4.2863E-4, 5E-8);
  EXPECT_NEAR(v3, -4.0437E-3, 5E-8);

  const auto listed = listedDisplacements("figures-work/TUTOR.LST", 3);
  ASSERT_EQ(listed.size(), 3u);
  const double expected[3][2] = {{0, 0}, {u2, v2}, {u3, v3}};
  for (int n = 0; n < 3; ++n) {
    for (int k = 0; k < 2; ++k) {
      // The listing writes five significant digits.
      EXPECT_NEAR(listed[n][k], expected[n][k], 5E-5 * std::fabs(expected[n][k]) + 1E-12)
          << "node " << n + 1 << (k == 0 ? " X" : " Y");
    }
  }
  // The manual quotes the analysis file kovaip wrote whole, and lines of the listing as kova
  // wrote them.
  const std::string manual = readText(kSource / "docs" / "manual.md");
  EXPECT_NE(manual.find("```\n" + readText("figures-work/TUTOR.ANA") + "```"), std::string::npos);
  const std::string listing = readText("figures-work/TUTOR.LST");
  const std::size_t excerpt = manual.find("```\nN O D E S  O N  I N C L I N E D");
  ASSERT_NE(excerpt, std::string::npos);
  std::istringstream quoted(
      manual.substr(excerpt + 4, manual.find("```", excerpt + 4) - (excerpt + 4)));
  int lines = 0;
  for (std::string line; std::getline(quoted, line);) {
    if (line == "...") continue;
    EXPECT_NE(listing.find(line + "\n"), std::string::npos) << line;
    ++lines;
  }
  EXPECT_GT(lines, 15);
  // The reactions: the roller pushes with R = P / (2 cos a) normal to its line, node 1 takes the
  // rest; the listing writes them in the columns of the displacements.
  const double r = P / (2 * std::cos(alpha));
  const double reactions[2][2] = {{r * std::sin(alpha), P - r * std::cos(alpha)},
                                  {-r * std::sin(alpha), r * std::cos(alpha)}};
  const std::size_t table = listing.find("NODE    X-REACT       Y-REACT       Z-REACT\n");
  ASSERT_NE(table, std::string::npos) << "the tutorial's listing has no reactions";
  std::istringstream rows(listing.substr(listing.find('\n', table) + 1));
  for (int n = 0; n < 2; ++n) {
    int node = 0;
    double x = 0, y = 0, z = 0;
    rows >> node >> x >> y >> z;
    EXPECT_EQ(node, n + 1);
    EXPECT_NEAR(x, reactions[n][0], 5E-5 * std::fabs(reactions[n][0])) << "node " << n + 1;
    EXPECT_NEAR(y, reactions[n][1], 5E-5 * std::fabs(reactions[n][1])) << "node " << n + 1;
    EXPECT_EQ(z, 0.0);
  }
  // kovaip wrote the model file too, and kova the result files kovaop read.
  for (const char* file : {"TUTOR.MOD", "TUTOR.ANA", "TUTOR.MSH", "TUTOR.NVL"}) {
    EXPECT_TRUE(fs::exists(fs::path("figures-work") / file)) << file;
  }
}

TEST_F(ManualFigures, TheHandWrittenCantileverIsQuotedWholeAndBendsAsTheBeamFormulasSay) {
  ASSERT_EQ(status_, 0) << readText("figures.log");
  const std::string file = readText(kSource / "docs" / "CANTILEVER.ANA");
  EXPECT_NE(readText(kSource / "docs" / "manual.md").find("```\n" + file + "```"),
            std::string::npos);
  // Tip deflection P L^3 / (3 E I) and rotation P L^2 / (2 E I), both downwards (clockwise).
  const double P = 10, L = 4, EI = 2E8 * 8E-5;
  const auto listed = listedDisplacements("figures-work/CANTILEVER.LST", 5);
  ASSERT_EQ(listed.size(), 5u);
  // The listing writes five significant digits.
  auto near = [](double listedValue, double exact) {
    return std::fabs(listedValue - exact) <= 5E-5 * std::fabs(exact);
  };
  EXPECT_PRED2(near, listed[4][1], -P * L * L * L / (3 * EI));
  EXPECT_PRED2(near, listed[4][2], -P * L * L / (2 * EI));
  // Along the beam, v(x) = P x^2 (3 L - x) / (6 E I).
  for (int n = 1; n <= 3; ++n) {
    const double x = n;
    EXPECT_PRED2(near, listed[n][1], -P * x * x * (3 * L - x) / (6 * EI)) << "node " << n + 1;
  }
}

}  // namespace
