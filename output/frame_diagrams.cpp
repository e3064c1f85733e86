// The N, V and M diagrams of a frame and its deformed shape under one set of NAME.FRC: the
// questions, the drawing, the labels and the legend.
#include "output/frame_diagrams.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>

#include "output/deformed.h"
#include "output/legend_text.h"
#include "output/views.h"
#include "results/result_files.h"
#include "toolkit/interaction/answers.h"
#include "toolkit/interaction/input_line.h"

namespace kova {
namespace {

// Hatch lines stand this many pixels apart along a member, and a member gets at most this
// many of them however far the view is magnified.
constexpr double kHatchPixels = 4;
constexpr double kMostHatchLines = 2000;
// The gap between a label and the diagram's edge, in pixels.
constexpr int kLabelGap = 3;

const char* const kKindQuestion = "LOAD CASE OR COMBINATION? (L OR C)# ";
const char* const kDiagramQuestion = "PLOT N, V, M OR DEFORMED? (N, V, M OR D)# ";

// The prompt line holds 80 characters: a longer message is shown in pieces cut at blanks.
void showLongMessage(OutputState& state, const std::string& text) {
  // Characters are taken as 8 pixels wide: a screen of 640 pixels holds 80.
  const std::size_t most = static_cast<std::size_t>(state.platform().getmaxx() + 1) / 8;
  std::string rest = text;
  while (rest.size() > most) {
    // The search starts at index most, not one before it, so a piece that fills the line exactly
    // is still cut at the blank after it.
    std::size_t cut = rest.rfind(' ', most);
    // A word longer than the line is cut hard. A blank at index 0 counts as none, since cutting
    // there would show an empty piece.
    if (cut == std::string::npos || cut == 0) cut = most;
    ShowMessage(state.ui, rest.substr(0, cut));
    // The blank at the cut is dropped, so the next piece starts with its word.
    rest = rest.substr(cut + (rest[cut] == ' ' ? 1 : 0));
  }
  ShowMessage(state.ui, rest);
}

std::string withoutLeadingBlank(const std::string& text) {
  return !text.empty() && text[0] == ' ' ? text.substr(1) : text;
}

std::string setKindText(ForceSetKind kind) {
  return kind == ForceSetKind::kLoadCase ? "LOAD CASE" : "COMBINATION";
}

// Zero takes the positive colour.
int colourOf(double value) {
  return value < 0 ? kNegativeDiagramColour : kPositiveDiagramColour;
}

// A view 20 units wide on 500 pixels gives 0.04 units per pixel. Only the x direction is measured.
double worldPerPixel(const WorldView& view) {
  return (view.viewXMax - view.viewXMin) / (view.right - view.left);
}

void drawMembers(OutputState& state, const ForceSet& set, int colour) {
  const ResultStore& r = state.results;
  // The colour stays set after the call, so callers set their own before drawing on.
  state.setColour(colour);
  for (const ForceMember& m : set.members) {
    state.ui.view.WorldLine(state.platform(), r.nodeX[m.nodeI], r.nodeY[m.nodeI], r.nodeX[m.nodeJ],
                            r.nodeY[m.nodeJ]);
  }
}

// The outline of one member's diagram and its hatching, each piece in the colour of its sign.
void drawMemberDiagram(OutputState& state, const ForceMember& member, Diagram diagram,
                       double scale) {
  const MemberAxis axis = AxisOf(state.results, member);
  // Without a length the member has no direction to draw along.
  if (!(axis.length > 0)) return;
  const WorldView& view = state.ui.view;
  Platform& p = state.platform();
  // Folds the drawing side and the scale into one factor: side * value is the signed offset along
  // the normal.
  const double side = DiagramSide(diagram) * scale;
  // Takes both ends in member coordinates, distance along the axis and offset from it, and sets
  // the colour for each piece because the sign may change within a member.
  auto line = [&](double x1, double o1, double x2, double o2, double value) {
    state.setColour(colourOf(value));
    view.WorldLine(p, axis.pointX(x1, o1), axis.pointY(x1, o1), axis.pointX(x2, o2),
                   axis.pointY(x2, o2));
  };
  const std::vector<ForcePoint>& points = member.points;
  // For a member 10 long at 0.0001 units per pixel, 4 pixels are 0.0004 and would give about 25000
  // lines; 10 / 2000 = 0.005 is larger and takes over.
  const double step = std::fmax(kHatchPixels * worldPerPixel(view), axis.length / kMostHatchLines);
  // Starts one step in and stops before the far end, because the closing lines below stand at the
  // ends.
  for (double x = step; x < axis.length; x += step) {
    const double value = ValueAt(points, diagram, x);
    if (value != 0) line(x, 0, x, side * value, value);
  }
  // At a jump two neighbouring points share one x, and their piece becomes a line square to the
  // member.
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const double xa = points[k].x, xb = points[k + 1].x;
    const double va = DiagramValue(points[k], diagram), vb = DiagramValue(points[k + 1], diagram);
    if ((va < 0 && vb > 0) || (va > 0 && vb < 0)) {
      // The piece crosses the axis: each side in its own colour.
      const double xc = xa + (xb - xa) * va / (va - vb);
      line(xa, side * va, xc, 0, va);
      line(xc, 0, xb, side * vb, vb);
    } else {
      // A piece that starts at 0 takes its colour from the other end: 0 to -5 is drawn as
      // negative.
      line(xa, side * va, xb, side * vb, va != 0 ? va : vb);
    }
  }
  const double v0 = DiagramValue(points.front(), diagram);
  const double vl = DiagramValue(points.back(), diagram);
  // Closes the outline at both ends, from the axis to the end values.
  line(0, 0, 0, side * v0, v0);
  line(points.back().x, 0, points.back().x, side * vl, vl);
}

// The labels of one member's diagram, centred beyond the diagram's edge, or on the other side
// of the member where that edge lies at the border of the drawing area; those at the ends are
// moved inside the member's length, so that the labels of members meeting at a node part.
void drawMemberLabels(OutputState& state, const ForceMember& member, Diagram diagram, double scale,
                      double largest, int decimals) {
  const MemberAxis axis = AxisOf(state.results, member);
  if (!(axis.length > 0)) return;
  const WorldView& view = state.ui.view;
  Platform& p = state.platform();
  const std::vector<ForcePoint>& points = member.points;
  for (const std::size_t k : LabelledPoints(points, diagram, largest)) {
    const double value = DiagramValue(points[k], diagram);
    // Must be the same offset the outline uses, or the label would leave the diagram's edge.
    const double offset = DiagramSide(diagram) * scale * value;
    std::int32_t edgeX = 0, edgeY = 0, axisX = 0, axisY = 0;
    view.WorldToScreen(axis.pointX(points[k].x, offset), axis.pointY(points[k].x, offset), edgeX,
                       edgeY);
    view.WorldToScreen(axis.pointX(points[k].x, 0), axis.pointY(points[k].x, 0), axisX, axisY);
    const std::string text = DiagramLabel(value, decimals);
    // Half the text width at 8 pixels a character, 20 for "250.0"; the 4 used below is half the
    // text height.
    const double halfWidth = 4.0 * static_cast<double>(text.size());
    // Away from the axis on the screen (y downwards).
    const double away = offset < 0 ? -1 : 1;
    // The normal's y part changes sign because screen y grows downwards.
    const double dx = away * axis.nx, dy = -away * axis.ny;
    // Weighs half the width and half the height by direction, so the text clears the edge
    // whichever way the member lies. For "250.0" the gap is 3 + 4 = 7 on a horizontal member and 3
    // + 20 = 23 on a vertical one.
    const double gap = kLabelGap + std::fabs(dx) * halfWidth + std::fabs(dy) * 4;
    double shiftX = 0, shiftY = 0;
    if (k == 0 || k + 1 == points.size()) {
      // The first point's label moves towards node J and the last one's towards node I.
      const double inward = k == 0 ? 1 : -1;
      const double shift = std::fabs(axis.ex) * halfWidth + std::fabs(axis.ey) * 4 + 1;
      shiftX = inward * axis.ex * shift;
      shiftY = -inward * axis.ey * shift;
    }
    double x = edgeX + dx * gap + shiftX, y = edgeY + dy * gap + shiftY;
    // Positions count from the corner of the drawing area, so the limits are its width and height
    // and not view.right and view.bottom.
    const auto inside = [&](double cx, double cy) {
      return cx - halfWidth >= 0 && cx + halfWidth <= view.right - view.left && cy - 4 >= 0 &&
             cy + 4 <= view.bottom - view.top;
    };
    if (!inside(x, y)) {
      // The other place is measured from the axis, not from the diagram's edge. If it does not fit
      // either, the first place is kept.
      const double otherX = axisX - dx * gap + shiftX, otherY = axisY - dy * gap + shiftY;
      if (inside(otherX, otherY)) {
        x = otherX;
        y = otherY;
      }
    }
    // Relies on centred text justification, which DrawDiagramPlot sets before the labels.
    p.outtextxy(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), text);
  }
}

