// Start-up, graphics start, plot screen and main menu of the output program.
#include "output/shell.h"

#include "output/bar_charts.h"
#include "output/contours.h"
#include "output/deformed.h"
#include "output/options.h"
#include "output/open_results.h"
#include "toolkit/interaction/answers.h"
#include "toolkit/interaction/input_line.h"
#include "toolkit/interaction/menus.h"
#include "toolkit/interaction/program_start.h"
#include "toolkit/interaction/screen_frame.h"

namespace kova {
namespace {

// A fatal start-up failure: the line on the text screen and the error stream, exit status 1.
int fatal(Platform& p, const std::string& line) {
  ReportStartFailure(p, line);
  return kExitGraphicsFailure;
}

}  // namespace

std::optional<int> GraphicsStart(OutputState& state) {
  Platform& p = state.platform();
  if (const auto failure = StartGraphics(state.ui, true)) return fatal(p, *failure);
  StandardGraphicsSettings(state);
  state.nodeSwitch = false;
  state.elementSwitch = false;
  state.ui.colours.build(false);
  p.restorecrtmode();
  return std::nullopt;
}

namespace {

void clearLegendArea(OutputState& state) {
  const Layout& l = state.ui.layout;
  Platform& p = state.platform();
  p.setviewport(l.drawRight + 6, l.lowerFrameTop + 2, p.getmaxx() - 1, l.drawBottom, true);
  p.clearviewport();
  SetScreenViewport(state.ui);
}

// F1 DEFORMED: the plot menu, then its legend erased.
void deformedCommand(OutputState& state) {
  PlotMenu(state);
  DrawDeformedLegend(state, true);
}

// F2 to F6: the contour plot of one stress component, then its legend erased.
template <int component>
void contourCommand(OutputState& state) {
  state.plotComponent = component;
  ContourPlot(state);
  DrawContourLegend(state, ComputeLevels(state.results, state.plotComponent), true);
}

// F7 and F8: a bar chart in the cleared drawing area.
template <OutputCommand chart>
void chartCommand(OutputState& state) {
  SetDrawingViewport(state.ui);
  state.platform().clearviewport();
  chart(state);
  SetScreenViewport(state.ui);
}

}  // namespace

void StandardGraphicsSettings(OutputState& state) {
  Platform& p = state.platform();
  p.settextstyle(0, kHorizDir, 1);
  p.settextjustify(kLeftText, kTopText);
  // The bars of the charts use the solid fill in the mode's largest colour number.
  p.setfillstyle(1, p.getmaxcolor());
}

bool ChoiceSuitsElementType(int key, ElementType elementType) {
  if (key >= 2 && key <= 6) return IsQuadrilateralType(elementType);
  if (key == 7) return elementType == ElementType::kTruss;
  if (key == 8) return elementType == ElementType::kBeam;
  return true;
}

void DrawPlotScreen(OutputState& state) {
  Platform& p = state.platform();
  p.setgraphmode(p.getgraphmode());
  StandardGraphicsSettings(state);
  const Layout& l = state.ui.layout;
  DrawFrames(state.ui);
  DrawHeader(state.ui, "OUTPUT PROCESSOR");
  p.outtextxy(0, l.titleY, state.results.meshTitle);
  // The reader takes the first element group only; the upper right box says so.
  if (state.results.groupCount > 1) {
    state.setColour(12);
    p.outtextxy(l.statusX, l.statusY, "ONLY GROUP 1");
    p.outtextxy(l.statusX, l.statusY + l.lineStep,
                "OF " + std::to_string(state.results.groupCount) + " SHOWN");
    state.setColour(15);
  }
}

const OutputMenu kMainMenu{10,
                           {{1, "F1 DEFORMED  ", deformedCommand},
                            {2, "F2 X-STRESS  ", contourCommand<1>},
                            {3, "F3 Y-STRESS  ", contourCommand<2>},
                            {4, "F4 XY-STRESS ", contourCommand<3>},
                            {5, "F5 T-STRESS  ", contourCommand<4>},
                            {6, "F6 VON MISES ", contourCommand<5>},
                            {7, "F7 TRUSS STRS", chartCommand<TrussChart>},
                            {8, "F8 BEAM STRS ", chartCommand<BeamChart>},
                            {9, "F9 OPTIONS   ", OptionsMenu},
                            {10, "F10 EXIT     "}}};

int MainMenu(OutputState& state) {
  for (;;) {
    const std::uint16_t key = kMainMenu.select(state.ui);
    clearLegendArea(state);
    if (!ChoiceSuitsElementType(key, state.results.elementType)) {
      ShowMessage(state.ui, "SELECTION INVALID FOR ELEMENT TYPE");
    } else if (const OutputCommand run = kMainMenu.command(key)) {
      run(state);
    } else if (AskYesNo(state.ui, "OK TO EXIT (Y OR N)# ")) {  // F10 EXIT
      state.platform().closegraph();
      state.platform().textmode(3);
      return kExitNormal;
    }
  }
}

int RunKovaop(OutputState& state, const std::string& modelName) {
  Platform& platform = state.platform();
  // kovaop writes no file: closing its window loses nothing.
  platform.setCloseWarning("KOVA - close again to quit");
  if (const auto failure = RegisterDrivers(platform)) return fatal(platform, *failure);
  ShowTitleScreen(platform, {{34, 8, "K O V A O P"},
                             {24, 10, "Velmora"},
                             {32, 12, "Output Processor"},
                             {19, 16, "Version 1.0 - finite element results in pictures"},
                             {22, 17, "Written for the KOVA finite element"},
                             {16, 18, "package: trusses, frames, plane and axisymmetric"},
                             {30, 19, "solids, 2026"}});
  if (const auto status = GraphicsStart(state)) return *status;
  if (const auto status = OpenAndLoadResults(state, modelName)) return *status;
  DrawPlotScreen(state);
  return MainMenu(state);
}

}  // namespace kova
