// kovavtk end to end: kova analyses a small model of each element type, kovavtk writes NAME.vtu,
// and VTK's own reader (Debian's python3-vtk9) reads it back for comparison with the result
// files. Also the messages and exit status for missing or unusable files and the command line.
#include "vtk/kovavtk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "support/faulty_files.h"
#include "support/program_run.h"

namespace kova {
namespace {

namespace fs = std::filesystem;
const fs::path kFixtures = KOVA_FIXTURES;
const fs::path kExamples = fs::path(KOVA_SOURCE_DIR) / "examples";

using test::ProgramRun;
using test::ReadFile;
using test::RunInFolder;
using test::TestFolder;
using test::WriteFile;

// The path is in single quotes so that a folder name with a space stays one word of the command
// line.
const std::string kKovavtk = std::string("'") + KOVAVTK_PROGRAM + "'";

// The numbers of every line of a text.
std::vector<std::vector<double>> numbers(const std::string& text) {
  // Each line gives exactly one row, even when it holds no number, so row i is line i + 1 of the
  // file. Reading a row stops at the first field that is not a number: a title such as "ONE BAR"
  // gives an empty row, and so does a blank line.
  std::vector<std::vector<double>> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::vector<double> row;
    for (double value; fields >> value;) row.push_back(value);
    rows.push_back(row);
  }
  return rows;
}

// What the result files say, read here on their own: the groups of the mesh file and the
// values of the nodal values file.
struct Expected {
  struct Group {
    int type = 0;
    std::vector<std::vector<int>> elements;
    std::vector<std::vector<double>> values;  // 2, 4 or 16 per element
  };
  // Every group repeats the node count, so this ends up as the count of the last group read; the
  // coordinates come from the first group's node lines.
  int nodes = 0;
  // The third nodal value is kept without a meaning here: expectReadBack takes it as a rotation
  // when the model has beams and as the Z displacement otherwise.
  std::vector<double> x, y, z, ux, uy, third;
  std::vector<Group> groups;
};

// Both texts must be whole and well formed, since rows are indexed without checks. For kMesh, row
// 1 gives 2 nodes, 1 element and type 1, rows 2 and 3 are the nodes, and row 4 is the element {1,
// 2}; the loop then ends at row 5, past the last one.
Expected expectedFrom(const std::string& meshText, const std::string& valuesText) {
  Expected ex;
  const auto mesh = numbers(meshText);
  // Row 0 is the title. Each pass starts at a group's header row; a blank line or the end of the
  // text closes the mesh.
  std::size_t line = 1;
  while (line < mesh.size() && !mesh[line].empty()) {
    Expected::Group group;
    ex.nodes = static_cast<int>(mesh[line][0]);
    const int elements = static_cast<int>(mesh[line][1]);
    group.type = static_cast<int>(mesh[line][2]);
    const bool first = ex.groups.empty();
    if (first) ex.z.assign(ex.nodes, 0.0);
    for (int n = 0; n < ex.nodes; ++n) {
      const auto& row = mesh[line + 1 + n];
      if (first) {
        ex.x.push_back(row[0]);
        ex.y.push_back(row[1]);
      }
      // Only a truss group's node lines supply Z. Nodes keep 0 when no truss group is present, and
      // a later group of another type leaves the Z already read alone.
      if (group.type == 1) ex.z[n] = row[2];
    }
    // Steps over the header and the node lines to the first element. The loop below then leaves
    // `line` on the next group's header.
    line += 1 + ex.nodes;
    for (int e = 0; e < elements; ++e, ++line) {
      group.elements.emplace_back(mesh[line].begin(), mesh[line].end());
    }
    ex.groups.push_back(group);
  }
  const auto values = numbers(valuesText);
  for (int n = 0; n < ex.nodes; ++n) {
    ex.ux.push_back(values[n][0]);
    ex.uy.push_back(values[n][1]);
    ex.third.push_back(values[n][2]);
  }
  // The element results are joined into one run of numbers, because they are cut up by count and
  // not by line: an element's values may take one line or several.
  std::vector<double> rest;
  for (std::size_t l = ex.nodes; l < values.size(); ++l) {
    rest.insert(rest.end(), values[l].begin(), values[l].end());
  }
  // `at` runs on across the groups, so the results must stand in the same order as the groups and
  // elements of the mesh file. In kValues, 20 and 10 follow the two nodal rows and become the two
  // values of the one truss.
  std::size_t at = 0;
  for (Expected::Group& group : ex.groups) {
    // The 16 values of a 2-D element are four stresses at each of four corners, with corner k
    // starting at 4 * k. A triangle has all 16 too.
    const std::size_t count = group.type == 1 ? 2 : group.type == 2 ? 4 : 16;
    for (std::size_t e = 0; e < group.elements.size(); ++e, at += count) {
      group.values.emplace_back(rest.begin() + at, rest.begin() + at + count);
    }
  }
  return ex;
}

// What VTK read back, from read_vtu.py's lines.
struct ReadBack {
  // The -1 cannot equal a real count, so output without a "points" or "cells" line fails the first
  // comparisons instead of passing as an empty model.
  int points = -1, cells = -1;
  std::vector<std::vector<double>> point;
  std::vector<std::vector<int>> cell;  // type, then the point ids
  std::map<std::string, std::vector<double>> pointData, cellData;
  // Point and cell arrays share this map, so an array name used for both would keep only the
  // component count read last.
  std::map<std::string, int> components;
};

// The first word of a line decides how the rest is read, and lines of another kind are skipped. An
// array line holds its name, its number of components and then all values in one flat run, so
// component c of point n is at n * components + c.
ReadBack parseReadBack(const std::string& text) {
  ReadBack r;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::string kind;
    f >> kind;
    if (kind == "points") {
      f >> r.points;
    } else if (kind == "cells") {
      f >> r.cells;
    } else if (kind == "point") {
      std::vector<double> p(3);
      f >> p[0] >> p[1] >> p[2];
      r.point.push_back(p);
    } else if (kind == "cell") {
      std::vector<int> c;
      for (int v; f >> v;) c.push_back(v);
      r.cell.push_back(c);
    } else if (kind == "pointdata" || kind == "celldata") {
      std::string name;
      int comps = 0;
      f >> name >> comps;
      std::vector<double> values;
      for (double v; f >> v;) values.push_back(v);
      (kind == "pointdata" ? r.pointData : r.cellData)[name] = values;
      r.components[name] = comps;
    }
  }
  return r;
}

