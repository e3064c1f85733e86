// Tests of the contour levels and of the crossings and segments of one element.
#include "output/contours.h"

#include <gtest/gtest.h>

#include <memory>

namespace kova {
namespace {

// A unit square element 1 2 3 4 (and a triangle 1 2 3 3 as element 2) with the given values of
// component 1 at nodes 1 to 4.
std::unique_ptr<ResultStore> square(double v1, double v2, double v3, double v4) {
  auto s = std::make_unique<ResultStore>();
  s->nodeCount = 4;
  s->elementCount = 2;
  s->elementType = ElementType::kPlaneStress;
  s->nodesPerElement = 4;
  s->valuesPerElement = 5;
  const double x[] = {0, 0, 1, 1, 0}, y[] = {0, 0, 0, 1, 1};
  const double v[] = {0, v1, v2, v3, v4};
  for (int n = 1; n <= 4; ++n) {
    s->nodeX[n] = x[n];
    s->nodeY[n] = y[n];
    s->resultValues[n][1] = v[n];
  }
  s->elementNodes[1].corner = {0, 1, 2, 3, 4};
  s->elementNodes[2].corner = {0, 1, 2, 3, 3};
  return s;
}

void expectPoint(const ContourPoint& p, double x, double y) {
  EXPECT_DOUBLE_EQ(p.x, x);
  EXPECT_DOUBLE_EQ(p.y, y);
}

TEST(ContourLevels, RangeMovesInwardsByFivePercentOfEachEnd) {
  auto s = square(-100, 200, 0, 50);
  const ContourLevels levels = ComputeLevels(*s, 1);
  EXPECT_EQ(levels.valueMin, -100);
  EXPECT_EQ(levels.valueMax, 200);
  EXPECT_DOUBLE_EQ(levels.level[1], -95);
  for (int i = 2; i <= 10; ++i) EXPECT_NEAR(levels.level[i], -95 + (i - 1) * 285.0 / 9, 1e-9);
  EXPECT_NEAR(levels.level[10], 190, 1e-9);
}

TEST(ContourLevels, ConstantComponentListsTenLevelsAndDrawsNothing) {
  struct Case {
    double v, first, last;
  };
  for (const Case c : {Case{0, 0, 0}, Case{10, 10.5, 9.5}, Case{-10, -9.5, -10.5}}) {
    auto s = square(c.v, c.v, c.v, c.v);
    const ContourLevels levels = ComputeLevels(*s, 1);
    EXPECT_NEAR(levels.level[1], c.first, 1e-12);
    EXPECT_NEAR(levels.level[10], c.last, 1e-12);
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(ElementSegments(*s, 1, 1, levels.level[i]).segmentCount, 0);
      EXPECT_EQ(ElementSegments(*s, 1, 1, c.v).crossingCount, 0);
    }
  }
}

TEST(ContourSegments, TwoCrossingsGiveOneSegmentByLinearInterpolation) {
  auto s = square(0, 10, 10, 0);
  const ElementContour c = ElementSegments(*s, 1, 1, 2.5);
  ASSERT_EQ(c.crossingCount, 2);
  ASSERT_EQ(c.segmentCount, 1);
  expectPoint(c.segment[0].from, 0.25, 0);  // side 1-2
  expectPoint(c.segment[0].to, 0.25, 1);    // side 3-4
}

TEST(ContourSegments, CrossingMultipliesBeforeItDivides) {
  // x = xa + (xb - xa) x (L - va) / (vb - va), evaluated left to right: with xa = 2, xb = 9,
  // va = 1, vb = 4 and L = 1.5 this is 3.166666666666667, while first forming the fraction
  // (L - va) / (vb - va) gives 3.1666666666666665.
  auto s = square(1, 4, 4, 1);
  s->nodeX[1] = s->nodeX[4] = 2;
  s->nodeX[2] = s->nodeX[3] = 9;
  const ElementContour c = ElementSegments(*s, 1, 1, 1.5);
  ASSERT_EQ(c.crossingCount, 2);
  const double xa = 2, xb = 9, va = 1, vb = 4, level = 1.5;
  EXPECT_EQ(c.crossing[1].x, xa + (xb - xa) * (level - va) / (vb - va));
  EXPECT_EQ(c.crossing[1].x, 3.166666666666667);
  EXPECT_EQ(c.crossing[2].x, xb + (xa - xb) * (level - vb) / (va - vb));
}

TEST(ContourSegments, SaddleAtTheMeanCutsOffNodeIAndNodeK) {
  auto s = square(1, 0, 1, 0);
  const ElementContour atMean = ElementSegments(*s, 1, 1, 0.5);
  ASSERT_EQ(atMean.crossingCount, 4);
  ASSERT_EQ(atMean.segmentCount, 2);
  // Crossing 1 to crossing 4 around corner I (0, 0), crossing 3 to crossing 2 around K (1, 1).
  expectPoint(atMean.segment[0].from, 0.5, 0);
  expectPoint(atMean.segment[0].to, 0, 0.5);
  expectPoint(atMean.segment[1].from, 0.5, 1);
  expectPoint(atMean.segment[1].to, 1, 0.5);
  // Below the mean the segments cut off J and L instead.
  const ElementContour below = ElementSegments(*s, 1, 1, 0.25);
  ASSERT_EQ(below.segmentCount, 2);
  expectPoint(below.segment[0].from, 0.75, 0);
  expectPoint(below.segment[0].to, 1, 0.25);
  expectPoint(below.segment[1].from, 0.25, 1);
  expectPoint(below.segment[1].to, 0, 0.75);
}

TEST(ContourSegments, LevelThroughACorner) {
  // Through corner 2 only: both sides at it cross there, a segment of zero length.
  auto quad = square(0, 5, 0, -5);
  const ElementContour corner = ElementSegments(*quad, 1, 1, 5);
  ASSERT_EQ(corner.segmentCount, 1);
  expectPoint(corner.segment[0].from, 1, 0);
  expectPoint(corner.segment[0].to, 1, 0);
  // A triangle 1 2 3 with the level through corner 1 and across side 2-3: three crossings.
  auto triangle = square(5, 0, 10, 0);
  const ElementContour three = ElementSegments(*triangle, 2, 1, 5);
  EXPECT_EQ(three.crossingCount, 3);
  EXPECT_EQ(three.segmentCount, 0);
}

TEST(ContourLevels, ColoursSkipSevenAndEightAndLabelsRunFromZero) {
  const int colours[] = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12};
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(LevelColour(i), colours[i - 1]);
    EXPECT_EQ(LevelLabel(i), '0' + i - 1);
  }
}

}  // namespace
}  // namespace kova
