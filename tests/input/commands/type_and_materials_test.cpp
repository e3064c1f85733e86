// ELEM TYPE, MATL PROP and SELEC MATL through the headless backend.
#include "input/commands/type_and_materials.h"

#include <gtest/gtest.h>

#include "input/editing/export.h"
#include "input/editing/model_edits.h"
#include "tests/input/headless_session.h"
#include "tests/input/sample_models.h"

namespace kova::input {
namespace {

using testing::Session;
using Texts = std::vector<std::string>;

// The texts are compared with the whole prompt line, so the blank at the end of the question
// counts.
constexpr const char* kAlready = "ELEMENT TYPE ALREADY SELECTED";
constexpr const char* kChange = "OK TO CHANGE (Y or N) ";
constexpr const char* kIllegal = "ILLEGAL ELEMENT CHANGE WITH ELEMENTS ALREADY DEFINED";

TEST(ElementType, FirstChoiceNeedsNoQuestion) {
  Session s("key f10\nkey f3\n");  // F10 does not leave the type menu
  ASSERT_TRUE(s.run(SelectElementType));
  EXPECT_EQ(s.model().ElementType, ElementType::kPlaneStress);
  // With no type chosen before there is nothing to confirm, so neither the question nor a warning
  // may appear.
  EXPECT_TRUE(s.promptLine().empty());
}

TEST(ElementType, ChangesAllowedAndRefused) {
  const struct {
    const char* name;
    ElementType from;
    // Whether an element exists before the command runs. It decides if a change between the line
    // types (truss, beam) and the solid types is refused.
    bool elements;
    std::string script;
    // False where the script ends while the menu, shown again after a refusal, still waits for a
    // key. The beam case goes on with F1 instead and so returns true.
    bool returns;
    // The type held afterwards. Beam to truss is accepted even with elements, which is why the
    // beam case ends as a truss after its refused F4.
    ElementType type;
    Texts shown;
  } cases[] = {
      {"plane stress to axisymmetric with elements",
       ElementType::kPlaneStress,
       true,
       "key space\nline y\nkey f5\nkey space\n",
       true,
       ElementType::kAxisymmetric,
       {kAlready, kChange, "THE 2-D PLANE MODEL HAS BECOME AN AXISYMMETRIC SOLID MODEL"}},
      {"axisymmetric to plane strain",
       ElementType::kAxisymmetric,
       true,
       "key space\nline Y\nkey f4\nkey space\n",
       true,
       ElementType::kPlaneStrain,
       {kAlready, kChange, "THE AXISYMMETRIC SOLID MODEL HAS BECOME A 2-D PLANE MODEL"}},
      {"plane stress to truss with elements: the menu again",
       ElementType::kPlaneStress,
       true,
       "key space\nline y\nkey f1\nkey space\n",
       false,
       ElementType::kPlaneStress,
       {kAlready, kChange, kIllegal}},
      {"beam to plane strain with elements",
       ElementType::kBeam,
       true,
       "key space\nline y\nkey f4\nkey space\nkey f1\n",
       true,
       ElementType::kTruss,
       {kAlready, kChange, kIllegal}},
      {"truss to plane stress without elements",
       ElementType::kTruss,
       false,
       "key space\nline y\nkey f3\n",
       true,
       ElementType::kPlaneStress,
       {kAlready, kChange}},
      {"answer no",
       ElementType::kTruss,
       true,
       "key space\nline n\n",
       true,
       ElementType::kTruss,
       {kAlready, kChange}},
      {"empty answer",
       ElementType::kTruss,
       true,
       "key space\nline\n",
       true,
       ElementType::kTruss,
       {kAlready, kChange}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.script);
    s.model().ElementType = c.from;
    // The same four-node element is used for all the types, trusses and beams included; what
    // matters here is that one exists.
    if (c.elements) testing::AddElement(s.model(), 1, 2, 3, 4);
    // An expectation and not an assertion, since false is a proper result here and the type and
    // texts must still be checked.
    EXPECT_EQ(s.run(SelectElementType), c.returns);
    EXPECT_EQ(s.model().ElementType, c.type);
    EXPECT_EQ(s.promptLine(), c.shown);
  }
}

// A square at radii 2 to 4 with a pressure of 10 on its bottom side (2, 0) to (4, 0): each end
// node takes 10 in Y in a plane model and 10 times the mean radius 3 in an axisymmetric one, as
// soon as the type changes, not only after some later node edit.
TEST(ElementType, AChangeOfTypeRecomputesThePressureForces) {
  const struct {
    ElementType from, to;
    const char* key;
    // Y force on each end node: pressure 10 times side length 2, halved between two nodes, is 10;
    // the mean radius 3 makes it 30 in the axisymmetric model.
    double share;
  } cases[] = {{ElementType::kPlaneStress, ElementType::kAxisymmetric, "f5", 30},
               {ElementType::kAxisymmetric, ElementType::kPlaneStrain, "f4", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The last key acknowledges the message that the model has become one of the other kind.
    Session s(std::string("key space\nline y\nkey ") + c.key + "\nkey space\n");
    ModelStore& m = s.model();
    m.ElementType = c.from;
    testing::AddNode(m, 1, 2, 0);
    testing::AddNode(m, 2, 4, 0);
    testing::AddNode(m, 3, 4, 2);
    testing::AddNode(m, 4, 2, 2);
    testing::AddElement(m, 1, 2, 3, 4);
    testing::SetMaterial(m, 1, 1000, 0.3);
    // The edge list has to exist before the pressure is applied, because the pressure is given by
    // edge number.
    ASSERT_FALSE(RebuildEdgeList(m).refused);
    // Guards the assumption that edge 1 is the bottom side; on another side the shares would fall
    // on other nodes and the checks below would mislead.
    ASSERT_EQ(m.Edges[1].Node1, 1);
    ASSERT_TRUE(ApplyEdgePressure(m, 1, 10));
    ASSERT_TRUE(s.run(SelectElementType));
    ASSERT_EQ(m.ElementType, c.to);
    // Applied under the old type, the share was the other of the two values, so a force left as it
    // was fails here.
    EXPECT_DOUBLE_EQ(m.PressureForce[1].y, c.share);
    EXPECT_DOUBLE_EQ(m.PressureForce[2].y, c.share);
    const std::string share = c.share == 30 ? "   3.00000E+01" : "   1.00000E+01";
    // The exported load records hold node, direction and value, with direction 2 for Y; the file
    // has to carry the same new shares as the model.
    EXPECT_NE(ExportAnalysis(m).text.find("    1    2" + share + "\n    2    2" + share + "\n"),
              std::string::npos)
        << ExportAnalysis(m).text;
  }
}

TEST(ElementType, TrussToBeamWarnsAndKeepsTheMaterials) {
  // The two trailing keys acknowledge the two warning lines one by one.
  Session s("key space\nline y\nkey f2\nkey space\nkey space\n");
  ModelStore& m = s.model();
  m.ElementType = ElementType::kTruss;
  testing::SetMaterial(m, 1, 2.0e5, 10.0);
  ASSERT_TRUE(s.run(SelectElementType));
  EXPECT_EQ(m.ElementType, ElementType::kBeam);
  EXPECT_EQ(s.promptLine(),
            (Texts{kAlready, kChange, "REENTER ALL MATERIAL PROPERTY SETS PREVIOUSLY ENTERED",
                   "AND ADD ANY ROTATION BOUNDARY RESTRAINTS NEEDED FOR A BEAM MODEL"}));
  EXPECT_EQ(MaterialQueryText(m.ElementType, m.Materials[1]),
            "E =  2.00E+05,  A =  1.00E+01,  I =  0.00E+00,  c =  0.00E+00");
}

TEST(Materials, InputAndQueryTexts) {
  const struct {
    ElementType type;
    // Values may be separated by commas, blanks or both, and those left out at the end become 0,
    // as Nu does for the answer "1000".
    std::string answer;
    std::string prompt;
    MaterialSet stored;
    std::string query;
  } cases[] = {
      {ElementType::kTruss,
       "2e5, 10",
       "ENTER E, A  FOR MATERIAL # 2 = ",
       {{2e5, 10, 0, 0}},
       "E =  2.00E+05,  A =  1.00E+01"},
      {ElementType::kBeam,
       "200000 0.01 1.5E-4 -0.05",
       "ENTER E, A, I, c  FOR MATERIAL # 2 = ",
       {{2e5, 0.01, 1.5e-4, -0.05}},
       "E =  2.00E+05,  A =  1.00E-02,  I =  1.50E-04,  c = -5.00E-02"},
      {ElementType::kPlaneStrain,
       "3.0E7,.3",
       "ENTER E, Nu  FOR MATERIAL # 2 = ",
       {{3e7, 0.3, 0, 0}},
       "E =  3.00E+07,  Nu =  3.00E-01"},
      {ElementType::kAxisymmetric,
       "1000",
       "ENTER E, Nu  FOR MATERIAL # 2 = ",
       {{1000, 0, 0, 0}},
       "E =  1.00E+03,  Nu =  0.00E+00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    // F1 enters set 2, and the key after the answer acknowledges that set 1 is undefined. F2 then
    // queries set 2, a key ends the display and F10 leaves the menu.
    Session s("key f1\nline 2\nline " + c.answer +
              "\nkey space\nkey f2\nline 2\nkey space\nkey f10\n");
    ModelStore& m = s.model();
    m.ElementType = c.type;
    // The nines would show through if a value the type does not ask for were left alone; a truss
    // must store 0 in its last two.
    m.Materials[2].value = {9, 9, 9, 9};  // every value is replaced
    ASSERT_TRUE(s.run(MaterialProperties));
    // The count is the highest set number entered, so entering set 2 alone gives 2, and set 1 is
    // then reported as undefined.
    EXPECT_EQ(m.MaterialCount, 2);
    EXPECT_EQ(m.Materials[2].value, c.stored.value);
    EXPECT_EQ(s.promptLine(),
              (Texts{"ENTER MATERIAL SET NUMBER # ", c.prompt, "MATL SET # 1 IS UNDEFINED",
                     "ENTER MATERIAL SET NUMBER # ", c.query}));
    EXPECT_TRUE(s.textAt(540, 150, "# MATLS   2", 11));
  }
}

// Set 2 is entered as "0,5" and is still named as undefined afterwards: a set whose E is 0 does
// not count as defined, whatever its A is.
TEST(Materials, UndefinedSetsAreNamedInOrder) {
  Session s(
      "key f1\nline 3\nline 1,1\nkey space\nkey space\nkey f1\nline 2\nline 0,5\nkey space\n"
      "key space\nkey f10\n");
  s.model().ElementType = ElementType::kTruss;
  ASSERT_TRUE(s.run(MaterialProperties));
  // Entering set 2 after set 3 does not lower the count.
  EXPECT_EQ(s.model().MaterialCount, 3);
  EXPECT_EQ(s.promptLine(), (Texts{"ENTER MATERIAL SET NUMBER # ",
                                   "ENTER E, A  FOR MATERIAL # 3 = ", "MATL SET # 1 IS UNDEFINED",
                                   "MATL SET # 2 IS UNDEFINED", "ENTER MATERIAL SET NUMBER # ",
                                   "ENTER E, A  FOR MATERIAL # 2 = ", "MATL SET # 1 IS UNDEFINED",
                                   "MATL SET # 2 IS UNDEFINED"}));
}

TEST(Materials, RefusedAnswersReturnToTheMenu) {
  const struct {
    // Just the answers; the loop puts F1 before them and adds the key for the message and F10 to
    // leave. F10 works there because a refusal goes back to the menu and does not ask again.
    std::string script;
    std::string message;
  } cases[] = {
      {"line 11", "MATERIAL # 11 IS OUTSIDE ALLOWABLE RANGE"},
      {"line 0", "MATERIAL # 0 IS OUTSIDE ALLOWABLE RANGE"},
      {"line -3", "MATERIAL # -3 IS OUTSIDE ALLOWABLE RANGE"},
      {"line 99999", "MATERIAL # 99999 IS OUTSIDE ALLOWABLE RANGE"},
      {"line two", "INPUT ERROR IN \"two\", TRY AGAIN"},
      {"line 1\nline 1,x", "INPUT ERROR IN \"1,x\", TRY AGAIN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Session s("key f1\n" + c.script + "\nkey space\nkey f10\n");
    s.model().ElementType = ElementType::kTruss;
    ASSERT_TRUE(s.run(MaterialProperties));
    // The last text is compared because the number of prompts before it varies: "1,x" is refused
    // at the second prompt, the others at the first.
    EXPECT_EQ(s.promptLine().back(), c.message);
    // Also covers the case where set number 1 was accepted but its values were not: nothing may be
    // stored.
    EXPECT_EQ(s.model().MaterialCount, 0);
  }
  // No message comes up here, so the script has no key to acknowledge one.
  Session empty("key f1\nline\nkey f10\n");  // an empty set number shows the menu again
  empty.model().ElementType = ElementType::kTruss;
  EXPECT_TRUE(empty.run(MaterialProperties));
  // Without an element type the command ends after its message, before a menu opens, so one key is
  // the whole script.
  Session none("key space\n");
  ASSERT_TRUE(none.run(MaterialProperties));
  EXPECT_EQ(none.promptLine(), Texts{"SELECT ELEMENT TYPE FIRST"});
}

TEST(CurrentMaterial, Selection) {
  const struct {
    std::string script;
    // Set 7 is undefined, so the choice is echoed, then refused, and set 1 stays current. An empty
    // answer, 11 and "x" lead to the prompt again instead.
    int expected;
    // The echo repeats the answer as typed: "line  2" types a blank before the 2, which gives two
    // blanks in the text.
    Texts shown;
  } cases[] = {
      {"line 2\nkey space\n",
       2,
       {"ENTER MATERIAL SET NUMBER #", "Elements defined next will have material type 2"}},
      {"line\nline  2\nkey space\n",
       2,
       {"ENTER MATERIAL SET NUMBER #", "ENTER MATERIAL SET NUMBER #",
        "Elements defined next will have material type  2"}},
      {"line 7\nkey space\nkey space\n",
       1,
       {"ENTER MATERIAL SET NUMBER #", "Elements defined next will have material type 7",
        "UNDEFINED MATERIAL"}},
      {"line 11\nkey space\nline x\nkey space\nline 2\nkey space\n",
       2,
       {"ENTER MATERIAL SET NUMBER #", "MATERIAL # 11 OUTSIDE ALLOWABLE RANGE",
        "ENTER MATERIAL SET NUMBER #", "INPUT ERROR IN \"x\", TRY AGAIN",
        "ENTER MATERIAL SET NUMBER #", "Elements defined next will have material type 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Session s(c.script);
    // Two sets are defined because the command asks for a number only when there is a choice; with
    // one set it stops with a message, as checked at the end.
    testing::SetMaterial(s.model(), 1, 1, 1);
    testing::SetMaterial(s.model(), 2, 1, 1);
    ASSERT_TRUE(s.run(SelectCurrentMaterial));
    EXPECT_EQ(s.model().CurrentMaterial, c.expected);
    EXPECT_EQ(s.promptLine(), c.shown);
    EXPECT_TRUE(s.textAt(540, 170, "CUR MATL  " + std::to_string(c.expected), 11));
  }
  Session one("key space\n");
  testing::SetMaterial(one.model(), 1, 1, 1);
  ASSERT_TRUE(one.run(SelectCurrentMaterial));
  EXPECT_EQ(one.promptLine(), Texts{"MULTIPLE MATL SETS NOT DEFINED"});
}

}  // namespace
}  // namespace kova::input