void drawDeformedFrame(OutputState& state, const ForceSet& set) {
  const ResultStore& r = state.results;
  const WorldView& view = state.ui.view;
  Platform& p = state.platform();
  // One factor serves the whole frame, so members that share a node still meet there after
  // displacement.
  const double s = SetDisplacementScale(r, set);
  drawMembers(state, set, 14);
  state.setColour(11);
  for (const ForceMember& m : set.members) {
    const NodeDisplacement& di = set.displacement[m.nodeI];
    const NodeDisplacement& dj = set.displacement[m.nodeJ];
    const double xi = r.nodeX[m.nodeI], yi = r.nodeY[m.nodeI];
    const double xj = r.nodeX[m.nodeJ], yj = r.nodeY[m.nodeJ];
    // Group numbers count from 1, the types from 0.
    const bool beam = r.groupTypes[static_cast<std::size_t>(m.group - 1)] == ElementType::kBeam;
    // The cubic needs two distinct ends, so a beam whose ends coincide is drawn straight, like the
    // members of other types.
    if (!beam || (xi == xj && yi == yj)) {
      view.WorldLine(p, xi + s * di.ux, yi + s * di.uy, xj + s * dj.ux, yj + s * dj.uy);
      continue;
    }
    const auto points = BeamCurvePoints(xi, yi, xj, yj, di, dj, s);
    view.WorldMoveTo(p, points[0][0], points[0][1]);
    for (std::size_t k = 1; k < points.size(); ++k) view.WorldLineTo(p, points[k][0], points[k][1]);
  }
}