bool vtkAvailable() {
  // The import is tried with the same interpreter that later runs the reading script, so a python3
  // found elsewhere on PATH cannot give a different answer.
  return std::system("/usr/bin/python3 -c 'import vtkmodules.vtkIOXML' > /dev/null 2>&1") == 0;
}

// The in-plane stresses are turned into principal ones by Mohr's circle, centre a and radius r,
// and `st` is the third principal stress. With sx = 100 and the rest 0, a = r = 50, s1 = 100, s2 =
// 0, and the result is sqrt((10000 + 0 + 10000) / 2) = 100.
double vonMises(double sx, double sy, double sxy, double st) {
  const double a = (sx + sy) / 2, r = std::hypot((sx - sy) / 2, sxy);
  const double s1 = a + r, s2 = a - r;
  return std::sqrt(((s1 - s2) * (s1 - s2) + (s2 - st) * (s2 - st) + (st - s1) * (st - s1)) / 2);
}

struct Model {
  // Also the base name of the files in the test folder and the name of the test case, so it must
  // be unique and made of characters googletest accepts in a test name.
  const char* name;
  fs::path analysis;
  std::string from, to;  // a text replaced in the analysis file (another element type)
  const char* types;     // what it holds
};

// googletest finds this by its name and argument type when it prints the parameter; without it a
// Model would appear as raw bytes.
void PrintTo(const Model& model, std::ostream* out) {
  *out << model.name << " (" << model.types << ")";
}

class KovavtkModels : public ::testing::TestWithParam<Model> {};

void expectReadBack(const ReadBack& back, const Expected& ex);

