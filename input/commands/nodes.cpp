// The node commands of the node menu: define, generate a row, move, delete, query.
#include "input/commands/nodes.h"

#include <algorithm>

#include "common/fixed_format.h"
#include "input/commands/display_options.h"
#include "input/commands/view.h"
#include "input/editing/model_edits.h"
#include "input/model/model_file.h"
#include "input/screen/drawing.h"
#include "input/screen/model_steps.h"
#include "input/screen/picking.h"
#include "input/screen/prompts.h"
#include "input/screen/screen_frame.h"
#include "toolkit/interaction/answers.h"
#include "toolkit/interaction/input_line.h"
#include "toolkit/interaction/parsers.h"

namespace kova::input {
namespace {

// Lets the user edit the nodes of the model from a menu whose entries run the commands below. Each
// command loops over prompts or picks, changes the shared model through the editing functions,
// brings the picture up to date and then records an undo step, so a recorded step always follows a
// finished edit. Additions are drawn over the existing picture, while moves and deletions redraw
// it. Backing out of a pick or giving an empty node line ends the command, and a missed pick asks
// again.
const std::string kDetectNode = "DETECT NODE";

// A new or changed node drawn over the picture: its number when node labels are on, then "*".
void drawNewNode(InputState& state, int node) {
  // Nodes are drawn in the drawing viewport; the screen viewport is put back afterwards for the
  // prompts and messages that follow.
  SetDrawingViewport(state);
  if (state.model.LabelSwitch[kNodeNumbers]) DrawNodeNumber(state, node, kNodeColour);
  DrawNode(state, node, kNodeColour);
  SetScreenViewport(state);
}

// Picks a node at a detect step. False when the user backed out; `node` is -1 after a miss,
// which has shown its message.
bool detectNode(InputState& state, const std::string& prompt, int& node) {
  return DetectStep(state, prompt, PickNode, kNoNodeDetected, node);
}

}  // namespace

// The number of each entry matches the function key in its label, so the two must change together.
// Keys 4 and 7 have no entry, and entry 10 carries no command.
const InputMenu kNodeMenu{9,
                          {{1, "F1 DEFINE    ", DefineNodes},
                           {2, "F2 GEN ROW   ", GenerateNodeRow},
                           {3, "F3 MOVE      ", MoveNode},
                           {5, "F5 DELETE    ", DeleteNodes},
                           {6, "F6 QUERY     ", QueryNodes},
                           {8, "F8 VIEW OPTS ", ViewOptionsMenu},
                           {9, "F9 DSPLY OPTS", DisplayOptionsMenu},
                           {10, "F10 PREV MENU"}}};

void NodeMenu(InputState& state) {
  RunMenu(state.ui, kNodeMenu, state);
}

void DefineNodes(InputState& state) {
  ModelStore& m = state.model;
  for (;;) {
    const std::string answer = InputLine(state.ui, "ENTER   NODE #, X, Y  =  ");
    if (answer.empty()) return;
    const IntAndTwoReals typed = ParseIntAndTwoReals(answer);
    // A coordinate the model file cannot hold would make the next store fail.
    if (!typed.ok() || !StorableCoordinate(typed.value2) || !StorableCoordinate(typed.value3)) {
      ShowMessage(state.ui, InputErrorText(answer));
      continue;
    }
    const int node = typed.integer;
    // The range test has to come before the number is used as an index into NodeDefined.
    if (!NodeNumberInRange(node)) {
      ShowMessage(state.ui, "NODE # OUTSIDE ALLOWED RANGE");
      continue;
    }
    if (m.NodeDefined[node]) {
      ShowMessage(state.ui, "NODE ALREADY DEFINED");
      // Anything but a yes leaves the existing node as it was and asks for a new line.
      if (!IsYes(InputLine(state.ui, "OK TO CHANGE (Y or N) "))) continue;
    }
    DefineNode(m, node, typed.value2, typed.value3);
    drawNewNode(state, node);
    UpdateStatus(state);
    RecordStep(state, "NODE " + std::to_string(node) + " DEFINED");
  }
}

void GenerateNodeRow(InputState& state) {
  ModelStore& m = state.model;
  for (;;) {
    int start = 0, end = 0;
    if (!detectNode(state, "DETECT START NODE", start)) return;
    // After a miss at either pick the row starts over from its first node, so a start node already
    // picked is dropped.
    if (start == kNothingPicked) continue;
    if (!detectNode(state, "DETECT END NODE", end)) return;
    if (end == kNothingPicked) continue;
    if (start == end) {
      ShowMessage(state.ui, "SAME END NODE AND START NODE");
      continue;
    }
    const std::string answer = InputLine(state.ui, "ENTER NODE NUMBER INCR [1] # ");
    // An empty answer keeps this default, the 1 shown in brackets in the prompt.
    long long increment = 1;
    if (!answer.empty()) {
      const auto typed = ParseWholeInteger(answer);
      // Negative increments are refused here, but 0 passes and the clamp below raises it to 1.
      if (!typed || *typed < 0) {
        ShowMessage(state.ui, InputErrorText(answer));
        continue;
      }
      // Any increment beyond the node range divides no interval; the cap keeps it an int.
      increment = std::clamp(*typed, 1LL, 1000LL);
    }
    const int step = static_cast<int>(increment);
    // The nodes may be picked in either order. Picking 10 and then 4 with increment 2 gives a = 4
    // and b = 10, and the loop below draws nodes 6 and 8; the two end nodes are not drawn again.
    const int a = std::min(start, end), b = std::max(start, end);
    if (CheckNodeRow(a, b, step) != NodeRowCheck::kOk) {
      ShowMessage(state.ui, "NODE # INTERVAL NOT EVENLY DIVIDED");
      continue;
    }
    if (m.NodeDefined[a + step]) {
      ShowMessage(state.ui, "FIRST GEN NODE ALREADY DEFINED");
      if (!IsYes(InputLine(state.ui, "OK TO CONTINUE (Y or N) "))) continue;
    }
    GenerateNodes(m, a, b, step);
    for (int node = a + step; node < b; node += step) drawNewNode(state, node);
    RecordStep(state, "NODE ROW " + std::to_string(a) + " TO " + std::to_string(b) + " GENERATED");
  }
}

void MoveNode(InputState& state) {
  // Starting from the value of a miss makes the loop ask at least once and repeat until a node is
  // hit.
  int node = kNothingPicked;
  while (node == kNothingPicked) {
    if (!detectNode(state, kDetectNode, node)) return;
  }
  double x = 0, y = 0;
  // Backing out here leaves the model unchanged and records no step, since the node is moved only
  // once a position is known.
  if (!PointAt(state, "DETECT NEW POSITION", x, y)) return;
  MoveNodeTo(state.model, node, x, y);
  Redraw(state);
  RecordStep(state, "NODE " + std::to_string(node) + " MOVED");
}

void DeleteNodes(InputState& state) {
  ShowMessage(state.ui, "ELEMENTS USING A DELETED NODE WILL ALSO BE DELETED");
  for (;;) {
    int node = 0;
    if (!detectNode(state, kDetectNode, node)) return;
    if (node == kNothingPicked) continue;
    DeleteNode(state.model, node);
    // Elements that used the node go with it, as the opening message warns, so the whole picture
    // is redrawn rather than one node erased.
    Redraw(state);
    RecordStep(state, "NODE " + std::to_string(node) + " DELETED");
  }
}

void QueryNodes(InputState& state) {
  for (;;) {
    int node = 0;
    if (!detectNode(state, kDetectNode, node)) return;
    if (node == kNothingPicked) continue;
    // The query only reads the model, so it needs neither a redraw nor an undo step.
    const Triple& n = state.model.NodeXY[node];
    ShowQuery(state, {{DesignY(state, 280), "NUMBER " + FormatInteger(node, 4)},
                      {DesignY(state, 300), "X - " + FormatFixedAtLeast(n.x, 8, 3)},
                      {DesignY(state, 320), "Y - " + FormatFixedAtLeast(n.y, 8, 3)}});
  }
}

}  // namespace kova::input