// The signed extremes of the quantity over the set.
void extremes(const ForceSet& set, Diagram diagram, double& largest, double& smallest) {
  largest = smallest = 0;
  // The first value replaces the starting 0, so a set with values 3 and 8 has the minimum 3.
  // Without points both results stay 0.
  bool any = false;
  for (const ForceMember& m : set.members) {
    for (const ForcePoint& point : m.points) {
      const double v = DiagramValue(point, diagram);
      largest = any ? std::fmax(largest, v) : v;
      smallest = any ? std::fmin(smallest, v) : v;
      any = true;
    }
  }
}

// A set number typed as a whole number; asked again after a message while it is not one or no
// set of the kind carries it. An empty answer takes the first set of the kind.
const ForceSet& askSetNumber(OutputState& state, const ForceFile& forces, ForceSetKind kind) {
  // The first set of the kind in file order is the default, and the prompt shows its number.
  const ForceSet* first = nullptr;
  for (const ForceSet& set : forces.sets) {
    if (set.kind == kind) {
      first = &set;
      break;
    }
  }
  const std::string prompt =
      "ENTER " + setKindText(kind) + " NUMBER [" + std::to_string(first->number) + "] = ";
  for (;;) {
    const std::string answer = InputLine(state.ui, prompt);
    if (answer.empty()) return *first;
    const std::optional<long long> number = ParseWholeInteger(answer);
    if (!number) {
      ShowMessage(state.ui, InputErrorText(answer));
      continue;
    }
    // The range is tested before narrowing to int; otherwise 4294967297 could turn into 1 and pick
    // the wrong set. A number out of range gets the same message as an unknown one.
    if (*number >= INT32_MIN && *number <= INT32_MAX) {
      if (const ForceSet* set = forces.find(kind, static_cast<int>(*number))) return *set;
    }
    ShowMessage(state.ui,
                "NO " + setKindText(kind) + " " + answer + " IN THE FORCE FILE, TRY AGAIN");
  }
}

}  // namespace

