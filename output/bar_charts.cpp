// Bar charts of truss and beam results with their legend and paging.
#include "output/bar_charts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "output/legend_text.h"
#include "toolkit/interaction/input_line.h"

namespace kova {
namespace {

// Turns element results into pages of vertical bars with a legend. The entry routines ask which
// quantity to plot and pick the chart geometry; runChart then finds the largest magnitude, derives
// the pixel scale from it and draws legend and pages. BarsOfElement serves both passes, first for
// magnitudes alone and then for heights. Viewport, colour and text justification are state shared
// by the drawing steps, so their order matters.
const char* const kNextPageMessage = "PRESS ANY KEY TO VIEW THE NEXT GROUP OF ELEMENTS";
constexpr int kFirstBarX = 60;
constexpr int kBarWidth = 12;
// Ten pixels more than the bar width, which is the gap between neighbouring bars.
constexpr int kBarStep = 22;

int roundToInt(double v) {
  return static_cast<int>(std::lround(v));
}

// Screen y grows downward, so the first and smallest fraction is the top of the axis. With h = 200
// and the truss fractions, levelY[5] is 20 and levelY[0], the base, is 170. textOffset is left at
// 0 for the caller to set.
ChartGeometry geometry(int h, const double (&levelFraction)[6], double labelFraction) {
  ChartGeometry g;
  g.h = h;
  // levelFraction runs from level 5 at the top down to level 0.
  for (int k = 0; k <= 5; ++k) g.levelY[5 - k] = roundToInt(levelFraction[k] * h);
  g.base = g.levelY[0];
  g.axisLabelY = roundToInt(labelFraction * h);
  g.elementNumberY = roundToInt(0.95 * h);
  return g;
}

// Both indices go straight to the table without a range check; elements count from 1.
double column(const ResultStore& store, int e, int c) {
  return store.resultValues[e][c];
}

struct ChartText {
  std::string legendLabel;  // legend row 1
  std::string legendRow2;
  std::string axisLabel;  // the vertical axis text
};

// Expects the screen viewport, since its positions come from the screen layout.
void drawLegend(OutputState& state, const ChartText& text, double vmax) {
  Platform& p = state.platform();
  const Layout& layout = state.ui.layout;
  const int x = layout.statusX;
  state.setColour(15);
  // A label longer than the box is wide ("Axial + Flexure ") takes two rows, cut at a blank;
  // the rows below move down by one.
  const std::size_t labelChars = static_cast<std::size_t>(CharsBeforeRightFrame(x, p.getmaxx()));
  std::vector<std::string> labelRows{text.legendLabel};
  // Trailing blanks are not counted, so "Axial " needs room for five characters only.
  if (text.legendLabel.find_last_not_of(' ') + 1 > labelChars) {
    labelRows = LegendLabelRows(text.legendLabel, labelChars);
  }
  int row = 1;
  for (const std::string& labelRow : labelRows) p.outtextxy(x, LegendRowY(layout, row++), labelRow);
  p.outtextxy(x, LegendRowY(layout, row++), text.legendRow2);
  // "k " and the value fill the row up to the right frame; the value's form is chosen for all
  // five so that they fit and distinct levels read as distinct.
  const int width = CharsBeforeRightFrame(x + 5, p.getmaxx()) - 2;
  double levels[5];
  // The five values match the axis marks 1 to 5: a maximum of 50 gives 10, 20, 30, 40 and 50.
  for (int k = 1; k <= 5; ++k) levels[k - 1] = k * vmax / 5;
  const LegendFormat form = ChooseLegendFormat(levels, width, 1, 4);
  for (int k = 1; k <= 5; ++k) {
    p.outtextxy(x + 5, LegendRowY(layout, row++),
                std::to_string(k) + " " + LegendNumber(levels[k - 1], width, form));
  }
}

// Leaves the text centred both ways and horizontal. drawBar relies on this to place signs and
// numbers by their middle point, so the axes come before the bars on each page.
void drawAxes(OutputState& state, const ChartGeometry& g, const std::string& axisLabel) {
  Platform& p = state.platform();
  state.setColour(15);
  p.settextjustify(kCenterText, kCenterText);
  p.settextstyle(0, kVertDir, 1);
  p.outtextxy(15, g.axisLabelY, axisLabel);
  p.settextstyle(0, kHorizDir, 1);
  p.outtextxy(200, g.elementNumberY, "Element Number");
  p.line(50, g.levelY[5], 50, g.levelY[0]);
  for (int k = 5; k >= 0; --k) {
    p.line(50, g.levelY[k], 45, g.levelY[k]);
    p.outtextxy(37, g.levelY[k], std::to_string(k));
  }
  p.line(50, g.base, 400, g.base);
}

// One bar from the base up to its height, its sign written twice inside it, and the text below.
void drawBar(OutputState& state, const ChartGeometry& g, int x1, int height, bool negative,
             const std::string& below) {
  Platform& p = state.platform();
  const int top = g.base - height;
  p.bar(x1, top, x1 + kBarWidth, g.base);
  const std::string sign = negative ? "-" : "+";
  state.setColour(0);
  // x1 + 6 is half the bar width. Colour 0 makes the sign stand out from the bar's fill; colour 15
  // is set again for the text below and for the lines the caller draws next.
  p.outtextxy(x1 + 6, top + g.textOffset, sign);
  p.outtextxy(x1 + 6, top + 2 * g.textOffset, sign);
  state.setColour(15);
  p.outtextxy(x1 + 6, g.base + g.textOffset, below);
}

void waitForNextPage(OutputState& state) {
  Platform& p = state.platform();
  SetScreenViewport(state.ui);
  WritePrompt(state.ui, kNextPageMessage);
  // A special key such as F1 arrives as 0 followed by a second code. Reading both keeps the second
  // from being taken as the answer to the next prompt.
  if (p.readkey() == 0) p.readkey();
  ErasePrompt(state.ui, kNextPageMessage);
  // The viewport is switched back before clearing, so that clearviewport wipes the drawing area
  // and not the whole screen.
  SetDrawingViewport(state.ui);
  p.clearviewport();
}

void drawPages(OutputState& state, BarKind kind, const ChartGeometry& g, const ChartText& text,
               double scale) {
  Platform& p = state.platform();
  const ResultStore& r = state.results;
  const int perPage = ElementsPerPage(kind);
  SetDrawingViewport(state.ui);
  // The test first == 1 lets a store without elements still show one page with empty axes. With 20
  // elements and 15 per page, the pages hold 1 to 15 and 16 to 20.
  for (int first = 1; first <= r.elementCount || first == 1; first += perPage) {
    if (first > 1) waitForNextPage(state);
    drawAxes(state, g, text.axisLabel);
    const int last = std::min(r.elementCount, first + perPage - 1);
    int x1 = kFirstBarX;
    for (int e = first; e <= last; ++e) {
      const ElementBars bars = BarsOfElement(r, e, kind, scale);
      const std::string number = std::to_string(e);
      if (bars.count == 1) {
        drawBar(state, g, x1, bars.height[0], bars.negative[0], number);
        x1 += kBarStep;
        continue;
      }
      drawBar(state, g, x1, bars.height[0], bars.negative[0], "i");
      drawBar(state, g, x1 + kBarStep, bars.height[1], bars.negative[1], "j");
      // The line spans the pair: 34 is one bar step plus one bar width, and 17 below is its
      // middle, where the element number is centred.
      p.line(x1, g.base + g.textOffset + 5, x1 + 34, g.base + g.textOffset + 5);
      p.outtextxy(x1 + 17, g.base + 2 * g.textOffset, number);
      x1 += 2 * kBarStep;
    }
    // Restored before the prompt of the next page or the return, as the text there is placed by
    // its left top corner.
    p.settextjustify(kLeftText, kTopText);
    // Leaves before waitForNextPage, so the last page stays on the screen without a prompt.
    if (last >= r.elementCount) break;
  }
}

// InputLine until the answer is not empty (and, with `letters`, starts with one of them).
std::string askChoice(OutputState& state, const std::string& question, const std::string& letters) {
  for (;;) {
    const std::string answer = InputLine(state.ui, question);
    if (answer.empty()) continue;
    // The cast keeps toupper defined for characters above 127, which may be negative as plain
    // char.
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(answer[0])));
    if (letters.empty() || letters.find(first) != std::string::npos) return std::string(1, first);
  }
}

