// The result model of both files: every element group, the nodal averages over all 2-D groups,
// and the refusals of result files it cannot use.
#include "results/result_model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/von_mises.h"

#ifdef KOVA_WITH_KOVAOP
#include "output/result_loading.h"
#endif

namespace kova {
namespace {

// The build has to define KOVA_FIXTURES as a string. Only the comparison with kovaop reads files
// from this folder; the other tests write their files out as text.
const std::string kFixtures = KOVA_FIXTURES;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened gives an empty string here, not an error, so it shows up only
  // when the text is loaded.
  text << in.rdbuf();
  return text.str();
}

// The names TEST.MSH and TEST.NVL open the messages expected further down, so they must match that
// table.
ResultModel load(const std::string& meshText, const std::string& valuesText) {
  std::istringstream meshIn(meshText), valuesIn(valuesText);
  ResultFileReader mesh(meshIn, "TEST.MSH"), values(valuesIn, "TEST.NVL");
  return LoadResultModel(mesh, values);
}

// An unexpected success comes back as text and shows as a readable mismatch. An exception other
// than ResultFileError is not caught here and fails the test.
std::string loadError(const std::string& meshText, const std::string& valuesText) {
  try {
    load(meshText, valuesText);
  } catch (const ResultFileError& error) {
    return error.what();
  }
  return "no error";
}

// Five nodes: a unit square 1-2-3-4 and node 5 at (2, 0.5); Z only in the truss block.
const char* const kNodesXY =
    "  0.000E+00  0.000E+00\n  1.000E+00  0.000E+00\n  1.000E+00  1.000E+00\n"
    "  0.000E+00  1.000E+00\n  2.000E+00  5.000E-01\n";
const char* const kNodesXYZ =
    "  0.000E+00  0.000E+00  0.000E+00\n  1.000E+00  0.000E+00  0.000E+00\n"
    "  1.000E+00  1.000E+00  0.000E+00\n  0.000E+00  1.000E+00  0.000E+00\n"
    "  2.000E+00  5.000E-01  7.000E+00\n";

// A quad group, a truss group and a triangle group sharing nodes 2 and 3.
std::string threeGroupMesh() {
  // The title stands once; each group then has a header of node count, element count and type, its
  // node lines and its elements. Types 3, 1 and 4 come back as plane stress, truss and plane
  // strain.
  return std::string("THREE GROUPS\n     5     1     3\n") + kNodesXY +
         "     1     2     3     4\n" + "     5     1     1\n" + kNodesXYZ + "     4     5\n" +
         "     5     1     4\n" + kNodesXY + "     2     5     3     3\n";
}

std::string threeGroupValues() {
  std::string text;
  // The displacements of all nodes come first, then the results in the order of the mesh file's
  // groups. Node 4 gets ux = 4 and uy = -4.
  for (int n = 1; n <= 5; ++n) text += std::to_string(n) + " " + std::to_string(-n) + " 0.5\n";
  // Quad corners 1 to 4: sigma x = 10 k, sigma y = 1, tau = 2, sigma t = 0.
  for (int k = 1; k <= 4; ++k) text += std::to_string(10 * k) + " 1 2 0 ";
  text += "\n3.5 7.0\n";  // the bar: force, stress
  // The triangle 2-5-3-3: corners 100, 200, 300 (and 300 repeated) in sigma x.
  text += "100 0 0 4 200 0 0 4 300 0 0 4\n300 0 0 4\n";
  return text;
}

TEST(ResultModel, EveryGroupIsReadAndCornersAreAveragedOverAllTwoDGroups) {
  const ResultModel model = load(threeGroupMesh(), threeGroupValues());
  ASSERT_EQ(model.groups.size(), 3u);
  EXPECT_EQ(model.nodeCount, 5);
  EXPECT_EQ(model.ElementCount(), 3);
  EXPECT_EQ(model.groups[0].elementType, ElementType::kPlaneStress);
  EXPECT_EQ(model.groups[1].elementType, ElementType::kTruss);
  EXPECT_EQ(model.groups[2].elementType, ElementType::kPlaneStrain);
  EXPECT_TRUE(model.groups[2].elements[0].isTriangle());
  // Node arrays count from 1, whereas groups, elements and line results count from 0.
  EXPECT_EQ(model.x[5], 2.0);
  EXPECT_EQ(model.z[5], 7.0);  // from the truss block
  EXPECT_EQ(model.displacement[4].uy, -4.0);
  ASSERT_EQ(model.groups[1].lineResults.size(), 1u);
  EXPECT_EQ(model.groups[1].lineResults[0][0], 3.5);
  EXPECT_EQ(model.groups[1].lineResults[0][1], 7.0);

  // Node 2: quad corner 2 (20) and triangle corner 1 (100); node 3: quad corner 3 (30) and
  // the triangle's third corner once (300); node 5 only the triangle (200).
  EXPECT_EQ(model.elementsAtNode[2], 2);
  // Node 3 stands twice in 2-5-3-3 but the triangle counts once.
  EXPECT_EQ(model.elementsAtNode[3], 2);
  // The bar 4-5 ends here too, but a truss does not count among the elements averaged.
  EXPECT_EQ(model.elementsAtNode[5], 1);
  EXPECT_DOUBLE_EQ(model.nodalStress[1][1], 10);
  EXPECT_DOUBLE_EQ(model.nodalStress[2][1], 60);
  // (30 + 300) / 2 = 165; with the repeated corner counted as well it would be 630 / 3 = 210.
  EXPECT_DOUBLE_EQ(model.nodalStress[3][1], 165);
  EXPECT_DOUBLE_EQ(model.nodalStress[5][1], 200);
  // A zero counts as a value: (1 + 0) / 2 = 0.5.
  EXPECT_DOUBLE_EQ(model.nodalStress[2][2], 0.5);  // sigma y 1 from the quad only
  EXPECT_DOUBLE_EQ(model.nodalStress[3][4], 2);    // sigma t 4 from the triangle only
  for (int n = 1; n <= 5; ++n) {
    const NodalStressRow& r = model.nodalStress[n];
    // Von Mises is taken from the averaged components, not averaged itself, which would generally
    // differ because the formula is not linear.
    EXPECT_DOUBLE_EQ(r[5], VonMises(r[1], r[2], r[3], r[4])) << n;
  }
}

#ifdef KOVA_WITH_KOVAOP
TEST(ResultModel, OneGroupAveragesExactlyAsKovaop) {
  for (const char* name : {"STRIP", "TWOBAR"}) {
    const std::string meshText = readFile(kFixtures + "/" + name + ".MSH");
    const std::string valuesText = readFile(kFixtures + "/" + name + ".NVL");
    const ResultModel model = load(meshText, valuesText);
    auto store = std::make_unique<ResultStore>();
    std::istringstream meshIn(meshText), valuesIn(valuesText);
    ResultFileReader mesh(meshIn, "M"), values(valuesIn, "V");
    ReadCounts(mesh, *store);
    LoadResults(mesh, values, *store);
    ASSERT_EQ(model.nodeCount, store->nodeCount) << name;
    for (int n = 1; n <= store->nodeCount; ++n) {
      EXPECT_EQ(model.x[n], store->nodeX[n]) << name << n;
      EXPECT_EQ(model.displacement[n].ux, store->nodeDisp[n].ux) << name << n;
      // The store's resultValues is indexed by node for 2-D elements and by element otherwise, so
      // line elements are compared in the loop below.
      if (!store->isTwoD()) continue;
      for (int c = 1; c <= 5; ++c) {
        // EXPECT_EQ asks for exactly equal averages; summing the corners in another order could
        // already fail this through rounding.
        EXPECT_EQ(model.nodalStress[n][c], store->resultValues[n][c]) << name << n << c;
      }
    }
    if (!store->isTwoD()) {
      for (int e = 1; e <= store->elementCount; ++e) {
        // The store counts from 1 and the model's rows from 0: column 2 of element 1 is entry 1 of
        // row 0.
        EXPECT_EQ(model.groups[0].lineResults[e - 1][1], store->resultValues[e][2]) << name;
      }
    }
  }
}
#endif

TEST(ResultModel, FilesItCannotUseAreRefusedWithTheFileAndLine) {
  // Beam groups: two coordinates a node, four results an element.
  const std::string nodes2 = "  0 0\n  1 0\n";
  const std::string values2 = "0 0 0\n0 0 0\n1 2 3 4\n";
  struct Case {
    const char* what;
    std::string mesh, values, message;
  };
  const Case cases[] = {
      {"no element", "T\n 2 0 2\n" + nodes2, values2,
       "TEST.MSH line 2: the element count 0 is outside 1 to 100000000"},
      {"other node count", "T\n 2 1 2\n" + nodes2 + " 1 2\n 3 1 2\n" + nodes2 + "0 0\n 1 2\n",
       values2, "TEST.MSH line 6: element group 2 has 3 nodes, the first 2"},
      {"type", "T\n 2 1 6\n" + nodes2 + " 1 2\n", values2,
       "TEST.MSH line 2: the element type 6 is outside 1 to 5"},
      {"node outside", "T\n 2 1 2\n" + nodes2 + " 1 3\n", values2,
       "TEST.MSH line 5: element 1 names node 3, outside 1 to 2"},
      {"mesh ends", "T\n 2 1 2\n" + nodes2, values2,
       "TEST.MSH line 5: the file ends before the nodes of element 1"},
      {"values end", "T\n 2 1 2\n" + nodes2 + " 1 2\n", "0 0 0\n0 0 0\n1 2 3\n",
       "TEST.NVL line 4: the file ends before the results of element 1"},
      {"not a number", "T\n 2 1 2\n" + nodes2 + " 1 2\n", "0 0 0\n0 x 0\n1 2 3 4\n",
       "TEST.NVL line 2: \"x\" is not a number (the displacements of node 2)"},
      {"second group ends", "T\n 2 1 2\n" + nodes2 + " 1 2\n 2 1 2\n 0 0\n", values2,
       "TEST.MSH line 8: the file ends before the X of node 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(loadError(c.mesh, c.values), c.message) << c.what;
  // Values far beyond what kovaop plots are taken: ParaView holds any finite double.
  const ResultModel big =
      load("T\n 2 1 2\n 0 0\n 1E200 0\n 1 2\n", "0 0 0\n1E250 0 0\n1 2E300 3 4\n");
  EXPECT_EQ(big.x[2], 1e200);
  EXPECT_EQ(big.groups[0].lineResults[0][1], 2e300);
}

TEST(ResultReader, RealsInEveryFreeFormAndNothingElse) {
  struct Case {
    const char* token;
    double value;
  };
  // Exponents may be written with E or D. 1e-400 is too small for a double and becomes 0 instead
  // of being refused; -0.000E+00 equals 0.0 in this comparison, so its sign is not tested.
  const Case good[] = {{"1.250E+02", 125.0},  {"+1.5", 1.5},
                       {"-2.5D-03", -2.5e-3}, {".5", 0.5},
                       {"5.", 5.0},           {"-0.000E+00", 0.0},
                       {"1e-400", 0.0},       {"7", 7.0},
                       {"0.1", 0.1},          {"2.2250738585072014E-308", 2.2250738585072014e-308}};
  for (const Case& c : good) {
    std::istringstream in(std::string("  ") + c.token + "\n");
    ResultFileReader reader(in, "R");
    EXPECT_EQ(reader.readReal("x", 1e300), c.value) << c.token;
  }
  // The whole token has to be a finite decimal number: 1.5E and 1,5 merely begin with one, strtod
  // would take 0x10, inf and nan, and 1E+400 is beyond a double.
  for (const char* token :
       {"+-5", "++5", "+", "-", "1.5E", "0x10", "inf", "nan", "1E+400", "1,5"}) {
    std::istringstream in(std::string(token) + "\n");
    ResultFileReader reader(in, "R");
    EXPECT_THROW(reader.readReal("x", 1e300), ResultFileError) << token;
  }
}

}  // namespace
}  // namespace kova