TEST_P(KovavtkModels, VtkReadsBackTheResultFiles) {
  if (!vtkAvailable()) {
    GTEST_SKIP() << "/usr/bin/python3 cannot import vtk: install Debian's python3-vtk9 "
                    "(scripts/deps does) to read the .vtu back";
  }
  const Model& m = GetParam();
  const fs::path folder = TestFolder();
  std::string analysis = ReadFile(m.analysis);
  if (!m.from.empty()) {
    // A fixture edited so that the text no longer occurs must stop the test here; otherwise the
    // unchanged model would run under the other type's name.
    const std::size_t at = analysis.find(m.from);
    ASSERT_NE(at, std::string::npos);
    analysis.replace(at, m.from.size(), m.to);
  }
  WriteFile(folder / (std::string(m.name) + ".ANA"), analysis);
  const ProgramRun kova = RunInFolder(folder, std::string("'") + KOVA_PROGRAM + "' " + m.name);
  ASSERT_EQ(kova.status, 0) << kova.out;

  // The lower-case name finds the upper-case files, as in kovaop. Text arrays, then binary
  // arrays appended behind the XML: VTK reads the same from both.
  std::string lower = m.name;
  // tolower is undefined for a negative char, hence the cast to unsigned char first.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The expectation is built once from kova's own files, and both output forms are held against
  // it.
  const Expected ex = expectedFrom(ReadFile(folder / (std::string(m.name) + ".MSH")),
                                   ReadFile(folder / (std::string(m.name) + ".NVL")));
  // The second pass writes over the first pass's .vtu. The check on "ascii" shows that the option
  // took effect, so the binary pass cannot succeed on a text file.
  for (const char* option : {"", " --binary"}) {
    SCOPED_TRACE(option);
    const ProgramRun vtk = RunInFolder(folder, kKovavtk + " " + lower + option);
    ASSERT_EQ(vtk.status, 0) << vtk.out << vtk.errors;
    const fs::path vtu = folder / (std::string(m.name) + ".vtu");
    ASSERT_TRUE(fs::exists(vtu)) << vtk.out;
    EXPECT_EQ(ReadFile(vtu).find("format=\"ascii\"") == std::string::npos, *option != '\0');
    const ProgramRun read =
        RunInFolder(folder, "/usr/bin/python3 '" READ_VTU_SCRIPT "' '" + vtu.string() + "'");
    ASSERT_EQ(read.status, 0) << read.errors;
    expectReadBack(parseReadBack(read.out), ex);
  }
}

