// The deformed shape: the plot menu, the deformed plot, the animation, the beam curves and the
// deformed-shape legend.
#pragma once

#include <array>

#include "output/output_state.h"

namespace kova {

// The six points of the beam curve of element e under factor s: the displaced end i, four
// interior points along the cubic, the displaced end j.
std::array<std::array<double, 2>, 6> BeamCurvePoints(const ResultStore& store, int element,
                                                     double s);
// The same for a member from (xi, yi) to (xj, yj) with end displacements di and dj (ends that
// do not coincide).
std::array<std::array<double, 2>, 6> BeamCurvePoints(double xi, double yi, double xj, double yj,
                                                     const NodeDisplacement& di,
                                                     const NodeDisplacement& dj, double s);

// Drawing in the current colour and viewport.
void DrawDisplacedOutline(OutputState& state, double s);
void DrawBeamCurve(OutputState& state, int element, double s);

void DrawDeformedLegend(OutputState& state, bool erase);
// One drawing of the undeformed (colour 14) and deformed (colour 11) shape in the drawing area.
void DrawDeformedPlot(OutputState& state);
// F1 PLOT: the drawing and the view menu until F10.
void DeformedPlot(OutputState& state);
void Animate(OutputState& state);
// F1 DEFORMED of the main menu: legend, then F1 PLOT, F2 ANIMATE, F3 N/V/M or F10.
void PlotMenu(OutputState& state);
// Whether plot menu key `key` suits the model's element type: F3 N/V/M only truss and beam.
bool PlotChoiceSuitsElementType(int key, ElementType elementType);
// The plot menu: F1 PLOT, F2 ANIMATE and F3 N/V/M run once, F10 goes back.
extern const OutputMenu kPlotMenu;

}  // namespace kova
