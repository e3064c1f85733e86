// Contour levels, contour lines with their labels, the contour legend and the contour plot.
#include "output/contours.h"

#include <string>
#include <vector>

#include "output/deformed.h"
#include "output/legend_text.h"
#include "output/options.h"
#include "output/views.h"

namespace kova {
namespace {

// Draws ten contour levels of one nodal result component over a 2-D mesh, with a matching legend.
// ContourPlot computes the levels once, draws the legend, then repeats the plot for as long as the
// view menu asks for a redraw. Within a plot, each level visits the elements in turn, and
// ElementSegments interpolates along their sides to find the pieces to draw. The colour and digit
// of a level come from the same two functions for lines and legend, which keeps them in step.
// Titles are indexed by component from 1, so entry 0 is only a filler.
const char* const kContourTitles[6] = {
    "",          "X STRESS        ", "Y STRESS        ", "XY SHEAR        ", "T STRESS        ",
    "VON MISES "};
const char* const kVonMisesSecondTitle = "EQUIV STRESS   ";

}  // namespace

ContourLevels ComputeLevels(const ResultStore& store, int component) {
  ContourLevels result;
  // Start values beyond the expected results, so that the first node replaces both.
  result.valueMin = 1.0E20;
  result.valueMax = -1.0E20;
  for (int n = 1; n <= store.nodeCount; ++n) {
    const double v = store.resultValues[n][component];
    if (v > result.valueMax) result.valueMax = v;
    if (v < result.valueMin) result.valueMin = v;
  }
  // The minimum is raised and the maximum lowered by 5 percent of its own size; the factor depends
  // on the sign because multiplying a negative number by 0.95 raises it. A range of -100 to 200
  // gives lo = -95, hi = 190 and a step of about 31.67.
  const double lo = result.valueMin < 0 ? result.valueMin * 0.95 : result.valueMin * 1.05;
  const double hi = result.valueMax < 0 ? result.valueMax * 1.05 : result.valueMax * 0.95;
  const double step = (hi - lo) / 9;
  result.level[1] = lo;
  for (int i = 2; i <= 10; ++i) result.level[i] = result.level[i - 1] + step;
  return result;
}

ElementContour ElementSegments(const ResultStore& store, int element, int component, double level) {
  ElementContour c;
  const ElementNodes& nodes = store.elementNodes[element];
  const int corners = nodes.cornerCount();
  for (int k = 1; k <= corners; ++k) {
    const int a = nodes.corner[k];
    // The last corner is joined to the first, which closes the outline.
    const int b = nodes.corner[k == corners ? 1 : k + 1];
    const double va = store.resultValues[a][component];
    const double vb = store.resultValues[b][component];
    // The first test skips sides of constant value, which would divide by zero below. The bounds
    // are inclusive, so a corner exactly at the level counts for both sides that meet there.
    if (va != vb && ((va <= level && level <= vb) || (vb <= level && level <= va))) {
      ContourPoint& p = c.crossing[++c.crossingCount];
      // Linear interpolation along the side: values 10 and 30 with level 15 put the point a
      // quarter of the way from a to b.
      p.x = store.nodeX[a] + (store.nodeX[b] - store.nodeX[a]) * (level - va) / (vb - va);
      p.y = store.nodeY[a] + (store.nodeY[b] - store.nodeY[a]) * (level - va) / (vb - va);
    }
  }
  if (c.crossingCount == 2) {
    c.segment[0] = {c.crossing[1], c.crossing[2]};
    c.segmentCount = 1;
  } else if (c.crossingCount == 4) {
    // The four-crossing rule: the mean of the corner values decides which corners are cut off.
    double mean = 0;
    for (int k = 1; k <= 4; ++k) mean += store.resultValues[nodes.corner[k]][component];
    mean /= 4;
    if (mean > level) {
      // Crossings are numbered in side order. With one on each of the four sides, 1 to 2 passes
      // around corner 2 and 3 to 4 around corner 4; the other branch passes around corners 1 and
      // 3.
      c.segment[0] = {c.crossing[1], c.crossing[2]};
      c.segment[1] = {c.crossing[3], c.crossing[4]};
    } else {
      c.segment[0] = {c.crossing[1], c.crossing[4]};
      c.segment[1] = {c.crossing[3], c.crossing[2]};
    }
    c.segmentCount = 2;
  }
  return c;
}

// Leaves out colours 7 and 8: levels 1 to 6 keep their number, and 7 to 10 become 9 to 12.
int LevelColour(int level) {
  return level <= 6 ? level : level + 2;
}

// One less than the level, so that level 10 still has a single digit: level 1 shows "0" and level
// 10 shows "9".
char LevelLabel(int level) {
  return static_cast<char>('0' + level - 1);
}

void DrawContourLines(OutputState& state, const ContourLevels& levels) {
  Platform& p = state.platform();
  const WorldView& view = state.ui.view;
  const ResultStore& store = state.results;
  p.settextjustify(kLeftText, kBottomText);
  for (int i = 1; i <= 10; ++i) {
    state.setColour(LevelColour(i));
    const double level = levels.level[i];
    const std::string label(1, LevelLabel(i));
    // Starts anew for each level and runs on across elements. It is raised before the test, so the
    // first, third and fifth segments of a level are the ones considered for a label.
    int segmentCounter = 1;
    for (int e = 1; e <= store.elementCount; ++e) {
      const ElementContour c = ElementSegments(store, e, state.plotComponent, level);
      for (int s = 0; s < c.segmentCount; ++s) {
        const ContourSegment& seg = c.segment[static_cast<std::size_t>(s)];
        ++segmentCounter;
        // A label is also dropped when its segment starts on or beyond the left or top edge of the
        // view.
        if (segmentCounter % 2 == 0 && seg.from.x > view.viewXMin && seg.from.y < view.viewYMax) {
          view.WorldMoveTo(p, seg.from.x, seg.from.y);
          p.outtext(label);
        }
        view.WorldLine(p, seg.from.x, seg.from.y, seg.to.x, seg.to.y);
      }
    }
  }
  // Put back because the legend and other texts are placed by their left top corner.
  p.settextjustify(kLeftText, kTopText);
}

LegendFormat ContourLegendFormat(const ContourLevels& levels) {
  // One form for the whole legend: one decimal where it serves, otherwise more decimals or the
  // scientific form, so that every number fits its field and distinct levels read distinct.
  const std::vector<double> shown(levels.level.begin() + 1, levels.level.end());
  const double extremes[] = {levels.valueMin, levels.valueMax};
  return ChooseLegendFormat(shown, kContourLegendWidth, 1, 4, extremes);
}

// Erasing works by writing the same texts in the same places, so it needs the levels and the
// plotComponent that were used for drawing.
void DrawContourLegend(OutputState& state, const ContourLevels& levels, bool erase) {
  Platform& p = state.platform();
  const Layout& layout = state.ui.layout;
  const int x = layout.statusX;
  const LegendFormat form = ContourLegendFormat(levels);
  auto number = [&](double v) { return LegendNumber(v, kContourLegendWidth, form); };
  int row = 1;
  state.setColour(erase ? 0 : 15);
  p.outtextxy(x, LegendRowY(layout, row++), kContourTitles[state.plotComponent]);
  if (state.plotComponent == 5) p.outtextxy(x, LegendRowY(layout, row++), kVonMisesSecondTitle);
  p.outtextxy(x, LegendRowY(layout, row++), "mn" + number(levels.valueMin));
  // The von Mises title takes two rows, so the levels start at row 4 for component 5 and at row 3
  // otherwise; the "mx" row follows the ten levels at row 14 or 13.
  const int firstLevelRow = row;
  for (int i = 1; i <= 10; ++i) {
    p.outtextxy(x + 20, LegendRowY(layout, firstLevelRow + i - 1), number(levels.level[i]));
  }
  for (int i = 1; i <= 10; ++i) {
    state.setColour(erase ? 0 : LevelColour(i));
    p.outtextxy(x + 5, LegendRowY(layout, firstLevelRow + i - 1), std::string(1, LevelLabel(i)));
  }
  // Written in the colour last set: level 10's colour when drawing.
  p.outtextxy(x, LegendRowY(layout, firstLevelRow + 10), "mx" + number(levels.valueMax));
  state.setColour(15);
}

void DrawContourPlot(OutputState& state, const ContourLevels& levels) {
  SetDrawingViewport(state.ui);
  state.platform().clearviewport();
  if (state.elementSwitch) DrawElements(state, 7);
  if (state.nodeSwitch) DrawNodeMarkers(state);
  state.setColour(15);
  DrawDisplacedOutline(state, 0.0);
  // Drawn last so that the contours lie over mesh, markers and outline.
  DrawContourLines(state, levels);
  // ViewMenu is entered with the screen viewport, as the legend was.
  SetScreenViewport(state.ui);
}

void ContourPlot(OutputState& state) {
  // Levels depend on the results and not on the view, so a zoom keeps the same contours and the
  // legend stays valid.
  const ContourLevels levels = ComputeLevels(state.results, state.plotComponent);
  DrawContourLegend(state, levels, false);
  do {
    DrawContourPlot(state, levels);
  } while (ViewMenu(state) == ViewResult::kRedraw);
}

}  // namespace kova