// Opens, reads and compares with the mesh in that order, and hands back the forces only when all
// three succeed. On a failure the user has already seen the message, so callers need only stop.
std::optional<ForceFile> LoadForceFile(OutputState& state) {
  std::ifstream in;
  std::filesystem::path found;
  const std::filesystem::path wanted = ForceFileName(state.modelName);
  const std::string problem = OpenResultFile(wanted, in, found, MissingForceFileText);
  if (!problem.empty()) {
    ShowMessage(state.ui, withoutLeadingBlank(problem));
    return std::nullopt;
  }
  try {
    ResultFileReader reader(in, found.string(), 1 << 16);
    ForceFile forces = ReadForceFile(reader);
    const ResultStore& r = state.results;
    // Stands inside the try, so a ResultFileError raised here is reported like a reading error.
    // The drawing code uses the members' node numbers directly as indices into the mesh arrays.
    CheckForcesAgainstMesh(forces, found.string(), r.nodeCount, r.nodeX.data(), r.nodeY.data(),
                           r.groupTypes);
    return forces;
  } catch (const ResultFileError& error) {
    // The whole text goes to the error stream in one line, as the screen shows it in pieces.
    std::cerr << error.what() << "\n";
    showLongMessage(state, error.what());
    return std::nullopt;
  }
}

// Without combinations the first question is skipped and load cases are taken. The result refers
// into `forces`, which must outlive it.
const ForceSet& ChooseForceSet(OutputState& state, const ForceFile& forces) {
  ForceSetKind kind = ForceSetKind::kLoadCase;
  if (forces.hasCombinations()) {
    for (;;) {
      const char first = static_cast<char>(
          std::toupper(static_cast<unsigned char>(AskUntilAnswered(state.ui, kKindQuestion)[0])));
      if (first == 'L' || first == 'C') {
        kind = first == 'L' ? ForceSetKind::kLoadCase : ForceSetKind::kCombination;
        break;
      }
    }
  }
  return askSetNumber(state, forces, kind);
}

Diagram ChooseDiagram(OutputState& state) {
  for (;;) {
    switch (
        std::toupper(static_cast<unsigned char>(AskUntilAnswered(state.ui, kDiagramQuestion)[0]))) {
      case 'N':
        return Diagram::kNormal;
      case 'V':
        return Diagram::kShear;
      case 'M':
        return Diagram::kMoment;
      case 'D':
        return Diagram::kDeformed;
      // Other letters ask the question again.
      default:
        break;
    }
  }
}

void DrawDiagramPlot(OutputState& state, const ForceSet& set, Diagram diagram) {
  Platform& p = state.platform();
  state.setColour(15);
  // The viewport comes before the clearing, so that only the drawing area is wiped and the legend
  // stays.
  SetDrawingViewport(state.ui);
  p.clearviewport();
  if (diagram == Diagram::kDeformed) {
    drawDeformedFrame(state, set);
  } else {
    // The largest value is taken over the whole set, so equal forces are drawn equally long in
    // every member.
    const double largest = LargestMagnitude(set, diagram);
    const double scale = DiagramScale(state.results.modelSize, largest);
    for (const ForceMember& m : set.members) drawMemberDiagram(state, m, diagram, scale);
    // The members go over the hatching and the labels come last, in a loop of their own, so that
    // no later member's hatching covers a label.
    drawMembers(state, set, 15);
    state.setColour(15);
    p.settextjustify(kCenterText, kCenterText);
    const int decimals = LabelDecimals(largest);
    for (const ForceMember& m : set.members) {
      drawMemberLabels(state, m, diagram, scale, largest, decimals);
    }
    // Undoes the centring, since the legend's text is placed by its left top corner.
    p.settextjustify(kLeftText, kTopText);
  }
  SetScreenViewport(state.ui);
  state.setColour(15);
}