// What VTK read back is what the result files hold.
void expectReadBack(const ReadBack& back, const Expected& ex) {
  // An ASSERT leaves only this function, so the caller goes on with its next option. The count is
  // settled before the loop indexes the points by node.
  ASSERT_EQ(back.points, ex.nodes);
  for (int n = 0; n < ex.nodes; ++n) {
    EXPECT_DOUBLE_EQ(back.point[n][0], ex.x[n]) << n;
    EXPECT_DOUBLE_EQ(back.point[n][1], ex.y[n]) << n;
    EXPECT_DOUBLE_EQ(back.point[n][2], ex.z[n]) << n;
  }

  // Cells: every element of every group with its own type and nodes.
  std::vector<std::vector<int>> cells;
  std::vector<int> groupOf;
  bool beams = false, trusses = false, twoD = false;
  std::vector<double> trussForce, trussStress, beamValues[4];
  for (std::size_t g = 0; g < ex.groups.size(); ++g) {
    const Expected::Group& group = ex.groups[g];
    beams = beams || group.type == 2;
    trusses = trusses || group.type == 1;
    twoD = twoD || group.type >= 3;
    for (std::size_t e = 0; e < group.elements.size(); ++e) {
      const std::vector<int>& nodes = group.elements[e];
      std::vector<int> cell;
      if (group.type <= 2) {
        // These are VTK's cell type numbers: 3 a line, 5 a triangle, 9 a quadrilateral. The mesh
        // file counts nodes from 1 and VTK from 0. A triangle is stored as four nodes with the
        // third repeated: 5 6 9 9 becomes {5, 4, 5, 8}.
        cell = {3, nodes[0] - 1, nodes[1] - 1};
      } else if (nodes[2] == nodes[3]) {
        cell = {5, nodes[0] - 1, nodes[1] - 1, nodes[2] - 1};
      } else {
        cell = {9, nodes[0] - 1, nodes[1] - 1, nodes[2] - 1, nodes[3] - 1};
      }
      cells.push_back(cell);
      // Group numbers start at 1 in the output, in the order of the mesh file.
      groupOf.push_back(static_cast<int>(g) + 1);
      const std::vector<double>& v = group.values[e];
      // A VTK cell array has a value for every cell, so cells of other types are expected to hold
      // 0. Testing the type first also keeps v[i] within bounds, since a truss has only two
      // values.
      trussForce.push_back(group.type == 1 ? v[0] : 0.0);
      trussStress.push_back(group.type == 1 ? v[1] : 0.0);
      for (int i = 0; i < 4; ++i) beamValues[i].push_back(group.type == 2 ? v[i] : 0.0);
    }
  }
  ASSERT_EQ(back.cells, static_cast<int>(cells.size()));
  // The order counts as well: cells must follow the mesh file group by group, element by element,
  // which is what lets the arrays below be compared position by position.
  EXPECT_EQ(back.cell, cells);
  EXPECT_EQ(back.cellData.at("Group"), std::vector<double>(groupOf.begin(), groupOf.end()));
  // An array must be present exactly when the model has elements of its type; a column of zeros in
  // a model without trusses would fail here.
  EXPECT_EQ(back.cellData.count("TrussForce") == 1, trusses);
  if (trusses) {
    EXPECT_EQ(back.cellData.at("TrussForce"), trussForce);
    EXPECT_EQ(back.cellData.at("TrussStress"), trussStress);
  }
  EXPECT_EQ(back.cellData.count("BeamAxialStress") == 1, beams);
  if (beams) {
    const char* names[4] = {"BeamAxialStress", "BeamFlexureStressI", "BeamFlexureStressJ",
                            "BeamShearStress"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(back.cellData.at(names[i]), beamValues[i]) << names[i];
  }

  // Point data: the displacements, beams' rotations apart, and the nodal means of the corner
  // stresses of every 2-D element that meets a node.
  EXPECT_EQ(back.components.at("Displacement"), 3);
  const std::vector<double>& d = back.pointData.at("Displacement");
  for (int n = 0; n < ex.nodes; ++n) {
    // Displacements are compared without a tolerance: a value must come through the .vtu and VTK
    // as the same double that the result file gives.
    EXPECT_EQ(d[3 * n], ex.ux[n]) << n;
    EXPECT_EQ(d[3 * n + 1], ex.uy[n]) << n;
    // One beam group anywhere makes the third value a rotation at every node of the model, so the
    // Z displacement is then expected to be 0 throughout.
    EXPECT_EQ(d[3 * n + 2], beams ? 0.0 : ex.third[n]) << n;
  }
  EXPECT_EQ(back.pointData.count("Rotation") == 1, beams);
  if (beams) {
    EXPECT_EQ(back.pointData.at("Rotation"), ex.third);
  }
  EXPECT_EQ(back.pointData.count("VonMises") == 1, twoD);
  // Models of trusses and beams only are done here; the rest is about nodal stresses.
  if (!twoD) return;
  std::vector<std::vector<double>> sum(ex.nodes, std::vector<double>(4, 0.0));
  std::vector<int> count(ex.nodes, 0);
  for (const Expected::Group& group : ex.groups) {
    if (group.type < 3) continue;
    for (std::size_t e = 0; e < group.elements.size(); ++e) {
      const std::vector<int>& nodes = group.elements[e];
      // Counting the repeated corner again would weight that element double at the node. With 30
      // there from the triangle and 60 from one neighbour the mean is 45; counted twice it would
      // be 40.
      const int corners = nodes[2] == nodes[3] ? 3 : 4;  // a triangle's node 3 counts once
      for (int k = 0; k < corners; ++k) {
        ++count[nodes[k] - 1];
        for (int c = 0; c < 4; ++c) sum[nodes[k] - 1][c] += group.values[e][4 * k + c];
      }
    }
  }
  const char* names[4] = {"StressX", "StressY", "StressXY", "StressT"};
  for (int n = 0; n < ex.nodes; ++n) {
    double mean[4] = {0, 0, 0, 0};
    for (int c = 0; c < 4; ++c) {
      // A node that no 2-D element meets, as can occur in a mixed model, expects 0 and is kept
      // from a division by zero.
      if (count[n] > 0) mean[c] = sum[n][c] / count[n];
      const double got = back.pointData.at(names[c])[n];
      // The 1 in the tolerance makes it absolute near zero and relative for large stresses: 1e-12
      // at a mean of 0, about 1e-6 at a mean of 1e6.
      EXPECT_NEAR(got, mean[c], 1e-12 * (1 + std::fabs(mean[c]))) << names[c] << " node " << n;
    }
    // Von Mises is taken from the mean stresses and is not a mean of the elements' von Mises
    // values. Two elements with StressX 100 and -100 at a node give 0 here, where the other way
    // would give 100.
    const double want = vonMises(mean[0], mean[1], mean[2], mean[3]);
    EXPECT_NEAR(back.pointData.at("VonMises")[n], want, 1e-9 * (1 + want)) << "node " << n;
  }
}

// STRAIN is the STRIP fixture with the 3 of one line changed to 4, which makes plane strain out of
// plane stress without a second file.
INSTANTIATE_TEST_SUITE_P(
    EachElementType, KovavtkModels,
    ::testing::Values(Model{"TWOBAR", kFixtures / "TWOBAR.ANA", "", "", "truss"},
                      Model{"FRAME", kExamples / "FRAME.ANA", "", "", "beam"},
                      Model{"STRIP", kFixtures / "STRIP.ANA", "", "", "plane stress"},
                      Model{"STRAIN", kFixtures / "STRIP.ANA", "\n    3    2    1\n",
                            "\n    4    2    1\n", "plane strain"},
                      Model{"CYLINDER", kExamples / "CYLINDER.ANA", "", "", "axisymmetric"},
                      Model{"MIXED", kFixtures / "MIXED.ANA", "", "", "three groups"}),
    [](const ::testing::TestParamInfo<Model>& info) { return std::string(info.param.name); });

// Result files of a small model written by hand, for the failure cases.
void writeResults(const fs::path& folder, const std::string& mesh, const std::string& values) {
  WriteFile(folder / "BAR.MSH", mesh);
  WriteFile(folder / "BAR.NVL", values);
}
// Two nodes one unit apart, joined by one truss. The values give node 2 a displacement of 0.001 in
// X, and the element a force of 20 and a stress of 10.
const char* const kMesh = "ONE BAR\n     2     1     1\n  0 0 0\n  1 0 0\n     1     2\n";
const char* const kValues = "0 0 0\n1.0E-03 0 0\n2.0E+01 1.0E+01\n";

TEST(Kovavtk, MissingOrUnusableFilesGiveKovaopsMessageAndNoFile) {
  struct Case {
    const char* what;
    const char* mesh;     // nullptr: no file
    const char* values;   // nullptr: no file
    std::string message;  // the start of the error stream
  };
  const Case cases[] = {
      {"no mesh file", nullptr, kValues, " cannot find mesh file models/BAR.MSH\n"},
      {"no nodal values file", kMesh, nullptr, " cannot find nodal values file models/BAR.NVL\n"},
      {"short values", kMesh, "0 0 0\n1.0E-03 0 0\n2.0E+01\n",
       " models/BAR.NVL line 4: the file ends before the results of element 1\n"
       "KOVAVTK: the result files cannot be used, nothing written\n"},
      {"corrupt mesh", "ONE BAR\n     2     1     1\n  0 0 0\n  1 zero 0\n     1     2\n", kValues,
       " models/BAR.MSH line 4: \"zero\" is not a number (the Y of node 2)\n"
       "KOVAVTK: the result files cannot be used, nothing written\n"},
      // The file's bytes in the message reach no terminal as they stand.
      {"escape sequence",
       "ONE BAR\n     2     1     1\n  0 0 0\n  1 \x1B]0;owned\x07 0\n     1     2\n", kValues,
       " models/BAR.MSH line 4: \"\\x1B]0;owned\\x07\" is not a number (the Y of node 2)\n"
       "KOVAVTK: the result files cannot be used, nothing written\n"},
      {"empty mesh", "", kValues,
       " models/BAR.MSH line 1: the file ends before the title line\n"
       "KOVAVTK: the result files cannot be used, nothing written\n"},
  };
  for (const Case& c : cases) {
    // A NAME.vtu of earlier results goes too, and the messages say so.
    for (const bool earlier : {false, true}) {
      const fs::path folder = TestFolder();
      fs::create_directories(folder / "models");
      if (c.mesh != nullptr) WriteFile(folder / "models" / "BAR.MSH", c.mesh);
      if (c.values != nullptr) WriteFile(folder / "models" / "BAR.NVL", c.values);
      if (earlier) WriteFile(folder / "models" / "BAR.vtu", "<VTKFile> of earlier results");
      const ProgramRun r = RunInFolder(folder, kKovavtk + " models/bar");
      EXPECT_EQ(r.status, 2) << c.what;
      // The whole error stream is compared, so an extra or repeated message fails too, and the
      // line about the removed file must come last.
      EXPECT_EQ(r.errors,
                c.message + (earlier ? "KOVAVTK: models/BAR.vtu of earlier results removed\n" : ""))
          << c.what;
      EXPECT_FALSE(fs::exists(folder / "models" / "BAR.vtu")) << c.what;
    }
  }
  // A folder in place of a file is named for what it is.
  const fs::path folder = TestFolder();
  fs::create_directories(folder / "BAR.MSH");
  WriteFile(folder / "BAR.NVL", kValues);
  const ProgramRun r = RunInFolder(folder, kKovavtk + " BAR");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.errors, " BAR.MSH is a folder, not a file\n");

  // A NAME.vtu that cannot be written is a failure too, and says so.
  const fs::path other = TestFolder();
  writeResults(other, kMesh, kValues);
  // A folder holding the output's name stops the new file from taking its place. It must survive,
  // and the temporary file must not stay behind.
  fs::create_directories(other / "BAR.vtu");
  const ProgramRun unwritable = RunInFolder(other, kKovavtk + " BAR");
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_EQ(unwritable.errors, " cannot write BAR.vtu\n");
  EXPECT_TRUE(fs::is_directory(other / "BAR.vtu"));
  EXPECT_FALSE(fs::exists(other / "BAR.vtu.KOVATMP"));
}