// The legend is drawn first because drawPages changes to the drawing viewport and stays there.
void runChart(OutputState& state, BarKind kind, const ChartGeometry& g, const ChartText& text) {
  const double vmax = ChartMaximum(state.results, kind);
  const double scale = ChartScale(vmax, g.h);
  drawLegend(state, text, vmax);
  drawPages(state, kind, g, text, scale);
}

}  // namespace

ChartGeometry TrussChartGeometry(const Layout& layout, int h) {
  ChartGeometry g = geometry(h, {0.10, 0.25, 0.40, 0.55, 0.70, 0.85}, 0.5);
  // Scaled with the layout, whereas the beam chart uses a fixed offset.
  g.textOffset = roundToInt(14 * layout.sy);
  return g;
}

ChartGeometry BeamChartGeometry(int h) {
  // The base lies higher than in the truss chart, as a pair has two text rows below it. With h =
  // 200 the base is 160, "i" and "j" stand at 171, the element number at 182 and the axis caption
  // at 190.
  ChartGeometry g = geometry(h, {0.05, 0.20, 0.35, 0.50, 0.65, 0.80}, 0.45);
  g.textOffset = 11;
  return g;
}

// A pair takes two bar steps, so 8 pairs need 352 pixels and 15 single bars 330.
int ElementsPerPage(BarKind kind) {
  return IsPairKind(kind) ? 8 : 15;
}

