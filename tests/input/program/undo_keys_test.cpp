// Undo and redo by their keys at the menus of kovaip, through the headless backend: every kind
// of change made by its command, taken back with Ctrl+Z and brought back with Ctrl+Y, with the
// drawing, the title and the status box following and the prompt line saying what happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "input/editing/geometry_edits.h"
#include "input/editing/model_edits.h"
#include "input/model/model_file.h"
#include "input/program/shell.h"
#include "input/screen/drawing.h"
#include "input/screen/model_steps.h"
#include "input/screen/screen_frame.h"
#include "tests/input/editing_helpers.h"
#include "tests/input/geometry_checks.h"
#include "tests/input/headless_session.h"
#include "tests/input/sample_models.h"

namespace kova::input {
namespace {

namespace fs = std::filesystem;
using testing::ClickOn;
using testing::kBackOut;
using testing::Session;

// Two plane stress squares 2 wide (nodes 1 (0,0), 2 (2,0), 3 (4,0), 4 (0,2), 5 (2,2), 6 (4,2);
// elements 1-2-5-4 and 2-3-6-5), two material sets, node 1 pinned, a force at node 3, a
// pressure on the side 1-2; points 1 (6,6), 2 (9,6), 3 (7.5,8), 4 (7.5,4), line 1 from point 1
// to 2 and arc 1 through points 1, 3 and 2 (its centre point 5).
ModelStore plate() {
  ModelStore m;
  testing::AddTwoSquares(m, 2);
  testing::SetMaterial(m, 1, 1000, 0.25);
  testing::SetMaterial(m, 2, 2000, 0.3);
  m.RestraintCode[1] = 3;
  m.NodeForce[3] = {0, -5, 0};
  m.ForceScale = 5;
  RebuildEdgeList(m);
  ApplyEdgePressure(m, 1, 10);
  testing::AddPoints(m, {{6, 6}, {9, 6}, {7.5, 8}, {7.5, 4}});
  AddLine(m, 1, 2);
  AddArc(m, 1, 3, 2);
  return m;
}

// The square (1,1)..(9,9) of four lines, plane stress with one material, for GENMESH.
ModelStore square() {
  ModelStore m;
  testing::AddPoints(m, {{1, 1}, {9, 1}, {9, 9}, {1, 9}});
  for (int k = 1; k <= 4; ++k) AddLine(m, k, k % 4 + 1);
  m.ElementType = ElementType::kPlaneStress;
  testing::SetMaterial(m, 1, 1000, 0.25);
  return m;
}

const fs::path kFolder = "undo_keys";

// A model file to recall: the model touching every table.
ModelStore plateWithAFileToRecall() {
  fs::create_directories(kFolder);
  ModelStore stored = testing::EveryTable();
  const EncodedModel encoded = EncodeModel(stored);
  std::ofstream(kFolder / "RECALL.MOD", std::ios::binary)
      .write(reinterpret_cast<const char*>(encoded.bytes.data()),
             static_cast<std::streamsize>(encoded.bytes.size()));
  return plate();
}

// An analysis file to import: the tutorial's truss.
ModelStore plateWithAFileToImport() {
  fs::create_directories(kFolder);
  fs::copy_file(fs::path(KOVA_SOURCE_DIR) / "examples" / "TRUSS.ANA", kFolder / "IMPORT.ANA",
                fs::copy_options::overwrite_existing);
  return plate();
}

std::string walkAround(int n) {
  const std::string count = "line " + std::to_string(n) + "\nline ";
  return ClickOn(1, 1) + "key space\nkey space\n" + ClickOn(5, 1) + count + "1\n" + ClickOn(9, 5) +
         count + "2\n" + ClickOn(5, 9) + count + "3\n" + ClickOn(1, 5) + count + "4\n" +
         testing::kFinishClick + "line n\nline y\n";
}

// The plate without its middle node 5, and so without its elements.
ModelStore plateWithoutNode5() {
  ModelStore m = plate();
  DeleteNode(m, 5);
  return m;
}

struct KeyedChange {
  const char* step;    // the step's name, as the prompt line shows it
  std::string script;  // from the main menu: the change, ending at some menu
  ModelStore (*start)() = plate;
  // Whether the model counts as changed since it was stored (the start) after the undo and
  // after the redo: a recall counts as stored itself, and an empty model has nothing to lose.
  bool changedAfterUndo = false, changedAfterRedo = true;
};

const std::string kNodes = "key f2\nkey f3\n", kElements = "key f2\nkey f4\n",
                  kRestraints = "key f2\nkey f5\n", kLoads = "key f2\nkey f6\n",
                  kPoints = "key f3\nkey f1\n", kLines = "key f3\nkey f2\n",
                  kArcs = "key f3\nkey f3\n";

const KeyedChange kKeyedChanges[] = {
    {"TITLE CHANGED", "key f4\nline PLATE\n"},
    {"NODE 9 DEFINED", kNodes + "key f1\nline 9, 7, 7\nline\n"},
    {"NODE ROW 4 TO 6 GENERATED",
     kNodes + "key f2\n" + ClickOn(0, 2) + ClickOn(4, 2) + "line 1\n" + kBackOut,
     plateWithoutNode5},
    {"NODE 6 MOVED", kNodes + "key f3\n" + ClickOn(4, 2) + ClickOn(5, 3)},
    {"NODE 6 DELETED", kNodes + "key f5\nkey space\n" + ClickOn(4, 2) + kBackOut},
    {"ELEMENT 3 DEFINED", kElements + "key f2\n" + ClickOn(0, 2) + ClickOn(2, 2) + ClickOn(0, 0) +
                              ClickOn(0, 0) + kBackOut},
    {"ELEMENT 3 GENERATED", kElements + "key f3\n" + ClickOn(1, 1) + "line 1\nline 1\n" + kBackOut},
    {"ELEMENT 1 MATERIAL CHANGED",
     kElements + "key f4\nkey f1\nline 2\n" + ClickOn(1, 1) + kBackOut + "key f10\n"},
    {"ELEMENT 1 NODES CHANGED", kElements + "key f4\nkey f2\n" + ClickOn(1, 1) + ClickOn(0, 0) +
                                    ClickOn(2, 0) + ClickOn(4, 2) + ClickOn(0, 2) + kBackOut +
                                    "key f10\n"},
    {"ELEMENT 2 DELETED", kElements + "key f5\n" + ClickOn(3, 1) + kBackOut},
    {"RESTRAINT SET ON NODE 3",
     kRestraints + "key f1\nkey f2\nkey f2\n" + ClickOn(4, 0) + kBackOut},
    {"RESTRAINT REMOVED FROM NODE 1", kRestraints + "key f5\n" + ClickOn(0, 0) + kBackOut},
    {"FORCE SET ON NODE 5", kLoads + "key f1\nline 3\nline 0\n" + ClickOn(2, 2) + kBackOut},
    {"FORCE REMOVED FROM NODE 3", kLoads + "key f4\n" + ClickOn(4, 0) + kBackOut},
    {"PRESSURE SET ON EDGE 2-3", kLoads + "key f2\nline 5\n" + ClickOn(3, 0) + kBackOut},
    {"PRESSURE REMOVED FROM EDGE 1-2", kLoads + "key f5\n" + ClickOn(1, 0) + kBackOut},
    {"ELEMENT TYPE SET TO AXISYMMETR", "key f2\nkey f1\nkey space\nline y\nkey f5\nkey space\n"},
    {"MATERIAL SET 3 ENTERED", "key f2\nkey f2\nkey f1\nline 3\nline 70, 0.3\nkey f10\n"},
    {"CURRENT MATERIAL SET TO 2", kElements + "key f1\nline 2\nkey space\n"},
    {"POINT 6 CREATED", kPoints + "key f1\nline 9, 9\nline\n"},
    {"POINT 4 MOVED", kPoints + "key f2\nkey space\n" + ClickOn(7.5, 4) + "line 7.5, 3\n"},
    {"POINT 4 DELETED", kPoints + "key f3\nkey space\n" + ClickOn(7.5, 4)},
    {"LINE 2 CREATED", kLines + "key f1\n" + ClickOn(7.5, 4) + ClickOn(9, 6) + kBackOut},
    {"LINE 1 CHANGED", kLines + "key f2\n" + ClickOn(7.5, 6) + ClickOn(7.5, 4) + ClickOn(9, 6)},
    {"LINE 1 DELETED", kLines + "key f3\n" + ClickOn(7.5, 6)},
    {"ARC 2 CREATED",
     kArcs + "key f1\n" + ClickOn(6, 6) + ClickOn(7.5, 4) + ClickOn(9, 6) + kBackOut},
    {"ARC 1 CHANGED",
     kArcs + "key f2\n" + ClickOn(7.5, 8) + ClickOn(9, 6) + ClickOn(7.5, 8) + ClickOn(6, 6)},
    {"ARC 1 DELETED", kArcs + "key f3\n" + ClickOn(7.5, 8)},
    {"MESH KEPT", "key f3\nkey f4\n" + walkAround(2), square},
    {"MEMORY CLEARED", "key f6\nline y\n", plate, false, false},
    {"undo_keys/RECALL.MOD RECALLED", "key f1\nkey f1\nline undo_keys/recall\n",
     plateWithAFileToRecall, true, false},
    {"undo_keys/IMPORT.ANA IMPORTED", "key f1\nkey f4\nline undo_keys/import\n",
     plateWithAFileToImport, false, true},
};

// Runs the main menu over the script until the script runs out.
void runMainMenu(Session& s) {
  EXPECT_FALSE(s.run(MainMenu)) << "the script ends at a menu";
}

struct Screens {
  std::vector<int> drawing, status, title;
};

Screens screensOf(Session& s) {
  Screens out;
  const auto region = [&](int left, int top, int right, int bottom) {
    std::vector<int> pixels;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) pixels.push_back(s.pixel(x, y));
    }
    return pixels;
  };
  out.drawing = region(111, 60, 529, 478);
  out.status = region(535, 60, 638, 185);
  out.title = region(0, 20, 639, 27);
  return out;
}

