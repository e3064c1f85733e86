// Tests of result loading: counts, nodal averaging, von Mises, outline, scaling, file errors.
#include "output/result_loading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "common/von_mises.h"
#include "toolkit/interaction/world.h"

namespace kova {
namespace {

// Loads a mesh and a nodal values text the way the shell does: counts, results, outline.
struct Loaded {
  // The store lives on the heap, so returning a Loaded by value moves a pointer and not the
  // tables.
  std::unique_ptr<ResultStore> store = std::make_unique<ResultStore>();
};

Loaded load(const std::string& meshText, const std::string& valuesText) {
  Loaded result;
  std::istringstream meshIn(meshText), valuesIn(valuesText);
  ResultFileReader mesh(meshIn, "TEST.MSH"), values(valuesIn, "TEST.NVL");
  // The counts come first because they stand at the head of the mesh file and LoadResults
  // continues from where this call leaves the same reader. The names given to the readers are the
  // ones the expected messages quote.
  ReadCounts(mesh, *result.store);
  LoadResults(mesh, values, *result.store);
  if (result.store->isTwoD()) FindOutline(*result.store, "TEST.MSH");
  return result;
}

std::string loadError(const std::string& meshText, const std::string& valuesText) {
  try {
    load(meshText, valuesText);
  } catch (const ResultFileError& error) {
    return error.what();
  }
  // A case that should have been refused but loads then fails with this text beside the message it
  // expected.
  return "no error";
}

// n nodes at (k, 0) with zero displacements.
std::string nodeLines(int n) {
  std::string text;
  // Node k gets X = k and Y = 0, so the nodes lie on one line. That suffices for tests that look
  // at numbering and messages and not at shape.
  for (int k = 1; k <= n; ++k) text += std::to_string(k) + ".0 0.0\n";
  return text;
}
std::string zeroDisplacements(int n) {
  std::string text;
  for (int k = 1; k <= n; ++k) text += " 0.0 0.0 0.0\n";
  return text;
}
std::string zeroStresses(int elements) {
  std::string text;
  // Sixteen numbers make one element: four corners with four stresses each. Each element takes one
  // line, which keeps the line numbers in messages easy to count.
  for (int e = 1; e <= elements; ++e) text += "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
  return text;
}

std::vector<std::pair<int, int>> outline(const ResultStore& s) {
  std::vector<std::pair<int, int>> edges;
  // The edge table is filled from index 1. The pairs keep their stored order and direction, so the
  // tests comparing them also fix the order in which edges are found and the way each one runs.
  for (int k = 1; k <= s.outlineCount; ++k) {
    edges.emplace_back(s.outlineEdges[k].node1, s.outlineEdges[k].node2);
  }
  return edges;
}

using Edges = std::vector<std::pair<int, int>>;

TEST(ResultLoading, OneQuadrilateralHasFourOutlineEdgesAndATriangleThree) {
  const auto quad = load("ONE QUAD\n4 1 3\n0 0\n1 0\n1 1\n0 1\n1 2 3 4\n",
                         zeroDisplacements(4) + zeroStresses(1));
  EXPECT_EQ(outline(*quad.store), (Edges{{1, 2}, {2, 3}, {3, 4}, {4, 1}}));
  // A triangle is written as a quadrilateral with its third corner repeated, 1 2 3 3. The side
  // from 3 to 3 has no length and must not appear, which leaves three edges.
  const auto triangle =
      load("ONE TRIANGLE\n3 1 4\n0 0\n1 0\n1 1\n1 2 3 3\n", zeroDisplacements(3) + zeroStresses(1));
  EXPECT_EQ(outline(*triangle.store), (Edges{{1, 2}, {2, 3}, {3, 1}}));
}

TEST(ResultLoading, TwoQuadrilateralsSharingASideHaveSixOutlineEdges) {
  // Element 2 runs along the shared side 2-5 in the opposite direction.
  const auto two = load("TWO QUADS\n6 2 3\n0 0\n1 0\n2 0\n0 1\n1 1\n2 1\n1 2 5 4\n2 3 6 5\n",
                        zeroDisplacements(6) + zeroStresses(2));
  // The two elements have eight sides. Side 2-5 of element 1 and side 5-2 of element 2 are the
  // same side and both drop out, leaving six in element order.
  EXPECT_EQ(outline(*two.store), (Edges{{1, 2}, {5, 4}, {4, 1}, {2, 3}, {3, 6}, {6, 5}}));
}

TEST(ResultLoading, RepeatedTriangleCornerCountsOnceAndIsDroppedFromTheAverage) {
  // Node 3 is the repeated corner of the triangle 1 2 3 3 and corner 1 of the quad 3 4 5 6.
  const std::string mesh = "SHARED NODE\n6 2 3\n0 0\n1 0\n1 1\n2 1\n2 2\n1 2\n1 2 3 3\n3 4 5 6\n";
  // Triangle corners: 10.., 20.., 30.. and a repeated corner with 999 that must be dropped.
  const std::string values = zeroDisplacements(6) +
                             "10 1 2 0  20 2 4 0  30 3 6 0  999 999 999 999\n"
                             "50 5 10 0\n 0 0 0 0\n 0 0 0 0\n 0 0 0 0\n";
  const auto loaded = load(mesh, values);
  const ResultStore& s = *loaded.store;
  // The triangle names node 3 twice but counts once, and the quadrilateral adds the second. This
  // count is the divisor of the average.
  EXPECT_EQ(s.elementsAtNode[3], 2);
  EXPECT_EQ(s.elementsAtNode[1], 1);
  EXPECT_EQ(s.elementsAtNode[4], 1);
  // The mean is 40. Had the repeated corner been taken in, its 999 would show at once in the
  // result.
  EXPECT_DOUBLE_EQ(s.resultValues[3][1], (30.0 + 50.0) / 2);
  EXPECT_DOUBLE_EQ(s.resultValues[3][2], (3.0 + 5.0) / 2);
  EXPECT_DOUBLE_EQ(s.resultValues[3][3], (6.0 + 10.0) / 2);
  EXPECT_DOUBLE_EQ(s.resultValues[1][1], 10.0);
  EXPECT_DOUBLE_EQ(s.resultValues[2][3], 4.0);
}

TEST(ResultLoading, VonMisesComesFromTheAveragedComponents) {
  // Closed forms: uniaxial stress, pure shear, equal biaxial stress with a hoop stress.
  EXPECT_DOUBLE_EQ(VonMises(100, 0, 0, 0), 100);
  // In pure shear the von Mises stress is the square root of 3 times the shear, which also shows
  // that the third argument is the shear stress.
  EXPECT_NEAR(VonMises(0, 0, 10, 0), std::sqrt(3.0) * 10, 1e-12);
  // With two principal stresses of 50 and a third of 20, the result is their difference, 30. The
  // fourth argument is thus the stress normal to the plane.
  EXPECT_NEAR(VonMises(50, 50, 0, 20), 30, 1e-12);
  // Node 2 meets an element with X stress 100 and one with Y stress 100: the averaged state is
  // 50, 50, which gives 50, not the 100 that averaging each element's von Mises would give.
  const std::string mesh = "AVERAGE\n4 2 3\n0 0\n1 0\n1 1\n0 1\n1 2 3 3\n2 4 3 3\n";
  // The second group of the first line is node 2 in element 1, and the first group of the second
  // line is node 2 in element 2.
  const std::string values = zeroDisplacements(4) +
                             "0 0 0 0  100 0 0 0  0 0 0 0  0 0 0 0\n"
                             "0 100 0 0  0 0 0 0  0 0 0 0  0 0 0 0\n";
  const auto loaded = load(mesh, values);
  EXPECT_DOUBLE_EQ(loaded.store->resultValues[2][1], 50);
  EXPECT_DOUBLE_EQ(loaded.store->resultValues[2][2], 50);
  // Column 5 holds the von Mises stress, behind the four averaged components. For 50, 50, 0, 0 it
  // is the root of 2500 + 2500 - 2500, which is 50.
  EXPECT_NEAR(loaded.store->resultValues[2][5], 50, 1e-12);
}

TEST(ResultLoading, TitleKeepsSeventyCharactersAndTheRestOfItsLineIsSkipped) {
  const std::string title(70, 'T');
  // The digits behind the title are bait: were the rest of that line not skipped, 12 and 34 would
  // be read as the node and element counts.
  const auto loaded = load(title + "  12 34 extra words\n2 1 1\n0 0 5\n3 0 5\n1 2\n",
                           zeroDisplacements(2) + "7.5 2.5\n");
  EXPECT_EQ(loaded.store->meshTitle, title);
  EXPECT_EQ(loaded.store->nodeCount, 2);
  EXPECT_EQ(loaded.store->elementType, ElementType::kTruss);
}

TEST(ResultLoading, SixteenCornerValuesMaySpreadOverAnyLines) {
  const std::string mesh = "SPREAD\n4 1 5\n0 0\n1 0\n1 1\n0 1\n1 2 3 4\n";
  // Line ends, even an empty line, separate numbers just as blanks do. The values run 1 to 16, so
  // component k of corner c must be 4 (c - 1) + k: corner 3, component 3 is 11. Each node belongs
  // to one element, so averaging changes nothing.
  const std::string values =
      zeroDisplacements(4) + "1\n2 3\n4 5 6\n\n7 8 9 10\n11 12 13 14 15\n16\n";
  const auto loaded = load(mesh, values);
  EXPECT_DOUBLE_EQ(loaded.store->resultValues[1][1], 1);
  EXPECT_DOUBLE_EQ(loaded.store->resultValues[2][2], 6);
  EXPECT_DOUBLE_EQ(loaded.store->resultValues[3][3], 11);
  EXPECT_DOUBLE_EQ(loaded.store->resultValues[4][4], 16);
}

TEST(ResultLoading, TrussAndBeamRowsArePerElement) {
  // Truss node lines carry X, Y, Z: the Z is skipped with the rest of the line.
  const auto truss = load("TRUSS\n3 2 1\n0 0 9\n4 0 9\n4 3 9\n1 2\n2 3\n",
                          zeroDisplacements(3) + "10 1\n-20\n-2\n");
  EXPECT_EQ(truss.store->valuesPerElement, 2);
  // If the Z values were not skipped, the numbers would pair up as 0 0, 9 4, 0 9 and node 3 would
  // get X = 0.
  EXPECT_DOUBLE_EQ(truss.store->nodeX[3], 4);
  EXPECT_DOUBLE_EQ(truss.store->resultValues[2][1], -20);
  // For trusses and beams the first index is the element and not the node, and no averaging takes
  // place.
  EXPECT_DOUBLE_EQ(truss.store->resultValues[2][2], -2);
  const auto beam =
      load("BEAM\n2 1 2\n0 0\n5 0\n1 2\n", " 0 0 0\n 1.0E-02 -2.5D-03 0.001\n1 2 3\n4\n");
  EXPECT_EQ(beam.store->valuesPerElement, 4);
  EXPECT_DOUBLE_EQ(beam.store->nodeDisp[2].uy, -2.5e-3);
  EXPECT_DOUBLE_EQ(beam.store->nodeDisp[2].rz, 0.001);
  EXPECT_DOUBLE_EQ(beam.store->resultValues[1][4], 4);
  EXPECT_EQ(beam.store->outlineCount, 0);
}

TEST(ResultLoading, MaxDisplacementKeepsItsSignAndATieKeepsTheLargest) {
  struct Case {
    double ux1, ux2, expected;
  };
  // The value of largest magnitude wins and keeps its sign, so -3 beats 2. For -2 and 2 the
  // magnitudes tie and the larger signed value, 2, is kept.
  for (const Case c : {Case{-3, 2, -3}, Case{-2, 2, 2}, Case{-1, -4, -4}, Case{0.5, 0.25, 0.5}}) {
    ResultStore s;
    s.nodeCount = 2;
    // The two nodes lie 10 apart in X, which sets the model size used in the expected scale.
    s.nodeX[2] = 10;
    s.nodeDisp[1].ux = c.ux1;
    s.nodeDisp[2].ux = c.ux2;
    // Y gets the same pair in swapped node order, so the result, above all for the tie, cannot
    // depend on which node comes first.
    s.nodeDisp[1].uy = c.ux2;  // Y follows the same rule
    s.nodeDisp[2].uy = c.ux1;
    WorldView view;
    view.outputVariant = true;
    ScaleGeometry(s, view, "TEST.MSH");
    EXPECT_EQ(s.maxDispX, c.expected) << c.ux1 << " " << c.ux2;
    EXPECT_EQ(s.maxDispY, c.expected) << c.ux1 << " " << c.ux2;
    // The largest displacement is drawn as 9 percent of the model size. For -3 on a size of 10 the
    // scale is 0.9 / 3 = 0.3, positive although the displacement is negative.
    EXPECT_DOUBLE_EQ(s.dispScale, 0.09 * 10 / std::fabs(c.expected));
  }
}

TEST(ResultLoading, HomeWindowAndScaleFromTheNodes) {
  ResultStore s;
  s.nodeCount = 3;
  s.nodeX[1] = 0, s.nodeY[1] = 0;
  s.nodeX[2] = 10, s.nodeY[2] = 0;
  s.nodeX[3] = 10, s.nodeY[3] = 4;
  s.nodeDisp[3].uy = 0.5;
  WorldView view;
  view.outputVariant = true;
  // The drawing area has to be set before ScaleGeometry, which fits the window to its proportions.
  view.setArea(0, 0, 400, 400, 1.0);
  ScaleGeometry(s, view, "TEST.MSH");
  // The size is the larger of the two extents, 10 by 4 here, and not the diagonal.
  EXPECT_DOUBLE_EQ(s.modelSize, 10);
  EXPECT_DOUBLE_EQ(s.homeXMin, -1);
  EXPECT_DOUBLE_EQ(s.homeXMax, 11);
  // Each direction gets a margin of a tenth of its own extent on both sides. Y spans 4 about its
  // centre 2, so the half height is 2 + 0.4 = 2.4; X spans 10 and gets 1 on each side.
  EXPECT_DOUBLE_EQ(s.homeYMin, 2 - 2.4);
  EXPECT_DOUBLE_EQ(s.homeYMax, 2 + 2.4);
  // The square drawing area widens the window's height to its width.
  EXPECT_DOUBLE_EQ(view.viewXMin, -1);
  // The height grows from 4.8 to 12 to match the width. The home values checked above stay as they
  // were before this widening.
  EXPECT_DOUBLE_EQ(view.viewYMax - view.viewYMin, 12);
  EXPECT_DOUBLE_EQ(s.dispScale, 0.09 * 10 / 0.5);
}

TEST(ResultLoading, NoDisplacementAtAllGivesScaleOne) {
  ResultStore s;
  s.nodeCount = 2;
  s.nodeX[2] = 3;
  WorldView view;
  view.outputVariant = true;
  ScaleGeometry(s, view, "TEST.MSH");
  EXPECT_EQ(s.maxDispX, 0);
  // With no displacement the usual formula would divide by zero, so the scale falls back to 1.
  EXPECT_EQ(s.dispScale, 1.0);
}

TEST(ResultLoading, TablesAndNodeNumbersAreChecked) {
  const std::string quadValues = zeroDisplacements(4) + zeroStresses(1);
  struct Case {
    std::string mesh, values, message;
  };
  const Case cases[] = {
      {"T\n601 1 3\n", "", "TEST.MSH line 2: the node count 601 is beyond the 600 kovaop holds\n kovavtk "
       "writes results of any size for ParaView"},
      {"T\n4 700 3\n", "", "TEST.MSH line 2: the element count 700 is beyond the 600 kovaop holds\n kovavtk "
       "writes results of any size for ParaView"},
      {"T\n4 1 0\n", "", "TEST.MSH line 2: the element type 0 is outside 1 to 5"},
      {"T\n4 1 6\n", "", "TEST.MSH line 2: the element type 6 is outside 1 to 5"},
      {"T\n4 1 3\n" + nodeLines(4) + "1 2 5 4\n", quadValues,
       "TEST.MSH line 7: element 1 names node 5, outside 1 to 4"},
      {"T\n4 1 3\n" + nodeLines(4) + "1 0 3 4\n", quadValues,
       "TEST.MSH line 7: element 1 names node 0, outside 1 to 4"},
  };
  for (const Case& c : cases) EXPECT_EQ(loadError(c.mesh, c.values), c.message);
}

TEST(ResultLoading, ShortOrUnreadableFilesNameTheFileAndTheLine) {
  // This mesh is valid, so the cases that use it can fail in the values file alone.
  const std::string mesh = "T\n4 1 3\n" + nodeLines(4) + "1 2 3 4\n";
  struct Case {
    std::string mesh, values, message;
  };
  const Case cases[] = {
      {"", "", "TEST.MSH line 1: the file ends before the title line"},
      {"T\n4 1 3\n0 0\n1 0\n", "", "TEST.MSH line 5: the file ends before the X of node 3"},
      {"T\n4 1 3\n0 0\n1 x\n", "", "TEST.MSH line 4: \"x\" is not a number (the Y of node 2)"},
      {mesh, zeroDisplacements(2),
       "TEST.NVL line 3: the file ends before the displacements of node 3"},
      {mesh, zeroDisplacements(4) + "1 2 3\n4 5 *********\n",
       "TEST.NVL line 6: \"*********\" is not a number (the stresses of element 1)"},
      {"T\n4 1 3.5\n", "", "TEST.MSH line 2: \"3.5\" is not a whole number (the element type)"},
  };
  for (const Case& c : cases) EXPECT_EQ(loadError(c.mesh, c.values), c.message);
}

TEST(ResultLoading, MoreThanSixHundredOutlineEdgesIsRefused) {
  // A checkerboard of 23 x 23 cells: the quads meet only at corners, so every side is outline.
  std::string mesh = "CHECKERBOARD\n576 265 3\n";
  // The 24 x 24 grid points make 576 nodes, within the limit of 600, as are the 265 elements.
  // Their 4 x 265 = 1060 outline edges are then the one limit exceeded.
  for (int j = 0; j < 24; ++j)
    for (int i = 0; i < 24; ++i) mesh += std::to_string(i) + " " + std::to_string(j) + "\n";
  int elements = 0;
  for (int j = 0; j < 23; ++j)
    for (int i = 0; i < 23; ++i)
      if ((i + j) % 2 == 0) {
        // This is the lower left corner of the cell, numbered from 1 along rows of 24. The node
        // above it is n + 24, so the first cell is 1 2 26 25.
        const int n = j * 24 + i + 1;
        mesh += std::to_string(n) + " " + std::to_string(n + 1) + " " + std::to_string(n + 25) +
                " " + std::to_string(n + 24) + "\n";
        ++elements;
      }
  // The header of the mesh states 265 as a fixed text, so the loop must have written exactly that
  // many elements.
  ASSERT_EQ(elements, 265);
  EXPECT_EQ(loadError(mesh, zeroDisplacements(576) + zeroStresses(265)),
            "TEST.MSH: the mesh has more than the 600 outline edges kovaop holds\n kovavtk "
            "writes results of any size for ParaView");
}

}  // namespace
}  // namespace kova