// NAME.vtu is written under a temporary name and renamed into place: a run stopped after any
// step leaves the earlier file or the new one, whole; a full disk leaves the earlier one.
TEST(Kovavtk, AStoppedOrFailedRunLeavesTheEarlierFileWhole) {
  const fs::path folder = TestFolder();
  writeResults(folder, kMesh, kValues);
  const std::string name = (folder / "bar").string();
  std::ostringstream out, errors;
  // The converter is called in this process, not as a program, so that its file operations can be
  // replaced below. This first run uses the default ones and gives the text a finished file must
  // have.
  ASSERT_EQ(ConvertResults(name, out, errors), 0) << errors.str();
  const std::string fresh = ReadFile(folder / "BAR.vtu");
  const std::string earlier = "<VTKFile> of earlier results";
  // "torn" stands for content that is neither the earlier text nor the complete new one, and "-"
  // for no file at all; neither may ever be seen.
  const auto fileLeft = [&] {
    if (!fs::exists(folder / "BAR.vtu")) return std::string("-");
    const std::string vtu = ReadFile(folder / "BAR.vtu");
    return vtu == earlier ? std::string("old") : vtu == fresh ? std::string("new") : "torn";
  };

  WriteFile(folder / "BAR.vtu", earlier);
  test::FaultyFiles logged({}, true);
  ASSERT_EQ(ConvertResults(name, out, errors, false, logged), 0);
  // The order is the guarantee: the temporary's content is synced before the rename gives it the
  // real name, and the last folder sync makes the rename itself last.
  EXPECT_EQ(logged.steps,
            (std::vector<std::string>{
                "remove BAR.vtu.KOVATMP", "create BAR.vtu.KOVATMP", "sync BAR.vtu.KOVATMP",
                "sync " + folder.filename().string() + "/", "rename BAR.vtu.KOVATMP BAR.vtu",
                "sync " + folder.filename().string() + "/"}));
  for (int step = 1; step <= static_cast<int>(logged.steps.size()); ++step) {
    SCOPED_TRACE("stopped after " + logged.steps[step - 1]);
    WriteFile(folder / "BAR.vtu", earlier);
    test::FaultyFiles stopping({{test::FaultyFiles::Fault::kStopAfter, step}}, true);
    EXPECT_THROW(ConvertResults(name, out, errors, false, stopping), test::Stopped);
    // The rename is step 5 of 6, so stops after steps 1 to 4 leave the old file and stops after 5
    // and 6 the new one. The boundary must move if a step is added before the rename.
    EXPECT_EQ(fileLeft(), step < 5 ? "old" : "new");
    // The next run takes the temporary a stopped one left.
    EXPECT_EQ(ConvertResults(name, out, errors), 0);
    EXPECT_EQ(fileLeft(), "new");
    EXPECT_FALSE(fs::exists(folder / "BAR.vtu.KOVATMP"));
  }

  WriteFile(folder / "BAR.vtu", earlier);
  // Unlike a stop, a full disk is an ordinary failure: the run returns 2 with a message, and
  // removes its own temporary. The separate error stream keeps messages of the earlier runs out of
  // the comparison.
  test::FaultyFiles full({{test::FaultyFiles::Fault::kFullDisk, 2}});
  std::ostringstream fullErrors;
  EXPECT_EQ(ConvertResults(name, out, fullErrors, false, full), 2);
  EXPECT_EQ(fullErrors.str(), " cannot write " + (folder / "BAR.vtu").string() + "\n");
  EXPECT_EQ(fileLeft(), "old");
  EXPECT_FALSE(fs::exists(folder / "BAR.vtu.KOVATMP"));
}