// What a fresh editor shows of `model` after a redraw: the drawing area, the status box and the
// title line, with the view fitted to the model's autoscale window.
Screens freshScreens(const ModelStore& model) {
  Session fresh("");
  ModelStore& m = fresh.model();
  const auto shown = m.StatusText;
  m = model;
  m.OldTitle = kTitlePrefix;
  m.StatusText = shown;
  fresh.state().ui.view.AspectFit(m.WinXMin, m.WinYMin, m.WinXMax, m.WinYMax);
  DrawTitle(fresh.state());
  Redraw(fresh.state());
  return screensOf(fresh);
}

void expectSameScreens(const Screens& actual, const Screens& expected) {
  EXPECT_TRUE(actual.drawing == expected.drawing) << "the drawing";
  EXPECT_TRUE(actual.status == expected.status) << "the status box";
  EXPECT_TRUE(actual.title == expected.title) << "the title line";
}

TEST(UndoKeys, EveryKindOfChangeIsUndoneAndRedoneByItsKeys) {
  for (const KeyedChange& c : kKeyedChanges) {
    SCOPED_TRACE(c.step);
    const ModelStore before = c.start();

    // The change alone.
    Session changed(c.script);
    changed.model() = before;
    changed.takeAsStored();
    runMainMenu(changed);
    const ModelStore after = changed.model();
    ASSERT_FALSE(SameModel(after, before)) << "the script changes the model";
    EXPECT_EQ(changed.state().history.undoSteps(), 1) << "one step";

    // Undone: the model, the picture and the message.
    Session undone(c.script + "key Ctrl+Z\n");
    undone.model() = before;
    undone.takeAsStored();
    runMainMenu(undone);
    EXPECT_TRUE(SameModel(undone.model(), before));
    EXPECT_EQ(ModelChanged(undone.state()), c.changedAfterUndo);
    EXPECT_TRUE(undone.textAt(0, 40, kUndone + std::string(c.step), 12));
    expectSameScreens(screensOf(undone), freshScreens(before));

    // Redone.
    Session redone(c.script + "key Ctrl+Z\nkey Ctrl+Y\n");
    redone.model() = before;
    redone.takeAsStored();
    runMainMenu(redone);
    EXPECT_TRUE(SameModel(redone.model(), after));
    EXPECT_EQ(ModelChanged(redone.state()), c.changedAfterRedo);
    EXPECT_TRUE(redone.textAt(0, 40, kRedone + std::string(c.step), 12));
    expectSameScreens(screensOf(redone), freshScreens(after));
  }
}

