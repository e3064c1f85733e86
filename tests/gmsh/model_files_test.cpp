// The files of a converted model: NAME.ANA record by record, NAME.MAP, and how they replace (or
// leave) the files of an earlier run.
#include "gmsh/model_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "common/element_types.h"
#include "support/program_run.h"

namespace kova::mesh {
namespace {

namespace fs = std::filesystem;

// A beam model of three nodes and two elements: fixed at the first node, on a roller at the
// third, a force and a moment at the second; Gmsh's tags 5, 9, 2.
KovaModel SmallFrame() {
  KovaModel m;
  m.elementType = ElementType::kBeam;
  m.nodesPerElement = 2;
  m.gmshTag = {5, 9, 2};
  m.x = {0, 3, 6};
  m.y = {0, 4, 0.5};
  m.fixed = {kFixX | kFixY | kFixZ, 0, 0};
  const double none = std::numeric_limits<double>::quiet_NaN();
  m.rollerAngle = {none, none, -30};
  m.fx = {7, 10, 0};  // a force on a fixed direction is written all the same
  m.fy = {0, -2.5, 0};
  m.mz = {0, 1e-3, 0};
  m.materials = {{2e8, 0.01, 8e-5, 0.1}};
  m.elementNodes = {0, 1, 1, 2};
  m.elementMaterial = {1, 1};
  return m;
}

TEST(ModelFiles, TheAnalysisFileRecordByRecord) {
  std::ostringstream out;
  WriteAnalysisFile(SmallFrame(), "TITLE: frame.geo", out);
  // A roller leaves a beam's rotation free: only a FIX with Z holds it.
  EXPECT_EQ(out.str(),
            "TITLE: frame.geo\n"
            "3 1 1 1\n"
            "1 1 1 1 0E+00 0E+00 0E+00 0\n"
            "2 0 0 0 3E+00 4E+00 0E+00 0\n"
            "3 0 0 0 6E+00 5E-01 0E+00 0\n"
            "1\n"
            "3 -3E+01\n"
            "1 4\n"
            "1 1 7E+00\n"
            "2 1 1E+01\n"
            "2 2 -2.5E+00\n"
            "2 3 1E-03\n"
            "2 2 1\n"
            "1 2E+08 1E-02 8E-05 1E-01\n"
            "1 1 2 1 0\n"
            "2 2 3 1 0\n");

  // A plane model holds Z everywhere and has no moments.
  KovaModel plane = SmallFrame();
  plane.elementType = ElementType::kTruss;
  plane.materials = {{2e5, 1e-3}};
  std::ostringstream truss;
  WriteAnalysisFile(plane, "T", truss);
  EXPECT_NE(truss.str().find("\n2 0 0 1 3E+00 4E+00 0E+00 0\n"), std::string::npos);
  EXPECT_NE(truss.str().find("\n1 3\n"), std::string::npos);  // three loads, no moment
  EXPECT_EQ(truss.str().find(" 3 1E-03\n"), std::string::npos);
}

// The files of a model written as kovamsh's child writes them, into temporary files of the
// folder, then put in place as its parent does.
WrittenFiles WriteAndPlace(const KovaModel& model, const fs::path& ana, const fs::path& map) {
  std::string error;
  const TemporaryFile anaFile = CreateTemporaryFile(ana, error);
  const TemporaryFile mapFile = CreateTemporaryFile(map, error);
  EXPECT_EQ(error, "");
  bool mapWritten = false;
  {
    DescriptorStream anaStream(anaFile.fd), mapStream(mapFile.fd);
    mapWritten = WriteModelStreams(model, "T", anaStream, mapStream);
  }
  return PlaceModelFiles(anaFile.path, ana, mapFile.path, map, mapWritten);
}

// The names in `folder`, sorted.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ModelFiles, TheMapComesAndGoesWithTheNumbering) {
  const fs::path folder = test::TestFolder();
  const fs::path ana = folder / "FRAME.ANA", map = folder / "FRAME.MAP";
  WrittenFiles written = WriteAndPlace(SmallFrame(), ana, map);
  ASSERT_EQ(written.error, "");
  EXPECT_TRUE(written.mapWritten);
  EXPECT_EQ(test::ReadFile(map), "GMSH NODE  KOVA NODE\n5 1\n9 2\n2 3\n");
  EXPECT_EQ(test::ReadFile(ana).substr(0, 2), "T\n");

  // Numbered as Gmsh numbers: the map of the last run (in any case) is removed.
  KovaModel same = SmallFrame();
  same.gmshTag = {1, 2, 3};
  fs::rename(map, folder / "frame.map");
  written = WriteAndPlace(same, ana, map);
  ASSERT_EQ(written.error, "");
  EXPECT_FALSE(written.mapWritten);
  EXPECT_TRUE(written.mapRemoved);
  EXPECT_EQ(Names(folder), std::vector<std::string>{"FRAME.ANA"});
}

TEST(ModelFiles, TemporaryNamesStayWithinTheFileSystemsLimitAndApart) {
  const fs::path folder = test::TestFolder();
  const fs::path ana = folder / (std::string(246, 'L') + ".ANA");  // a name of 250 characters
  std::string error;
  const TemporaryFile first = CreateTemporaryFile(ana, error);
  const TemporaryFile second = CreateTemporaryFile(ana, error);
  ASSERT_EQ(error, "");
  EXPECT_NE(first.path, second.path);
  EXPECT_LE(first.path.filename().string().size(), 255u);
  EXPECT_EQ(first.path.filename().string().find(std::string(200, 'L')), 0u);
  close(first.fd);
  close(second.fd);
  EXPECT_EQ(CreateTemporaryFile(folder / "none" / "A.ANA", error).fd, -1);
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST(ModelFiles, AFileThatCannotBePutInPlaceLeavesTheEarlierOnes) {
  const fs::path folder = test::TestFolder();
  // The analysis file's name is taken by a folder: nothing is written, the old map stays.
  fs::create_directory(folder / "FRAME.ANA");
  test::WriteFile(folder / "FRAME.MAP", "OLD\n");
  WrittenFiles written = WriteAndPlace(SmallFrame(), folder / "FRAME.ANA", folder / "FRAME.MAP");
  EXPECT_NE(written.error.find("cannot write"), std::string::npos);
  EXPECT_EQ(test::ReadFile(folder / "FRAME.MAP"), "OLD\n");

  // The map cannot be put in place: the analysis file stays the earlier one too.
  fs::remove(folder / "FRAME.ANA");
  fs::remove(folder / "FRAME.MAP");
  test::WriteFile(folder / "FRAME.ANA", "EARLIER\n");
  fs::create_directory(folder / "FRAME.MAP");
  written = WriteAndPlace(SmallFrame(), folder / "FRAME.ANA", folder / "FRAME.MAP");
  EXPECT_NE(written.error.find("cannot write"), std::string::npos);
  EXPECT_EQ(test::ReadFile(folder / "FRAME.ANA"), "EARLIER\n");
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"FRAME.ANA", "FRAME.MAP"}));
}

}  // namespace
}  // namespace kova::mesh
