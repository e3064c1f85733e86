// The restraint commands through the headless backend: the code of every menu path and angle,
// one code for every node picked, symbols drawn and erased.
#include "input/commands/restraints.h"

#include <gtest/gtest.h>

#include "tests/input/editing_helpers.h"
#include "tests/input/sample_models.h"
#include "tests/input/screen_points.h"

namespace kova::input {
namespace {

using namespace testing;  // sessions, sample models, picks and messages

const std::string kAnglePrompt = "ENTER INCLINED BOUNDARY ANGLE (-89.99 to +89.99 DEG. FROM X) = ";
const std::string kPickBoth = ClickOn(2, 2) + ClickOn(8, 8) + kBackOut;

TEST(Restraints, CodeOfEveryMenuPath) {
  const struct {
    const char* name;
    ElementType type;
    std::string keys;
    std::int32_t code;  // given to both nodes picked
    std::vector<std::string> messages;
  } cases[] = {
      {"X fixed, Y free", ElementType::kPlaneStress, "key f2\nkey f1\n", 1, {}},
      {"X free, Y fixed", ElementType::kTruss, "key f1\nkey f2\n", 2, {}},
      {"all free", ElementType::kPlaneStrain, "key f1\nkey f1\n", 0, {}},
      {"beam: X free, Y fixed, Z fixed", ElementType::kBeam, "key f1\nkey f2\nkey f2\n", 6, {}},
      {"beam: all fixed", ElementType::kBeam, "key f2\nkey f2\nkey f2\n", 7, {}},
      {"angle -89.99", ElementType::kPlaneStress, "key f3\nline -89.99\n", -1, {}},
      {"angle 0", ElementType::kPlaneStress, "key f3\nline 0\n", -9000, {}},
      {"angle 30", ElementType::kAxisymmetric, "key f3\nline 30\n", -12000, {}},
      {"angle 89.99", ElementType::kPlaneStress, "key f3\nline 89.99\n", -17999, {}},
      // The rotation is not asked for a roller, even in a beam model.
      {"beam angle leaves the rotation free", ElementType::kBeam, "key f3\nline 45\n", -13500, {}},
      {"90 is refused",
       ElementType::kPlaneStress,
       "key f3\nline 90\nkey space\nline 30\n",
       -12000,
       {"90 IS OUTSIDE OF -89.99 TO +89.99 RANGE, TRY AGAIN"}},
      {"not a number",
       ElementType::kPlaneStress,
       "key f3\nline 3O\nkey space\nline 0\n",
       -9000,
       {"INPUT ERROR IN \"3O\", TRY AGAIN"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.keys + kPickBoth);
    ModelStore& m = s.model();
    m.ElementType = c.type;
    AddNode(m, 1, 2, 2);
    AddNode(m, 2, 8, 8);
    AddNode(m, 3, 5, 5);
    m.RestraintCode[1] = 5;
    ASSERT_TRUE(s.run(SetRestraints));
    EXPECT_EQ(m.RestraintCode[1], c.code);
    EXPECT_EQ(m.RestraintCode[2], c.code);
    EXPECT_EQ(m.RestraintCode[3], 0);
    EXPECT_EQ(
        testing::Messages(
            s, {"SET X-TRANSLATION BOUNDARY CONDITION", "SET Y-TRANSLATION BOUNDARY CONDITION",
                "SET Z-ROTATION BOUNDARY CONDITION", kAnglePrompt, "DETECT NODE"}),
        c.messages);
  }
}

TEST(Restraints, BackingOutAndMisses) {
  const struct {
    const char* name;
    std::string script;
    std::int32_t code;
    std::vector<std::string> messages;
  } cases[] = {
      {"F10 in the X menu", "key f10\n", 3, {}},
      {"F10 in the Y menu", "key f2\nkey f10\n", 3, {}},
      {"F10 in the Z menu", "key f2\nkey f2\nkey f10\n", 3, {}},
      {"an empty angle", "key f3\nline\n", 3, {}},
      // A miss ends the setting: node 1 keeps the code it got before.
      {"a miss",
       "key f1\nkey f1\nkey f1\n" + ClickOn(2, 2) + ClickOn(10, -0.5) + "key space\n",
       0,
       {"NO NODE DETECTED"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.script);
    ModelStore& m = s.model();
    m.ElementType = ElementType::kBeam;
    AddNode(m, 1, 2, 2);
    m.RestraintCode[1] = 3;
    m.WinXMin = 0;  // a pick radius of 5
    m.WinXMax = 5;
    ASSERT_TRUE(s.run(SetRestraints));
    EXPECT_EQ(m.RestraintCode[1], c.code);
    EXPECT_EQ(
        testing::Messages(
            s, {"SET X-TRANSLATION BOUNDARY CONDITION", "SET Y-TRANSLATION BOUNDARY CONDITION",
                "SET Z-ROTATION BOUNDARY CONDITION", kAnglePrompt, "DETECT NODE"}),
        c.messages);
  }
}

TEST(Restraints, SymbolsDrawnAndErased) {
  // Node 1 at (2, 2) lies at pixel (206, 383): the X triangle's base runs down x = 186, the Y
  // triangle's base along y = 403.
  Session s("key f2\nkey f2\n" + ClickOn(2, 2) + kBackOut + ClickOn(2, 2) + kBackOut);
  ModelStore& m = s.model();
  m.ElementType = ElementType::kPlaneStress;
  AddNode(m, 1, 2, 2);
  const auto [x, y] = testing::ScreenPixel(s.state().ui.view, 2, 2);
  ASSERT_EQ(std::make_pair(x, y), std::make_pair(206, 383));
  ASSERT_TRUE(s.run(SetRestraints));
  EXPECT_EQ(m.RestraintCode[1], 3);
  EXPECT_EQ(s.pixel(x - 20, y), 14);
  EXPECT_EQ(s.pixel(x, y + 20), 14);
  ASSERT_TRUE(s.run(DeleteRestraints));
  EXPECT_EQ(m.RestraintCode[1], 0);
  EXPECT_EQ(s.count(x - 25, y - 10, x + 10, y + 25, 14), 0);
}

}  // namespace
}  // namespace kova::input
