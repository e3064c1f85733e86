// The diagrams as numbers: the side each quantity is drawn on, the frame's one scale, the points
// that carry labels, the values between points, the label texts and a set's deformed scale.
#include "output/diagram_geometry.h"

#include <gtest/gtest.h>

namespace kova {
namespace {

std::vector<ForcePoint> momentPoints(std::initializer_list<std::pair<double, double>> xm) {
  std::vector<ForcePoint> points;
  for (const auto& [x, m] : xm) points.push_back({x, 0, 0, m});
  return points;
}

TEST(DiagramGeometry, MomentStandsOnTheMinusYSideAndNAndVOnThePlusYSide) {
  EXPECT_EQ(DiagramSide(Diagram::kNormal), 1);
  EXPECT_EQ(DiagramSide(Diagram::kShear), 1);
  EXPECT_EQ(DiagramSide(Diagram::kMoment), -1);
  // A member from (6, 0) up to (6, 4): e = +Y, local y (and n) = -X.
  ResultStore store;
  store.nodeX[1] = 6;
  store.nodeX[2] = 6;
  store.nodeY[2] = 4;
  ForceMember member;
  member.nodeI = 1;
  member.nodeJ = 2;
  const MemberAxis axis = AxisOf(store, member);
  EXPECT_DOUBLE_EQ(axis.length, 4);
  EXPECT_DOUBLE_EQ(axis.nx, -1);
  EXPECT_DOUBLE_EQ(axis.ny, 0);
  // A positive M of offset 0.5 x -1 stands at +X, outside the line x = 6.
  EXPECT_DOUBLE_EQ(axis.pointX(1, DiagramSide(Diagram::kMoment) * 0.5), 6.5);
  EXPECT_DOUBLE_EQ(axis.pointY(1, 0.5), 1);
}

TEST(DiagramGeometry, TheLargestValueOfTheFrameIsNinePercentOfTheModelSize) {
  ForceSet set;
  set.members.resize(2);
  set.members[0].points = momentPoints({{0, 3}, {1, -12}});
  set.members[1].points = momentPoints({{0, 8}, {2, 0}});
  EXPECT_DOUBLE_EQ(LargestMagnitude(set, Diagram::kMoment), 12);
  EXPECT_DOUBLE_EQ(LargestMagnitude(set, Diagram::kShear), 0);
  EXPECT_DOUBLE_EQ(DiagramScale(6, 12) * 12, 0.54);
  EXPECT_EQ(DiagramScale(6, 0), 0);
}

TEST(DiagramGeometry, EndsAndInteriorExtremesAreLabelledOnce) {
  const struct {
    const char* name;
    std::vector<ForcePoint> points;
    std::vector<std::size_t> labelled;
  } cases[] = {
      {"parabola with its peak",
       momentPoints({{0, 0}, {1, 5}, {2, 8}, {3, 9}, {4, 8}, {6, 0}}),
       {3}},  // the zero ends carry no label
      {"linear", momentPoints({{0, 40}, {3, 20}, {6, 0}}), {0}},
      {"peak under a point load (two points of one value)",
       momentPoints({{0, 0}, {1, 8}, {2, 16}, {2, 16}, {4, 8}, {6, 0}}),
       {2}},
      {"point moment: both sides are extremes",
       momentPoints({{0, 1}, {2, 5}, {2, -3}, {4, 2}}),
       {0, 1, 2, 3}},
      {"constant: once, in the middle", momentPoints({{0, -6}, {1, -6}, {2, -6}, {4, -6}}), {2}},
      {"a plateau above both sides, at its middle",
       momentPoints({{0, 1}, {1, 4}, {2, 4}, {3, 4}, {4, 1}}),
       {0, 2, 4}},
      {"all zero", momentPoints({{0, 0}, {4, 0}}), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LabelledPoints(c.points, Diagram::kMoment, 40), c.labelled) << c.name;
  }
}

TEST(DiagramGeometry, ValuesBetweenPointsAreInterpolatedAndAJumpGivesTheValueAfterIt) {
  std::vector<ForcePoint> points{{0, 0, 8, 0}, {2, 0, 8, 16}, {2, 0, -4, 16}, {6, 0, -4, 0}};
  EXPECT_DOUBLE_EQ(ValueAt(points, Diagram::kMoment, 1), 8);
  EXPECT_DOUBLE_EQ(ValueAt(points, Diagram::kMoment, 4), 8);
  EXPECT_DOUBLE_EQ(ValueAt(points, Diagram::kShear, 2), -4);
  EXPECT_DOUBLE_EQ(ValueAt(points, Diagram::kShear, 1.999), 8);
  EXPECT_DOUBLE_EQ(ValueAt(points, Diagram::kShear, 7), -4);
}

TEST(DiagramGeometry, LabelsShowAboutFourDigitsOfTheLargestValue) {
  const struct {
    double largest, value;
    const char* label;
  } cases[] = {{60, 60, "60.00"},           {60, -4.25, "-4.25"},      {8, 8, "8.000"},
               {1234, 1234.4, "1234"},      {0.5, 0.25, "0.2500"},     {0.05, 0.01, "0.0100"},
               {2e5, -1.5e5, "-1.500E+05"}, {5e-3, 1e-3, "1.000E-03"}, {60, -0.001, "0.00"}};
  for (const auto& c : cases) {
    EXPECT_EQ(DiagramLabel(c.value, LabelDecimals(c.largest)), c.label) << c.value;
  }
}

TEST(DiagramGeometry, ASetIsDeformedByTheFirstPlotsRuleAndTheOptionsFactor) {
  ResultStore store;
  store.modelSize = 6;
  store.maxDispX = 0.0015;
  store.maxDispY = -0.0002;
  store.dispScale = 0.09 * 6 / 0.0015;
  ForceSet set;
  set.displacement = {{}, {0, 0, 0}, {0.02, 0.0001, 0}, {-0.03, 0, 0}};
  double mx = 0, my = 0;
  LargestDisplacements(set, mx, my);
  EXPECT_DOUBLE_EQ(mx, -0.03);
  EXPECT_DOUBLE_EQ(my, 0.0001);
  EXPECT_DOUBLE_EQ(SetDisplacementScale(store, set), 18);
  store.dispScale *= 2;  // F9 F3 DISP SCALE doubled the factor
  EXPECT_DOUBLE_EQ(SetDisplacementScale(store, set), 36);
  set.displacement = {{}, {0, 0, 0}};  // no displacement at all: factor 1, as the loading does
  EXPECT_DOUBLE_EQ(SetDisplacementScale(store, set), 2);
}

}  // namespace
}  // namespace kova