// Erasing writes the same texts again in colour 0, so it must be called with the set and diagram
// that were drawn.
void DrawDiagramLegend(OutputState& state, const ForceSet& set, Diagram diagram, bool erase) {
  Platform& p = state.platform();
  const Layout& layout = state.ui.layout;
  const int x = layout.statusX;
  static const char* const kTitles[][2] = {{"AXIAL", "FORCE N"},
                                           {"SHEAR", "FORCE V"},
                                           {"BENDING", "MOMENT M"},
                                           {"DEFORMED", "GEOMETRY"}};
  // Indexed by the enum's value: the titles must keep the order of Diagram.
  const auto& title = kTitles[static_cast<int>(diagram)];
  state.setColour(erase ? 0 : 15);
  int row = 1;
  p.outtextxy(x, LegendRowY(layout, row++), title[0]);
  p.outtextxy(x, LegendRowY(layout, row++), title[1]);
  p.outtextxy(x, LegendRowY(layout, row++), setKindText(set.kind));
  p.outtextxy(x, LegendRowY(layout, row++), std::to_string(set.number));
  if (diagram == Diagram::kDeformed) {
    double mx = 0, my = 0;
    LargestDisplacements(set, mx, my);
    // Both components go into the choice of one format, so the X and Y lines are written alike.
    const double shown[] = {mx, my, 0.0};
    const LegendFormat form = ChooseLegendFormat(shown, 9, 6, 6);
    p.outtextxy(x, LegendRowY(layout, row++), "maximum");
    p.outtextxy(x, LegendRowY(layout, row++), "displacement");
    p.outtextxy(x, LegendRowY(layout, row++), "X " + LegendNumber(mx, 9, form));
    p.outtextxy(x, LegendRowY(layout, row++), "Y " + LegendNumber(my, 9, form));
  } else {
    double largest = 0, smallest = 0;
    extremes(set, diagram, largest, smallest);
    // One format is chosen for both extremes, so maximum and minimum can be compared at a glance.
    const double shown[] = {largest, smallest};
    const int width = CharsBeforeRightFrame(x, p.getmaxx());
    const LegendFormat form = ChooseLegendFormat(shown, width, 3, 6);
    p.outtextxy(x, LegendRowY(layout, row++), "maximum");
    p.outtextxy(x, LegendRowY(layout, row++), LegendNumber(largest, width, form));
    p.outtextxy(x, LegendRowY(layout, row++), "minimum");
    p.outtextxy(x, LegendRowY(layout, row++), LegendNumber(smallest, width, form));
  }
  state.setColour(15);
}

// Returns false only when the forces could not be loaded, before any question or change of the
// legend; otherwise true once the view menu is left.
bool FrameDiagrams(OutputState& state) {
  const std::optional<ForceFile> forces = LoadForceFile(state);
  if (!forces) return false;
  // Refers into `forces`, which lives until the function returns.
  const ForceSet& set = ChooseForceSet(state, *forces);
  const Diagram diagram = ChooseDiagram(state);
  // The deformed-shape legend of the plot menu gives way to the diagram's.
  DrawDeformedLegend(state, true);
  DrawDiagramLegend(state, set, diagram, false);
  // The plot is drawn once before the menu and again for each kRedraw. The legend stays outside
  // the loop because redrawing clears only the drawing area.
  do {
    DrawDiagramPlot(state, set, diagram);
  } while (ViewMenu(state) == ViewResult::kRedraw);
  DrawDiagramLegend(state, set, diagram, true);
  return true;
}

}  // namespace kova
