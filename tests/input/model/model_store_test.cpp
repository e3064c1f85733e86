// The model store's reset and its inclined-roller codes.
#include "input/model/model_store.h"

#include <gtest/gtest.h>

#include "tests/input/sample_models.h"

namespace kova::input {
namespace {

TEST(ModelStore, ClearModelRestoresEveryInitialValue) {
  ModelStore m = testing::EveryTable();
  // The sample model uses only low numbers, so the last entries are filled by hand. A reset that
  // ran only up to the counts would leave them behind.
  m.NodeXY[kMaxNodes] = {1, 2, 3};
  m.Materials[kMaxMaterials].value = {1, 1, 1, 1};
  m.Points[kMaxPoints].Active = 1;
  m.OldTitle = "TITLE: OLD";
  ClearModel(m);
  EXPECT_EQ(m.MaxNode, 0);
  EXPECT_EQ(m.ElementCount, 0);
  EXPECT_EQ(m.MaterialCount, 0);
  EXPECT_EQ(m.ElementType, ElementType::kNone);
  // The tables are numbered from 1, so the current material and the next free point, line and arc
  // start at 1, while the plain counts start at 0.
  EXPECT_EQ(m.CurrentMaterial, 1);
  EXPECT_EQ(m.NextPoint, 1);
  EXPECT_EQ(m.NextLine, 1);
  EXPECT_EQ(m.NextArc, 1);
  EXPECT_EQ(m.EdgeCount, 0);
  EXPECT_TRUE(m.EdgesStale);
  EXPECT_EQ(m.WinXMin, -0.5);
  EXPECT_EQ(m.WinYMax, 10.5);
  EXPECT_EQ(m.ForceScale, 1.0);
  EXPECT_EQ(m.Title, "TITLE: ");
  EXPECT_EQ(m.OldTitle, "TITLE: ");
  for (const std::string& s : m.StatusText) EXPECT_EQ(s, " ");
  for (int k = 1; k <= kEntitySwitches; ++k) EXPECT_TRUE(m.EntitySwitch[k]);
  for (int k = 1; k <= kLabelSwitches; ++k) EXPECT_FALSE(m.LabelSwitch[k]);
  EXPECT_EQ(m.NodeXY[kMaxNodes].x, 0.0);
  EXPECT_EQ(m.Materials[kMaxMaterials].E(), 0.0);
  EXPECT_EQ(m.Points[kMaxPoints].Active, 0.0);
  // The sample model holds -12000 here, an inclined roller.
  EXPECT_EQ(m.RestraintCode[2], 0);
  EXPECT_FALSE(m.NodeDefined[1]);
}

TEST(ModelStore, InclinedRollerCodesAndAngles) {
  // The code is -100 * (angle + 90), so 30 degrees gives -12000. Between -90 and 90 degrees, both
  // excluded, it stays negative and cannot be mistaken for the codes from 0 up. An angle of -90
  // would give 0, which means free.
  const struct {
    double angle;
    std::int32_t code;
  } cases[] = {{-89.99, -1}, {0, -9000}, {30, -12000}, {45, -13500}, {89.99, -17999}, {-45, -4500}};
  for (const auto& c : cases) {
    EXPECT_EQ(InclinedRestraintCode(c.angle), c.code) << c.angle;
    EXPECT_NEAR(InclinedAngle(c.code), c.angle, 1e-12) << c.angle;
  }
}

// The one reading of a restraint code that the export and the drawing share.
TEST(ModelStore, RestraintCodesDecode) {
  // Codes 1 to 7 add up 1 for x, 2 for y and 4 for z, so 5 holds x and z. Code 8 does not follow
  // that sum and reads as z alone. A negative code is an inclined roller and sets none of the
  // three directions.
  const struct {
    std::int32_t code;
    bool x, y, z, inclined;
  } cases[] = {{0, false, false, false, false},    {1, true, false, false, false},
               {2, false, true, false, false},     {3, true, true, false, false},
               {4, false, false, true, false},     {5, true, false, true, false},
               {6, false, true, true, false},      {7, true, true, true, false},
               {8, false, false, true, false},     {-9000, false, false, false, true},
               {-13500, false, false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const RestraintDirections r = DecodeRestraint(c.code);
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.y, c.y);
    EXPECT_EQ(r.z, c.z);
    EXPECT_EQ(r.inclined, c.inclined);
  }
  EXPECT_DOUBLE_EQ(InclinedAngleRadians(InclinedRestraintCode(0)), 0);
  // 45 degrees passes through code -13500 and comes back as pi / 4.
  EXPECT_NEAR(InclinedAngleRadians(InclinedRestraintCode(45)), 0.785398, 1e-6);
}

}  // namespace
}  // namespace kova::input
