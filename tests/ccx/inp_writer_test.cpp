// The CalculiX deck of small models, checked by hand: each element kind with its constants, the
// rollers as equations with their loads moved, a step per load case; and the models refused.
#include "ccx/inp_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace kova {
namespace {

std::string deck(const std::string& analysisFile) {
  std::istringstream in(analysisFile);
  return CalculixInput(ReadAnalysisModel(in, "M.ANA"), "M.ANA").text;
}

const std::string kSteps = "*NODE PRINT, NSET=NALL\nU\n*NODE FILE\nU\n*END STEP\n";

TEST(InpWriter, PlaneStressSquareOnARoller) {
  // E* = 1000 (1.5) / 1.5625 = 960 and nu* = 0.25 / 1.25 = 0.2. Node 4 slides on a 30 degree
  // line: Y = tan 30 X, X the master; its Y load moves to X times tan 30. A load on a fixed
  // direction (node 2, Y) is dropped, and so is node 5, which no element uses.
  EXPECT_EQ(deck("T SQUARE\n5 1 2\n"
                 "1 1 1 1 0 0 0 0\n2 0 1 1 1 0 0 0\n3 0 0 1 1 1 0 0\n4 0 0 1 0 1 0 0\n"
                 "5 1 1 1 9 9 0 0\n"
                 "1\n4 30\n"
                 "1 4\n3 1 5\n4 2 1\n4 2 1\n2 2 7\n"
                 "2 1\n3 2 -1\n"
                 "3 1 1\n1 1000 0.25\n1 1 2 3 4 1 0\n"),
            "** written by kovainp from M.ANA\n"
            "*HEADING\n"
            "T SQUARE\n"
            "*NODE, NSET=NALL\n"
            "1, 0.000000000000E+00, 0.000000000000E+00, 0.000000000000E+00\n"
            "2, 1.000000000000E+00, 0.000000000000E+00, 0.000000000000E+00\n"
            "3, 1.000000000000E+00, 1.000000000000E+00, 0.000000000000E+00\n"
            "4, 0.000000000000E+00, 1.000000000000E+00, 0.000000000000E+00\n"
            "*ELEMENT, TYPE=CPE4, ELSET=G1S1\n"
            "1, 1, 2, 3, 4\n"
            "*MATERIAL, NAME=G1S1\n*ELASTIC\n9.600000000000E+02, 2.000000000000E-01\n"
            "*SOLID SECTION, ELSET=G1S1, MATERIAL=G1S1\n1.000000000000E+00\n"
            "*BOUNDARY\n1, 1, 1\n1, 2, 2\n2, 2, 2\n"
            "*EQUATION\n2\n4, 2, 1.000000000000E+00, 4, 1, -5.773502691919E-01\n"
            "*STEP\n*STATIC\n*CLOAD, OP=NEW\n"
            "3, 1, 5.000000000000E+00\n4, 1, 1.154700538384E+00\n" +
                kSteps + "*STEP\n*STATIC\n*CLOAD, OP=NEW\n3, 2, -1.000000000000E+00\n" + kSteps);
}

TEST(InpWriter, AxisymmetricLoadsTakeTheWholeCircumferenceAndTrianglesTheirOwnType) {
  // Plane strain keeps E and nu; the axisymmetric deck multiplies every load by 2 pi and writes
  // no thickness. A triangle (third node repeated) is CAX3; a steep roller (t beyond 1000)
  // holds X.
  const std::string nodes =
      "1 1 1 1 1 0 0 0\n2 0 1 1 2 0 0 0\n3 0 0 1 2 1 0 0\n4 0 0 1 1 1 0 0\n5 0 0 1 3 0.5 0 0\n"
      "1\n3 89.99\n1 2\n4 1 5\n3 1 9\n";
  const std::string elements = "1 1 2 3 4 1 0\n2 2 5 3 3 1 0\n";
  const std::string axisymmetric = deck("A\n5 1 1\n" + nodes + "5 2 1\n1 3E4 0.3\n" + elements);
  const std::string body =
      "*MATERIAL, NAME=G1S1\n*ELASTIC\n3.000000000000E+04, 3.000000000000E-01\n"
      "*SOLID SECTION, ELSET=G1S1, MATERIAL=G1S1\n";
  EXPECT_NE(axisymmetric.find("*ELEMENT, TYPE=CAX4, ELSET=G1S1\n1, 1, 2, 3, 4\n"
                              "*ELEMENT, TYPE=CAX3, ELSET=G1S1\n2, 2, 5, 3\n" +
                              body +
                              "*BOUNDARY\n1, 1, 1\n1, 2, 2\n2, 2, 2\n3, 1, 1\n"
                              "*STEP\n*STATIC\n*CLOAD, OP=NEW\n4, 1, 3.141592653590E+01\n"),
            std::string::npos)
      << axisymmetric;
  const std::string planeStrain = deck("A\n5 1 1\n" + nodes + "4 2 1\n1 3E4 0.3\n" + elements);
  EXPECT_NE(planeStrain.find("*ELEMENT, TYPE=CPE3, ELSET=G1S1\n2, 2, 5, 3\n" + body +
                             "1.000000000000E+00\n"),
            std::string::npos)
      << planeStrain;
  EXPECT_NE(planeStrain.find("4, 1, 5.000000000000E+00\n"), std::string::npos);
}

TEST(InpWriter, TrussesAreSpatialBarsWithTheirAreaInEverySetOfEveryGroup) {
  // Two truss groups: elements numbered on over the groups, one set name per group and set, Z
  // carried with its code, a Z load kept on a free Z.
  const std::string text = deck(
      "TRUSS\n3 2 1\n1 1 1 1 0 0 0 0\n2 1 1 1 4 0 0 0\n3 0 0 0 2 1 0.5 0\n0\n1 2\n3 3 -2\n3 2 -4\n"
      "1 1 2\n1 200 0.5\n2 100 0.25\n1 1 3 2 0\n"
      "1 1 1\n1 300 1.5\n1 2 3 1 0\n");
  EXPECT_NE(text.find("3, 2.000000000000E+00, 1.000000000000E+00, 5.000000000000E-01\n"
                      "*ELEMENT, TYPE=T3D2, ELSET=G1S2\n1, 1, 3\n"
                      "*ELEMENT, TYPE=T3D2, ELSET=G2S1\n2, 2, 3\n"
                      "*MATERIAL, NAME=G1S2\n*ELASTIC\n1.000000000000E+02, 0.000000000000E+00\n"
                      "*SOLID SECTION, ELSET=G1S2, MATERIAL=G1S2\n2.500000000000E-01\n"
                      "*MATERIAL, NAME=G2S1\n*ELASTIC\n3.000000000000E+02, 0.000000000000E+00\n"
                      "*SOLID SECTION, ELSET=G2S1, MATERIAL=G2S1\n1.500000000000E+00\n"
                      "*BOUNDARY\n1, 1, 1\n1, 2, 2\n1, 3, 3\n2, 1, 1\n2, 2, 2\n2, 3, 3\n"
                      "*STEP\n*STATIC\n*CLOAD, OP=NEW\n3, 2, -4.000000000000E+00\n"
                      "3, 3, -2.000000000000E+00\n"),
            std::string::npos)
      << text;
}

TEST(InpWriter, RefusesWhatCalculixWouldNotAnalyseAsKovaDoes) {
  const std::string nodes = "1 1 1 1 0 0 0 0\n2 0 0 1 1 0 0 0\n3 0 0 1 1 1 0 0\n";
  const struct {
    std::string text;
    const char* reason;
  } cases[] = {
      {"B\n3 1 0\n" + nodes + "0\n2 1 1\n1 1 1 1 1\n1 1 2 1 0\n",
       "GROUP 1 HOLDS BEAM ELEMENTS, WHICH KOVAINP DOES NOT WRITE: CALCULIX EXPANDS BEAMS TO "
       "3-D, AND ITS RESULTS WOULD NOT MATCH KOVA'S PLANE FRAMES"},
      {"M\n3 2 0\n" + nodes + "0\n1 1 1\n1 1 1\n1 1 2 1 0\n3 1 1\n1 1 0.3\n1 1 2 3 3 1 0\n",
       "GROUP 2 HOLDS PLANE ELEMENTS AND GROUP 1 TRUSSES: ONE DECK HOLDS ONE KIND OF ELEMENT"},
      {"M\n3 2 0\n" + nodes + "0\n5 1 1\n1 1 0.3\n1 1 2 3 3 1 0\n4 1 1\n1 1 0.3\n1 1 2 3 3 1 0\n",
       "GROUP 2 HOLDS PLANE ELEMENTS AND GROUP 1 AXISYMMETRIC ELEMENTS: ONE DECK HOLDS ONE "
       "KIND OF ELEMENT"},
      {"N\n3 0 0\n" + nodes + "0\n", "THE MODEL HAS NO ELEMENT GROUP"},
      {"R\n3 1 0\n" + nodes + "1\n1 30\n1 1 1\n1 1 1\n1 1 2 1 0\n",
       "ROLLER NODE 1 IS ALSO FIXED IN X OR Y, WHICH KOVA REFUSES (ERROR 2)"},
      {"R\n3 1 0\n" + nodes + "2\n2 30\n2 40\n1 1 1\n1 1 1\n1 1 2 1 0\n",
       "NODE 2 HAS TWO INCLINED RECORDS"},
      {"P\n3 1 0\n" + nodes + "0\n3 1 1\n1 1 -1\n1 1 2 3 3 1 0\n",
       "MATERIAL SET 1 OF GROUP 1 HAS NO PLANE STRAIN EQUIVALENT (POISSON RATIO "
       "-1.000000000000E+00)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    try {
      deck(c.text);
      ADD_FAILURE() << "not refused";
    } catch (const InpRefusal& refusal) {
      EXPECT_STREQ(refusal.what(), c.reason);
    }
  }
}

TEST(InpWriter, TheTitleAndTheFileNameCannotStartALineOfTheirOwn) {
  std::istringstream in("T\n2 1 0\n1 1 1 1 0 0 0 0\n2 0 1 1 1 0 0 0\n0\n1 1 1\n1 1 1\n1 1 2 1 0\n");
  AnalysisModel model = ReadAnalysisModel(in, "M.ANA");
  const struct {
    std::string title, name;
    const char* lines;  // the comment line, *HEADING and the heading line
  } cases[] = {
      {"T", "x\n*STEP.ANA", "** written by kovainp from x\\x0A*STEP.ANA\n*HEADING\nT\n"},
      {"A\n*STEP\n*END STEP", "M.ANA",
       "** written by kovainp from M.ANA\n*HEADING\nA\\x0A*STEP\\x0A*END STEP\n"},
      // A carriage return, a vertical tab and a form feed end a line for some readers.
      {"A\r*STEP\v*B\f*C", "M.ANA",
       "** written by kovainp from M.ANA\n*HEADING\nA\\x0D*STEP\\x0B*B\\x0C*C\n"},
      {"  *STEP  ", "M.ANA", "** written by kovainp from M.ANA\n*HEADING\n *STEP\n"},
      {"**", "M.ANA", "** written by kovainp from M.ANA\n*HEADING\n **\n"},
      {"\n*STEP", "\x1B[2J.ANA", "** written by kovainp from \\x1B[2J.ANA\n*HEADING\n\\x0A*STEP\n"},
      {std::string("N\0UL", 4) + "\xC3\xA9", "M.ANA",
       "** written by kovainp from M.ANA\n*HEADING\nN\\x00UL\\xC3\\xA9\n"},
      {"   ", "M.ANA", "** written by kovainp from M.ANA\n*HEADING\nKOVA model\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    model.title = c.title;
    const std::string text = CalculixInput(model, c.name).text;
    EXPECT_EQ(text.substr(0, text.find("*NODE")), c.lines);
  }
}

TEST(InpWriter, RealsStayWithinTheTwentyCharactersCalculixReads) {
  for (const double value :
       {0.0, -1.0, 1.0 / 3.0, -2.5E-300, 1.7976931348623157E308, 123456789012345.0}) {
    const std::string text = InpReal(value);
    EXPECT_LE(text.size(), 20u) << text;
    EXPECT_NEAR(std::stod(text), value, std::fabs(value) * 1E-12) << text;
  }
}

}  // namespace
}  // namespace kova
