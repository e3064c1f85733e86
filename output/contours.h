// Stress contour plots of 2-D models: ten levels over the range of one nodal component, found
// element by element along the element sides, with labels and a legend.
#pragma once

#include <array>

#include "output/legend_text.h"
#include "output/output_state.h"

namespace kova {

struct ContourLevels {
  double valueMin = 0;
  double valueMax = 0;
  std::array<double, 11> level{};  // levels 1 to 10
};

struct ContourPoint {
  double x = 0, y = 0;
};

struct ContourSegment {
  ContourPoint from, to;
};

// The crossings of one level with the sides of one element, and the segments drawn from them
// (none, one, or two for an element whose four sides all cross the level).
struct ElementContour {
  int crossingCount = 0;
  std::array<ContourPoint, 5> crossing{};  // 1-based
  int segmentCount = 0;
  std::array<ContourSegment, 2> segment{};
};

ContourLevels ComputeLevels(const ResultStore& store, int component);
ElementContour ElementSegments(const ResultStore& store, int element, int component, double level);

// Colour number and label digit of level i (1 to 10).
int LevelColour(int level);
char LevelLabel(int level);

// The legend numbers' field: nine characters, which end inside the box from both the level
// column (legend column + 20) and the "mn" and "mx" rows.
inline constexpr int kContourLegendWidth = 9;
// The one form in which all numbers of a contour legend are written.
LegendFormat ContourLegendFormat(const ContourLevels& levels);

// The contour lines of all ten levels in the current viewport (the drawing area).
void DrawContourLines(OutputState& state, const ContourLevels& levels);
// The legend in the lower right box, or its erasure (every text again in colour 0).
void DrawContourLegend(OutputState& state, const ContourLevels& levels, bool erase);

// One drawing in the drawing area: mesh and node markers when switched on, outline, contours.
void DrawContourPlot(OutputState& state, const ContourLevels& levels);

// F2 to F6 of the main menu with PlotComponent set: legend, then plot and view menu until F10.
void ContourPlot(OutputState& state);

}  // namespace kova
