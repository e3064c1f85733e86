// Deformed plot and animation of all element types, with the cubic beam curves.
#include "output/deformed.h"

#include <cmath>

#include "output/frame_diagrams.h"
#include "output/legend_text.h"
#include "output/options.h"
#include "output/views.h"
#include "toolkit/interaction/input_line.h"
#include "toolkit/interaction/menus.h"

namespace kova {
namespace {

// Each animation frame stays on the screen this long, so that the platform presents the six
// growing frames of a cycle one after another instead of only their sum.
constexpr int kAnimationFrameMs = 50;

const char* const kStopMessage1 = "PRESS A KEY";
const char* const kStopMessage2 = "TO STOP";

double displacedX(const ResultStore& store, int n, double s) {
  return store.nodeX[n] + s * store.nodeDisp[n].ux;
}
double displacedY(const ResultStore& store, int n, double s) {
  return store.nodeY[n] + s * store.nodeDisp[n].uy;
}

void displacedLine(OutputState& state, int a, int b, double s) {
  const ResultStore& r = state.results;
  state.ui.view.WorldLine(state.platform(), displacedX(r, a, s), displacedY(r, a, s),
                          displacedX(r, b, s), displacedY(r, b, s));
}

// Draws in the current colour and viewport, so the caller sets both first. Element numbers start
// at 1. Trusses stay straight, beams bend through DrawBeamCurve, and other types are traced side
// by side.
void drawDeformedElements(OutputState& state, double s) {
  const ResultStore& r = state.results;
  const WorldView& view = state.ui.view;
  for (int e = 1; e <= r.elementCount; ++e) {
    const ElementNodes& nodes = r.elementNodes[e];
    if (r.elementType == ElementType::kTruss) {
      displacedLine(state, nodes.nodeI(), nodes.nodeJ(), s);
    } else if (r.elementType == ElementType::kBeam) {
      DrawBeamCurve(state, e, s);
    } else {
      view.WorldMoveTo(state.platform(), displacedX(r, nodes.nodeI(), s),
                       displacedY(r, nodes.nodeI(), s));
      // Corners are indexed from 1; ending on corner 1 draws the last side of the element.
      for (int k : {2, 3, 4, 1}) {
        const int n = nodes.corner[static_cast<std::size_t>(k)];
        view.WorldLineTo(state.platform(), displacedX(r, n, s), displacedY(r, n, s));
      }
    }
  }
}

// One animation frame: the outline of a 2-D mesh, or every truss or beam element.
void drawFrame(OutputState& state, double s) {
  if (state.results.isTwoD()) {
    DrawDisplacedOutline(state, s);
  } else {
    drawDeformedElements(state, s);
  }
}

}  // namespace

// Six points at fifths of the member, along a cubic that meets the displacements and rotations of
// both ends. The chord's relative displacement is split into a part along the member and a part
// across it, and each point is put together again in world axes. The ends must not coincide,
// because the length is a divisor; DrawBeamCurve checks this beforehand.
std::array<std::array<double, 2>, 6> BeamCurvePoints(double xi, double yi, double xj, double yj,
                                                     const NodeDisplacement& di,
                                                     const NodeDisplacement& dj, double s) {
  const double dx = xj - xi;
  const double dy = yj - yi;
  const double length = std::sqrt(dx * dx + dy * dy);
  const double du = dj.ux - di.ux;
  const double dv = dj.uy - di.uy;
  const double w = (dx * dv - dy * du) / length;
  const double a = (du * dx + dv * dy) / length;
  const double ti = di.rz;
  const double tj = dj.rz;
  // With v = c3 x^3 + c2 x^2 + ti x, these coefficients give v = w and slope tj at x = length. For
  // length 10, w = 1 and no rotations, c2 = 0.03 and c3 = -0.002, so v is 0.104 at x = 2 and 1 at
  // x = 10.
  const double c2 = 3 * w / (length * length) - (2 * ti + tj) / length;
  const double c3 = (ti + tj) / (length * length) - 2 * w / (length * length * length);

  std::array<std::array<double, 2>, 6> points{};
  const double p0x = xi + s * di.ux;
  const double p0y = yi + s * di.uy;
  points[0] = {p0x, p0y};
  for (int k = 1; k <= 4; ++k) {
    const double x = k * length / 5;
    const double v = s * (c3 * x * x * x + c2 * x * x + ti * x);
    const double u = k * (s * a) / 5;
    // The point k fifths along the shifted chord, moved by u along the unit axis (dx, dy) / length
    // and by v along its normal (-dy, dx) / length.
    points[static_cast<std::size_t>(k)] = {p0x + k * dx / 5 + u * dx / length - v * dy / length,
                                           p0y + k * dy / 5 + u * dy / length + v * dx / length};
  }
  // The last point comes straight from node J, so rounding in the cubic cannot part it from other
  // elements drawn to the same node.
  points[5] = {xj + s * dj.ux, yj + s * dj.uy};
  return points;
}

std::array<std::array<double, 2>, 6> BeamCurvePoints(const ResultStore& store, int element,
                                                     double s) {
  const int i = store.elementNodes[element].nodeI();
  const int j = store.elementNodes[element].nodeJ();
  return BeamCurvePoints(store.nodeX[i], store.nodeY[i], store.nodeX[j], store.nodeY[j],
                         store.nodeDisp[i], store.nodeDisp[j], s);
}

void DrawBeamCurve(OutputState& state, int element, double s) {
  const ResultStore& r = state.results;
  const int i = r.elementNodes[element].nodeI();
  const int j = r.elementNodes[element].nodeJ();
  // The undisplaced coordinates are compared, since the curve divides by the length they give.
  if (r.nodeX[i] == r.nodeX[j] && r.nodeY[i] == r.nodeY[j]) {
    // Coinciding ends have no axis to bend about: the element is drawn as its displaced chord.
    displacedLine(state, i, j, s);
    return;
  }
  const auto points = BeamCurvePoints(r, element, s);
  state.ui.view.WorldMoveTo(state.platform(), points[0][0], points[0][1]);
  for (std::size_t k = 1; k < points.size(); ++k) {
    state.ui.view.WorldLineTo(state.platform(), points[k][0], points[k][1]);
  }
}

void DrawDisplacedOutline(OutputState& state, double s) {
  const ResultStore& r = state.results;
  for (int k = 1; k <= r.outlineCount; ++k) {
    displacedLine(state, r.outlineEdges[k].node1, r.outlineEdges[k].node2, s);
  }
}

// Erasing writes the same texts again in colour 0, so maxDispX and maxDispY must not have changed
// since the legend was drawn.
void DrawDeformedLegend(OutputState& state, bool erase) {
  Platform& p = state.platform();
  const Layout& layout = state.ui.layout;
  const int x = layout.statusX;
  state.setColour(erase ? 0 : 15);
  p.outtextxy(x, LegendRowY(layout, 1), "DEFORMED");
  p.outtextxy(x, LegendRowY(layout, 2), "GEOMETRY");
  p.outtextxy(x, LegendRowY(layout, 3), "maximum");
  p.outtextxy(x, LegendRowY(layout, 4), "displacement");
  // Six decimals where they fit and show the value; otherwise a form that does (a displacement
  // of 1E-8 would read 0.000000, one of -123.4 would run past the frame).
  const double shown[] = {state.results.maxDispX, state.results.maxDispY, 0.0};
  const LegendFormat form = ChooseLegendFormat(shown, 9, 6, 6);
  p.outtextxy(x, LegendRowY(layout, 5), "X " + LegendNumber(state.results.maxDispX, 9, form));
  p.outtextxy(x, LegendRowY(layout, 6), "Y " + LegendNumber(state.results.maxDispY, 9, form));
  state.setColour(15);
}

// The undeformed shape goes first in colour 14, and the deformed one over it in colour 11. The
// screen viewport is restored at the end because legends and messages are placed in screen
// coordinates.
void DrawDeformedPlot(OutputState& state) {
  const ResultStore& r = state.results;
  state.setColour(15);
  SetDrawingViewport(state.ui);
  state.platform().clearviewport();
  state.setColour(14);
  if (r.isTwoD()) {
    DrawDisplacedOutline(state, 0.0);
  } else {
    DrawElements(state, 14);
  }
  state.setColour(11);
  drawDeformedElements(state, r.dispScale);
  SetScreenViewport(state.ui);
}

void DeformedPlot(OutputState& state) {
  do {
    DrawDeformedPlot(state);
  } while (ViewMenu(state) == ViewResult::kRedraw);
}

// Repeats cycles of six frames, scaled from 0 to dispScale in fifths: a dispScale of 50 gives 0,
// 10, 20, 30, 40 and 50. The drawing area is cleared between cycles, not between frames, so the
// shapes of one cycle add up.
void Animate(OutputState& state) {
  Platform& p = state.platform();
  const Layout& layout = state.ui.layout;
  const double step = state.results.dispScale / 5;
  state.setColour(12);
  p.outtextxy(10, layout.message1Y, kStopMessage1);
  p.outtextxy(10, layout.message2Y, kStopMessage2);
  SetDrawingViewport(state.ui);
  p.clearviewport();
  state.setColour(14);
  for (;;) {
    p.clearviewport();
    for (int frame = 0; frame <= 5; ++frame) {
      drawFrame(state, frame * step);
      p.delay(kAnimationFrameMs);
    }
    // The key is only detected: it stays waiting for the next menu.
    if (p.keypressed()) break;
  }
  SetScreenViewport(state.ui);
  // The messages were written in screen coordinates, so they are erased only after the screen
  // viewport is back.
  state.setColour(0);
  p.outtextxy(10, layout.message1Y, kStopMessage1);
  p.outtextxy(10, layout.message2Y, kStopMessage2);
  state.setColour(15);
}

// F3 carries no command because PlotMenu runs FrameDiagrams itself and needs its result to decide
// whether to show the menu again.
const OutputMenu kPlotMenu = WithBlankEntries({3,
                                               {{1, "F1 PLOT      ", DeformedPlot},
                                                {2, "F2 ANIMATE   ", Animate},
                                                {3, "F3 N/V/M     "},
                                                {10, "F10 PREV MENU"}}},
                                              4, 9);

// Only key 3 depends on the element type; it needs a two-node element.
bool PlotChoiceSuitsElementType(int key, ElementType elementType) {
  return key != 3 || IsTwoNodeType(elementType);
}

void PlotMenu(OutputState& state) {
  state.plotComponent = state.results.valuesPerElement + 1;
  DrawDeformedLegend(state, false);
  // F1, F2 and a plot of F3 run once and go back to the main menu; an invalid choice and an F3
  // without a usable force file show the plot menu again.
  for (;;) {
    const std::uint16_t key = kPlotMenu.select(state.ui);
    if (!PlotChoiceSuitsElementType(key, state.results.elementType)) {
      ShowMessage(state.ui, "SELECTION INVALID FOR ELEMENT TYPE");
    } else if (key == 3) {
      if (FrameDiagrams(state)) return;
    } else {
      // F10 has no command either, so it just returns.
      if (const OutputCommand run = kPlotMenu.command(key)) run(state);
      return;
    }
  }
}

}  // namespace kova
