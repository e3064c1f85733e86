// Tests of the bar values, heights, signs and chart geometry.
#include "output/bar_charts.h"

#include <gtest/gtest.h>

#include <memory>

namespace kova {
namespace {

// Builds a beam store with one element per row. The four values are axial stress, flexure at the
// two ends, then shear, as the maxima checked below show.
std::unique_ptr<ResultStore> beams(std::initializer_list<std::array<double, 4>> rows) {
  auto s = std::make_unique<ResultStore>();
  s->elementType = ElementType::kBeam;
  s->nodesPerElement = 2;
  s->valuesPerElement = 4;
  for (const auto& row : rows) {
    // Elements and result columns count from 1, so the first row's value 0 lands in
    // resultValues[1][1].
    ++s->elementCount;
    for (int c = 1; c <= 4; ++c) s->resultValues[s->elementCount][c] = row[c - 1];
  }
  return s;
}

TEST(BarCharts, CombinedStressAddsMagnitudesAndTakesTheAxialSign) {
  auto s = beams({{-10, 30, -30, 5}, {0, 20, -20, 0}});
  const ElementBars bars = BarsOfElement(*s, 1, BarKind::kBeamCombined, 1.0);
  ASSERT_EQ(bars.count, 2);
  EXPECT_EQ(bars.magnitude[0], 40);
  EXPECT_EQ(bars.magnitude[1], 40);
  // The axial -10 decides both signs, although the flexure at the first end is +30.
  EXPECT_TRUE(bars.negative[0]);
  EXPECT_TRUE(bars.negative[1]);
  // Without axial stress the sign is that end's flexure sign.
  const ElementBars flexureSign = BarsOfElement(*s, 2, BarKind::kBeamCombined, 1.0);
  EXPECT_FALSE(flexureSign.negative[0]);
  EXPECT_TRUE(flexureSign.negative[1]);
  // Element 1 gives 10 + 30 = 40 and element 2 only 0 + 20, so the largest is 40.
  EXPECT_EQ(ChartMaximum(*s, BarKind::kBeamCombined), 40);
  EXPECT_EQ(ChartMaximum(*s, BarKind::kBeamFlexure), 30);
  EXPECT_EQ(ChartMaximum(*s, BarKind::kBeamAxial), 10);
  EXPECT_EQ(ChartMaximum(*s, BarKind::kBeamShear), 5);
}

TEST(BarCharts, CombinedHeightRoundsEachPartByItself) {
  auto s = beams({{1.5, 1.5, 0, 0}});
  // 1.5 and 1.5 round to 2 and 2: 4 pixels, where the sum 3 would give 3.
  EXPECT_EQ(BarsOfElement(*s, 1, BarKind::kBeamCombined, 1.0).height[0], 4);
}

TEST(BarCharts, TheLargestBarReachesLevelFive) {
  Layout layout;
  const int h = 418;
  for (const double v : {1.0, -7.3, 123456.0}) {
    // The same value in all four columns lets one scale serve both the truss force and the beam
    // shear.
    auto s = beams({{v, v, v, v}});
    s->elementType = ElementType::kTruss;
    const double scale = ChartScale(ChartMaximum(*s, BarKind::kTrussForce), h);
    const ChartGeometry truss = TrussChartGeometry(layout, h);
    const int top = truss.base - BarsOfElement(*s, 1, BarKind::kTrussForce, scale).height[0];
    // The largest bar is 0.75 x 418 = 313.5 pixels high whatever its value or sign: 355 - 313.5 =
    // 41.5 against level 5 at 42. Rounding can shift it by a pixel, hence the tolerance.
    EXPECT_NEAR(top, truss.levelY[5], 1) << v;
    const ChartGeometry beam = BeamChartGeometry(h);
    const int beamTop = beam.base - BarsOfElement(*s, 1, BarKind::kBeamShear, scale).height[0];
    EXPECT_NEAR(beamTop, beam.levelY[5], 1) << v;
  }
  // A chart whose values are all zero gets scale 0 instead of a division by zero.
  EXPECT_EQ(ChartScale(0, h), 0);
}

TEST(BarCharts, PagesHoldFifteenSingleBarsOrEightPairs) {
  EXPECT_EQ(ElementsPerPage(BarKind::kTrussForce), 15);
  EXPECT_EQ(ElementsPerPage(BarKind::kBeamShear), 15);
  // Flexure and combined stress draw two bars per element, one for each end, so eight elements
  // fill 16 slots.
  EXPECT_EQ(ElementsPerPage(BarKind::kBeamFlexure), 8);
  EXPECT_EQ(ElementsPerPage(BarKind::kBeamCombined), 8);
}

TEST(BarCharts, GeometryOfAVgaDrawingArea) {
  const ChartGeometry truss = TrussChartGeometry(Layout{}, 418);
  EXPECT_EQ(truss.base, 355);  // round(0.85 h)
  EXPECT_EQ(truss.levelY[5], 42);
  EXPECT_EQ(truss.axisLabelY, 209);
  EXPECT_EQ(truss.elementNumberY, 397);
  EXPECT_EQ(truss.textOffset, 14);
  // Base, level 5 and axis label all lie 21 pixels (0.05 h) higher than in the truss chart.
  const ChartGeometry beam = BeamChartGeometry(418);
  EXPECT_EQ(beam.base, 334);  // round(0.80 h)
  EXPECT_EQ(beam.levelY[5], 21);
  EXPECT_EQ(beam.axisLabelY, 188);
  EXPECT_EQ(beam.textOffset, 11);
}

}  // namespace
}  // namespace kova