// kova ends both result files with a line end: a file without one was cut short, perhaps inside
// its last number (PLATE.MSH without its last two bytes names node 8 instead of 80).
TEST(Kovavtk, ResultFilesCutShortAreRefusedNamingTheFileAndLine) {
  const fs::path folder = TestFolder();
  fs::copy_file(kExamples / "PLATE.ANA", folder / "PLATE.ANA");
  const ProgramRun kova = RunInFolder(folder, std::string("'") + KOVA_PROGRAM + "' PLATE");
  ASSERT_EQ(kova.status, 0) << kova.out;
  const std::string mesh = ReadFile(folder / "PLATE.MSH");
  const std::string values = ReadFile(folder / "PLATE.NVL");
  struct Case {
    const char* name;
    std::size_t meshCut, valuesCut;  // bytes taken from the end of each file
    std::string message;
  };
  auto refused = [](const std::string& where, const std::string& what) {
    return " " + where + ": the file is cut short, its last line has no line end (" + what +
           ")\nKOVAVTK: the result files cannot be used, nothing written\n";
  };
  // The line numbers fit one group of 85 nodes and 64 elements: 1 + 1 + 85 + 64 = 151 in the mesh
  // file and 85 + 64 = 149 in the values file. ENDNVL loses only the line end and no digit, yet is
  // refused as well. WHOLE shows that an uncut copy under another name is accepted.
  const Case cases[] = {
      {"CUTMSH", 2, 0, refused("CUTMSH.MSH line 151", "the nodes of element 64")},
      {"CUTNVL", 0, 2, refused("CUTNVL.NVL line 149", "the stresses of element 64")},
      {"ENDNVL", 0, 1, refused("ENDNVL.NVL line 149", "the stresses of element 64")},
      {"WHOLE", 0, 0, ""},
  };
  for (const Case& c : cases) {
    const std::string name = c.name;
    WriteFile(folder / (name + ".MSH"), mesh.substr(0, mesh.size() - c.meshCut));
    WriteFile(folder / (name + ".NVL"), values.substr(0, values.size() - c.valuesCut));
    const ProgramRun r = RunInFolder(folder, kKovavtk + " " + name);
    EXPECT_EQ(r.status, c.message.empty() ? 0 : 2) << name;
    EXPECT_EQ(r.errors, c.message) << name;
    EXPECT_EQ(fs::exists(folder / (name + ".vtu")), c.message.empty()) << name;
  }
}