// Steps go back in order, each with its own message; with none left the line says so, at once
// and without waiting for a key.
TEST(UndoKeys, StepsInOrderAndNothingLeft) {
  Session s(kNodes + "key f1\nline 7, 1, 1\nline 8, 2, 1\nline\n" +
            "key Ctrl+Z\nkey Ctrl+Z\nkey Ctrl+Z\nkey Ctrl+Y\nkey Ctrl+Y\nkey Ctrl+Y\n");
  runMainMenu(s);
  EXPECT_EQ(testing::Messages(s, {"ENTER   NODE #, X, Y  =  "}),
            (std::vector<std::string>{"UNDONE: NODE 8 DEFINED", "UNDONE: NODE 7 DEFINED",
                                      "NOTHING TO UNDO", "REDONE: NODE 7 DEFINED",
                                      "REDONE: NODE 8 DEFINED", "NOTHING TO REDO"}));
  EXPECT_TRUE(s.model().NodeDefined[8]);
  EXPECT_TRUE(s.textAt(0, 40, "NOTHING TO REDO", 12));
  for (const auto& t : s.platform().texts) EXPECT_NE(t.text, "PRESS A KEY");
}

// The message stands until the next menu choice. Over a heading (the restraint menus') it takes
// the heading's place and gives it back.
TEST(UndoKeys, TheMessageGoesAtTheNextMenuChoice) {
  {
    SCOPED_TRACE("at the main menu");
    Session s("key f4\nline PLATE\nkey Ctrl+Z\nkey f8\n");
    runMainMenu(s);
    EXPECT_EQ(s.count(0, 40, 639, 47, 12), 0) << "the prompt line is clear";
  }
  {
    SCOPED_TRACE("over a heading");
    const std::string heading = "SET X-TRANSLATION BOUNDARY CONDITION";
    Session s(kRestraints + "key f5\n" + ClickOn(0, 0) + kBackOut + "key f1\nkey Ctrl+Z\n");
    s.model() = plate();
    s.takeAsStored();
    runMainMenu(s);
    EXPECT_EQ(s.model().RestraintCode[1], 3) << "undone at the X menu";
    EXPECT_TRUE(s.textAt(0, 40, "UNDONE: RESTRAINT REMOVED FROM NODE 1", 12));
    Session after(kRestraints + "key f5\n" + ClickOn(0, 0) + kBackOut +
                  "key f1\nkey Ctrl+Z\nkey f10\n");
    after.model() = plate();
    after.takeAsStored();
    runMainMenu(after);
    EXPECT_EQ(after.count(0, 40, 639, 47, 12), 0);
    // The heading drawn, erased for the message, drawn again when the message goes, and erased
    // by its own command.
    std::vector<std::pair<int, std::string>> line;
    for (const auto& t : after.platform().texts) {
      if (t.y == 40 && (t.text == heading || t.text.rfind("UNDONE", 0) == 0)) {
        line.push_back({t.colour, t.text});
      }
    }
    const std::string undone = "UNDONE: RESTRAINT REMOVED FROM NODE 1";
    EXPECT_EQ(
        line,
        (std::vector<std::pair<int, std::string>>{
            {12, heading}, {0, heading}, {12, undone}, {0, undone}, {12, heading}, {0, heading}}));
  }
}

// A store is no step and its files stay; the model it stored counts as unchanged.
TEST(UndoKeys, AStoreIsNotUndone) {
  fs::remove_all(kFolder / "store");
  fs::create_directories(kFolder / "store");
  Session s("key f1\nkey f2\nline undo_keys/store/plate\nkey space\nkey space\nkey Ctrl+Z\n");
  s.model() = plate();
  s.takeAsStored();
  s.state().history.markChanged();
  runMainMenu(s);
  EXPECT_TRUE(s.textAt(0, 40, kNothingToUndo, 12));
  EXPECT_TRUE(fs::exists(kFolder / "store" / "PLATE.MOD"));
  EXPECT_TRUE(fs::exists(kFolder / "store" / "PLATE.ANA"));
  EXPECT_FALSE(ModelChanged(s.state()));
}

}  // namespace
}  // namespace kova::input