bool IsPairKind(BarKind kind) {
  return kind == BarKind::kBeamFlexure || kind == BarKind::kBeamCombined;
}

double ChartMaximum(const ResultStore& store, BarKind kind) {
  double vmax = 0;
  for (int e = 1; e <= store.elementCount; ++e) {
    // The scale of 0 is enough here because magnitudes do not depend on it.
    const ElementBars bars = BarsOfElement(store, e, kind, 0.0);
    for (int b = 0; b < bars.count; ++b) vmax = std::fmax(vmax, bars.magnitude[b]);
  }
  return vmax;
}

// The axis levels span 0.75 of h, so the largest value reaches level 5: h = 200 and vmax = 50 give
// 3 pixels per unit and a bar of 150. When all values are 0 the scale is 0, which avoids the
// division and gives flat bars.
double ChartScale(double vmax, int h) {
  return vmax > 0 ? 0.75 * h / vmax : 0.0;
}

// Column 1 holds the truss force or beam axial value, column 2 the truss stress or the flexure at
// "i", column 3 the flexure at "j", and column 4 the shear. Heights are never negative; the sign
// is kept apart, and zero counts as positive.
ElementBars BarsOfElement(const ResultStore& store, int e, BarKind kind, double scale) {
  ElementBars bars;
  auto single = [&](double v) {
    bars.count = 1;
    bars.magnitude[0] = std::fabs(v);
    bars.height[0] = roundToInt(std::fabs(v) * scale);
    bars.negative[0] = v < 0;
  };
  switch (kind) {
    case BarKind::kTrussForce:
    case BarKind::kBeamAxial:
      single(column(store, e, 1));
      break;
    case BarKind::kTrussStress:
      single(column(store, e, 2));
      break;
    case BarKind::kBeamShear:
      single(column(store, e, 4));
      break;
    case BarKind::kBeamFlexure:
    case BarKind::kBeamCombined: {
      const double axial = column(store, e, 1);
      bars.count = 2;
      for (int b = 0; b < 2; ++b) {
        const double flexure = column(store, e, 2 + b);
        if (kind == BarKind::kBeamFlexure) {
          bars.magnitude[b] = std::fabs(flexure);
          bars.height[b] = roundToInt(std::fabs(flexure) * scale);
          bars.negative[b] = flexure < 0;
        } else {
          // Sizes are added whatever their signs: axial -30 with flexure 20 gives 50, not 10.
          // ChartMaximum sees the same sum, so the scale fits the combined bars.
          bars.magnitude[b] = std::fabs(axial) + std::fabs(flexure);
          // Each part is rounded by itself.
          bars.height[b] =
              roundToInt(std::fabs(axial) * scale) + roundToInt(std::fabs(flexure) * scale);
          // The axial part decides the sign, and flexure only when the axial value is exactly 0.
          bars.negative[b] = axial != 0 ? axial < 0 : flexure < 0;
        }
      }
      break;
    }
  }
  return bars;
}

void TrussChart(OutputState& state) {
  SetScreenViewport(state.ui);
  // The empty letter list accepts any first letter, so every answer other than F plots stress.
  const bool force = askChoice(state, "PLOT Force or Stress? (F OR S)# ", "") == "F";
  const std::string label = force ? "Axial Force" : "Axial Stress";
  runChart(state, force ? BarKind::kTrussForce : BarKind::kTrussStress,
           TrussChartGeometry(state.ui.layout, state.drawingHeight()), {label, "Levels", label});
}

void BeamChart(OutputState& state) {
  SetScreenViewport(state.ui);
  // Only the four listed letters get through, so a letter not tested below must be A and keeps the
  // axial defaults.
  const std::string letter = askChoice(
      state, "PLOT Axial, Shear, Flexure, or Combined A+F Stress? (A, S, F OR C)# ", "ASFC");
  BarKind kind = BarKind::kBeamAxial;
  std::string label = "Axial ";
  if (letter == "S") {
    kind = BarKind::kBeamShear;
    label = "Shear ";
  } else if (letter == "F") {
    kind = BarKind::kBeamFlexure;
    label = "Flexure ";
  } else if (letter == "C") {
    kind = BarKind::kBeamCombined;
    label = "Axial + Flexure ";
  }
  runChart(state, kind, BeamChartGeometry(state.drawingHeight()),
           {label, "Stress Level", label + "Stress"});
}

}  // namespace kova