TEST(Kovavtk, NameIsAskedWithoutArgumentsAndTheFileIsReplaced) {
  const fs::path folder = TestFolder();
  writeResults(folder, kMesh, kValues);
  WriteFile(folder / "BAR.vtu", "an older file, much longer than nothing at all\n");
  // The name comes on standard input, in lower case and with spaces around it, which must be
  // dropped before the files are looked up.
  const ProgramRun r = RunInFolder(folder, kKovavtk, "  bar  \n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // rfind with position 0 can match only at the start, so this asks whether the output begins with
  // the prompt.
  EXPECT_EQ(r.out.rfind(" ENTER MODEL FILE NAME (NO EXT) - ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("KOVAVTK: BAR.vtu written, 2 points, 1 cells\n"), std::string::npos)
      << r.out;
  const std::string vtu = ReadFile(folder / "BAR.vtu");
  EXPECT_EQ(vtu.rfind("<?xml version=\"1.0\"?>\n<VTKFile type=\"UnstructuredGrid\"", 0), 0u);
  EXPECT_NE(vtu.find("<Piece NumberOfPoints=\"2\" NumberOfCells=\"1\">"), std::string::npos);
  EXPECT_NE(vtu.find("Name=\"TrussForce\" format=\"ascii\">\n20\n"), std::string::npos) << vtu;
  // The closing tag and its line end are 11 characters, so nothing may follow them in the file.
  EXPECT_EQ(vtu.substr(vtu.size() - 11), "</VTKFile>\n");
}

TEST(Kovavtk, TakesTheNameWithTheExtensionOfEitherResultFile) {
  for (const char* given : {"bar.msh", "Bar.NVL", "models/bar.Msh"}) {
    const fs::path folder = TestFolder();
    fs::create_directories(folder / "models");
    writeResults(folder, kMesh, kValues);
    // Both folders hold the same results, so a run that dropped the "models/" part would still
    // succeed; only the place of the .vtu shows that the folder was kept.
    writeResults(folder / "models", kMesh, kValues);
    const ProgramRun r = RunInFolder(folder, kKovavtk + " " + given);
    ASSERT_EQ(r.status, 0) << given << r.errors;
    const fs::path vtu = std::string(given).find('/') != std::string::npos
                             ? folder / "models" / "BAR.vtu"
                             : folder / "BAR.vtu";
    EXPECT_TRUE(fs::exists(vtu)) << given;
  }
}

TEST(Kovavtk, MissingResultsBesideTheAnalysisFileAskForKovaFirst) {
  const fs::path folder = TestFolder();
  fs::create_directories(folder / "models");
  // The analysis file is what brings the extra advice: the missing mesh file in the failure cases
  // above, with no .ana beside it, gives the second message alone. The name is shown in upper case
  // although the file found is bar.ana.
  WriteFile(folder / "models" / "bar.ana", "an analysis file kova has not run yet\n");
  const ProgramRun r = RunInFolder(folder, kKovavtk + " models/bar");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.errors,
            " run kova models/BAR first to make the result files\n"
            " cannot find mesh file models/BAR.MSH\n");
}

TEST(Kovavtk, HelpVersionAndUnknownOptions) {
  const fs::path folder = TestFolder();
  const ProgramRun help = RunInFolder(folder, kKovavtk + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: kovavtk [--binary] [NAME]\n", 0), 0u) << help.out;
  // The line break and two spaces in front make sure each setting starts a line of its own in the
  // help; a mention in the usage line is not enough.
  for (const char* setting : {"\n  NAME ", "\n  --binary ", "\n  --help ", "\n  --version "}) {
    EXPECT_NE(help.out.find(setting), std::string::npos) << setting;
  }
  const ProgramRun version = RunInFolder(folder, kKovavtk + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "kovavtk 1.0\n");
  // 64, not the 2 of a result file that cannot be used.
  for (const char* arguments : {"-v", "--output", "one two"}) {
    const ProgramRun r = RunInFolder(folder, kKovavtk + " " + arguments);
    EXPECT_EQ(r.status, 64) << arguments;
    EXPECT_EQ(r.errors.rfind("usage: kovavtk [--binary] [NAME]\n", 0), 0u) << arguments << r.errors;
    EXPECT_EQ(r.out, "") << arguments;
  }
}

}  // namespace
}  // namespace kova
