// Truss and beam result plots: bar charts of element forces and stresses, page by page.
#pragma once

#include <array>

#include "output/output_state.h"

namespace kova {

// The kinds of bar chart: truss force or stress, beam axial, flexure, combined or shear stress.
enum class BarKind {
  kTrussForce,
  kTrussStress,
  kBeamAxial,
  kBeamFlexure,
  kBeamCombined,
  kBeamShear
};

// The one or two bars of an element: their magnitudes, heights in pixels and signs.
struct ElementBars {
  int count = 0;
  std::array<double, 2> magnitude{};
  std::array<int, 2> height{};
  std::array<bool, 2> negative{};
};

// Positions of a chart relative to the drawing area, from its height h.
struct ChartGeometry {
  int h = 0;
  int base = 0;
  std::array<int, 6> levelY{};  // levelY[k]: y of axis level k (0 is the base)
  int axisLabelY = 0;
  int elementNumberY = 0;
  int textOffset = 0;
};

ChartGeometry TrussChartGeometry(const Layout& layout, int h);
ChartGeometry BeamChartGeometry(int h);

int ElementsPerPage(BarKind kind);
bool IsPairKind(BarKind kind);
// The largest bar magnitude over all elements (at least 0) and the pixels per unit of value.
double ChartMaximum(const ResultStore& store, BarKind kind);
double ChartScale(double vmax, int h);
ElementBars BarsOfElement(const ResultStore& store, int element, BarKind kind, double scale);

// F7 and F8 of the main menu, entered with the viewport set to the drawing area.
void TrussChart(OutputState& state);
void BeamChart(OutputState& state);

}  // namespace kova