namespace kova {
namespace {

// What a reader reads of a text, item by item: lines, integers, reals and the messages of what
// it refuses, so that two ways of reading can be compared.
std::string readAll(ResultFileReader& r) {
  // The title is read outside the try block, so a refusal there leaves this function. That is why
  // the callers catch ResultFileError as well.
  std::string out = r.readLine("the title") + "|";
  try {
    while (!r.atEnd()) {
      out += std::to_string(r.readInteger("an integer")) + ",";
      char text[64];
      // Seventeen significant digits tell any two different doubles apart, so equal texts mean
      // equal values and not merely close ones.
      std::snprintf(text, sizeof text, "%.17g", r.readReal("a real"));
      out += std::string(text) + ";";
      r.skipLine();
      // The line number goes into the text too, so a reader that miscounts lines differs even when
      // its numbers are right.
      out += std::to_string(r.lineNumber()) + " ";
    }
  } catch (const ResultFileError& error) {
    out += std::string("ERROR ") + error.what();
  }
  return out;
}

TEST(ResultReading, ReadingByBlocksReadsWhatTheStreamReads) {
  // Tokens, lines and a long number cut by every block boundary, kova's own real form and
  // others, CR LF line ends, and the refusals with their lines.
  const std::string texts[] = {
      "TITLE LINE\r\n1 -1.250E+02 rest of line\n  22\t3.5D+01\n\n-3 +7.000E-04\r\n"
      "4 0.1234567890123456789012345678901234567890123456789012345678901234567890\n5 1e-400\n",
      "T\n1 2.000E+00\n2 1e999\n",
      "T\n1 2.000E+00\n2 0x10\n",
      "T\n1 2.000E+00\n2\n",
      "T\n12345678901234567890 1\n",
      "",
      // Cut short: inside the last number, behind it, and in the title line.
      "T\n1 2.000E+00\n2 3.000E+0",
      "T\n1 2.000E+00\n2 3.000E+00 \t",
      "T\n1 2.000E+00 rest",
      "TITLE WITHOUT A LINE END",
  };
  const std::string cut = "the file is cut short, its last line has no line end";
  for (const std::string& text : texts) {
    std::istringstream stream(text);
    ResultFileReader plain(stream, "F");
    std::string wanted;
    try {
      wanted = readAll(plain);
    } catch (const ResultFileError& error) {
      wanted = error.what();
    }
    // An empty text has no last line to be cut and is refused with another message. This check
    // tests the plain reader on its own, since comparing the two readers would not reveal an error
    // they share.
    const bool isCut = !text.empty() && text.back() != '\n';
    EXPECT_EQ(wanted.find(cut) != std::string::npos, isCut) << wanted;
    // Block size 1 puts a boundary between all characters, while 4096 holds each of these texts
    // whole.
    for (std::size_t block : {1, 2, 3, 7, 64, 4096}) {
      std::istringstream blocks(text);
      ResultFileReader reader(blocks, "F", block);
      std::string got;
      try {
        got = readAll(reader);
      } catch (const ResultFileError& error) {
        got = error.what();
      }
      EXPECT_EQ(got, wanted) << "block " << block << ", text " << text;
    }
  }
}

TEST(ResultReading, TheRestOfAFileReadsAlikeByBlocksAndRefusesAMissingLastLineEnd) {
  auto rest = [](const std::string& text, std::size_t block) {
    std::istringstream stream(text);
    // Block 0 stands for the constructor without a block size, so both ways of reading run through
    // the same cases.
    ResultFileReader reader = block == 0 ? ResultFileReader(stream, "F")
                                         : ResultFileReader(stream, "F", block);
    try {
      std::string out = reader.readLine("the title") + "|";
      out += reader.readRest();
      // The line number is taken after readRest and names the line behind the last one: three
      // lines give 4, and a file with just a title gives 2.
      return out + "|" + std::to_string(reader.lineNumber());
    } catch (const ResultFileError& error) {
      return std::string(error.what());
    }
  };
  const struct {
    std::string text, wanted;
  } cases[] = {
      {"T\n1 2\n3 4\n", "T|1 2\n3 4\n|4"},
      {"T\n", "T||2"},
      {"T\n1 2\n3 4", "F line 3: the file is cut short, its last line has no line end"},
  };
  for (const auto& c : cases) {
    for (std::size_t block : {0, 1, 2, 3, 64}) {
      EXPECT_EQ(rest(c.text, block), c.wanted) << "block " << block << ", text " << c.text;
    }
  }
}

}  // namespace
}  // namespace kova
