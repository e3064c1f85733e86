// The undo history without a screen: every kind of change undone and redone, what counts as a
// change, the depth, the scopes and the changed flag.
#include "input/editing/undo_history.h"

#include <gtest/gtest.h>

#include <functional>

#include "input/editing/geometry_edits.h"
#include "input/editing/model_edits.h"
#include "tests/input/sample_models.h"

namespace kova::input {
namespace {

using testing::AddElement;
using testing::AddNode;

// A plane stress plate of two squares with a pressure, points, a line and an arc: something for
// every kind of change to work on.
ModelStore plate() {
  ModelStore m;
  testing::AddTwoSquares(m);
  testing::SetMaterial(m, 1, 1000, 0.25);
  // The change tables lean on this starting state: code 3 on node 1 is what "restraint removed"
  // clears and what "a restraint set to its own code" writes again without effect.
  m.RestraintCode[1] = 3;
  m.NodeForce[3] = {0, -5, 0};
  // The edge list has to exist before a pressure can go on an entry of it. Entry 1 is side 1-2 of
  // the first element, so the pressure of 10 leaves a Y force of 5 on nodes 1 and 2.
  RebuildEdgeList(m);
  ApplyEdgePressure(m, 1, 10);
  // Points are numbered in the order they are made, so the line runs from point 1 at (0, 0) to
  // point 2 at (4, 0). The arc's points 1, 3 and 2 lie on the circle of radius 2 about (2, 0).
  AddPoint(m, 0, 0);
  AddPoint(m, 4, 0);
  AddPoint(m, 2, 2);
  AddPoint(m, 2, -2);
  AddLine(m, 1, 2);
  AddArc(m, 1, 3, 2);
  return m;
}

struct Change {
  // The name serves twice: as the trace label of a failing case and as the text of the recorded
  // step, which undo and redo must hand back.
  const char* name;
  std::function<void(ModelStore&)> edit;
};

// Each edit gets a fresh plate, so entries do not build on one another and their numbers refer to
// the plate alone. An entry must really alter the model, or the test stops at its first assertion.
const Change kChanges[] = {
    {"title", [](ModelStore& m) { m.Title = "TITLE: PLATE"; }},
    {"node defined", [](ModelStore& m) { DefineNode(m, 9, 7, 7); }},
    {"node redefined", [](ModelStore& m) { DefineNode(m, 2, 1, 0.5); }},
    {"node moved", [](ModelStore& m) { MoveNodeTo(m, 6, 2.5, 1.5); }},
    {"node deleted with its elements", [](ModelStore& m) { DeleteNode(m, 2); }},
    {"node row",
     [](ModelStore& m) {
       // Three calls make one step, since the history is told only after the whole edit. The row
       // fills in node 12 at (2, 4), and a single undo has to take back all three nodes.
       DefineNode(m, 10, 0, 4);
       DefineNode(m, 14, 4, 4);
       GenerateNodes(m, 10, 14, 2);
     }},
    {"element made", [](ModelStore& m) { AddElement(m, 4, 5, 6, 6); }},
    {"element nodes changed",
     [](ModelStore& m) {
       SetElementNodes(m, 1, {1, 2, 6, 4, 0});
     }},
    {"element material changed", [](ModelStore& m) { SetElementMaterial(m, 2, 2); }},
    {"element deleted", [](ModelStore& m) { DeleteElement(m, 1); }},
    {"element row",
     [](ModelStore& m) {
       // The row copies element 1 with 3 added to its node numbers: 1-2-5-4 becomes 4-5-8-7. Nodes
       // 7 and 8 must be defined first, because a row stops at an undefined node.
       DefineNode(m, 7, 0, 2);
       DefineNode(m, 8, 1, 2);
       DefineNode(m, 9, 2, 2);
       GenerateElements(m, 1, 1, 3);
     }},
    {"restraint set", [](ModelStore& m) { SetRestraint(m, 4, InclinedRestraintCode(30)); }},
    {"restraint removed", [](ModelStore& m) { SetRestraint(m, 1, 0); }},
    {"force set",
     [](ModelStore& m) {
       ApplyForce(m, 5, {2, 0, 0});
     }},
    {"force removed", [](ModelStore& m) { RemoveForce(m, 3); }},
    {"pressure set", [](ModelStore& m) { ApplyEdgePressure(m, 2, -4); }},
    {"pressure removed", [](ModelStore& m) { RemoveEdgePressure(m, 1); }},
    {"element type", [](ModelStore& m) { SetElementType(m, ElementType::kAxisymmetric); }},
    {"material set", [](ModelStore& m) { testing::SetMaterial(m, 2, 70, 0.33); }},
    {"current material", [](ModelStore& m) { m.CurrentMaterial = 2; }},
    {"point made", [](ModelStore& m) { AddPoint(m, 9, 9); }},
    {"point moved, its arc rebuilt", [](ModelStore& m) { MovePoint(m, 3, 2, 3); }},
    {"point deleted with its line and arc", [](ModelStore& m) { DeletePoint(m, 1); }},
    {"line made", [](ModelStore& m) { AddLine(m, 3, 4); }},
    {"line changed", [](ModelStore& m) { SetLine(m, 1, 2, 4); }},
    {"line deleted", [](ModelStore& m) { DeleteLine(m, 1); }},
    {"line turned round", [](ModelStore& m) { ReverseLine(m, 1); }},
    {"arc made", [](ModelStore& m) { AddArc(m, 1, 4, 2); }},
    {"arc redefined", [](ModelStore& m) { RedefineArc(m, 1, 2, 3, 1); }},
    {"arc deleted", [](ModelStore& m) { DeleteArc(m, 1); }},
    {"mesh kept",
     [](ModelStore& m) {
       MeshPreview mesh;
       mesh.nodeCount = 3;
       // Mesh tables count from 1. The single element is a triangle, written by repeating its
       // third node as the fourth.
       mesh.nodes[1] = {0, 0, 0};
       mesh.nodes[2] = {1, 0, 0};
       mesh.nodes[3] = {0, 1, 0};
       mesh.elementCount = 1;
       mesh.elements[1] = {1, 2, 3, 3, 1};
       ReplaceModelByMesh(m, mesh);
     }},
    {"model cleared", [](ModelStore& m) { ClearModel(m); }},
};

TEST(UndoHistory, EveryKindOfChangeIsUndoneAndRedone) {
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.name);
    ModelStore m = plate();
    UndoHistory history;
    // A new history starts from the empty model. Without this reset the building of the plate
    // would be part of the first step, and undo would go back past it.
    history.reset(m);
    const ModelStore before = m;
    c.edit(m);
    ASSERT_FALSE(SameModel(m, before)) << "the edit changes the model";
    const ModelStore after = m;
    // An empty model (the cleared one) has nothing to lose and counts as unchanged.
    const bool empty = SameModel(after, ModelStore{});
    // Asked before the step is recorded: the answer comes from comparing the model, not from
    // counting steps.
    EXPECT_EQ(history.changed(m), !empty);
    ASSERT_TRUE(history.record(m, c.name));

    EXPECT_EQ(history.undo(m), c.name);
    EXPECT_TRUE(SameModel(m, before));
    // The forces from pressures and the edge list are compared table by table as well, so the test
    // does not rest on SameModel alone for them.
    EXPECT_EQ(m.PressureForce, before.PressureForce);
    EXPECT_EQ(m.Edges, before.Edges);
    EXPECT_FALSE(history.changed(m)) << "back at the stored model";
    // The model now equals the start of the history, so there is neither a step left nor an
    // unrecorded difference that undo could turn into one.
    EXPECT_FALSE(history.undo(m)) << "one step only";

    EXPECT_EQ(history.redo(m), c.name);
    EXPECT_TRUE(SameModel(m, after));
    EXPECT_EQ(m.PressureForce, after.PressureForce);
    EXPECT_EQ(history.changed(m), !empty);
    EXPECT_FALSE(history.redo(m));
  }
}

// What only shows or derives the model is no change of it; a recorded step needs a change.
TEST(UndoHistory, OnlyChangesOfTheModelAreSteps) {
  const Change sameModel[] = {
      {"the autoscale window", [](ModelStore& m) { m.WinXMax = 99; }},
      {"a display switch", [](ModelStore& m) { m.EntitySwitch[kShowNodes] = false; }},
      {"a label switch", [](ModelStore& m) { m.LabelSwitch[kNodeNumbers] = true; }},
      {"the force scale", [](ModelStore& m) { m.ForceScale = 40; }},
      {"the texts drawn", [](ModelStore& m) { m.OldTitle = m.StatusText[0] = "X"; }},
      {"the edge list built again, every pressure kept",
       [](ModelStore& m) {
         // Every side is still free after the rebuild, so the pressure on 1-2 finds its edge again
         // and the model stays the same.
         m.EdgesStale = true;
         RebuildEdgeList(m);
       }},
      {"a restraint set to its own code", [](ModelStore& m) { SetRestraint(m, 1, 3); }},
  };
  for (const Change& c : sameModel) {
    SCOPED_TRACE(c.name);
    ModelStore m = plate();
    UndoHistory history;
    history.reset(m);
    c.edit(m);
    EXPECT_TRUE(SameModel(m, plate()));
    EXPECT_FALSE(history.record(m, c.name));
    EXPECT_FALSE(history.changed(m));
    // Also shows that the difference in view or texts is not picked up as an unrecorded change,
    // which undo would otherwise make a step of.
    EXPECT_FALSE(history.undo(m));
  }
  // A pressure the rebuilt list takes away is a change.
  ModelStore m = plate();
  // Deleting element 1 only marks the edge list stale; the pressure on side 1-2 stays until the
  // rebuild finds that side gone. Comparing the two stores therefore isolates the loss of the
  // pressure.
  DeleteElement(m, 1);
  ModelStore rebuilt = m;
  ASSERT_EQ(RebuildEdgeList(rebuilt).pressuresRemoved, 1);
  EXPECT_FALSE(SameModel(rebuilt, m));
}

TEST(UndoHistory, AHundredStepsDeepAndANewStepDropsTheRedo) {
  ModelStore m;
  UndoHistory history;
  for (int k = 1; k <= 150; ++k) {
    DefineNode(m, k, k, 0);
    ASSERT_TRUE(history.record(m, "NODE " + std::to_string(k) + " DEFINED"));
  }
  EXPECT_EQ(history.undoSteps(), kUndoDepth);
  // Of the 150 steps the newest 100 remain, 51 to 150. Undoing them all leaves the model as it was
  // after node 50.
  for (int k = 150; k > 50; --k) {
    ASSERT_EQ(history.undo(m), "NODE " + std::to_string(k) + " DEFINED");
  }
  EXPECT_FALSE(history.undo(m)) << "the oldest steps are gone";
  EXPECT_EQ(m.MaxNode, 50);
  EXPECT_EQ(history.redoSteps(), 100);

  // One redo leaves 99 steps ahead. Recording node 200 discards them, and the next undos meet node
  // 200 first and then the redone node 51.
  ASSERT_EQ(history.redo(m), "NODE 51 DEFINED");
  DefineNode(m, 200, 0, 9);
  ASSERT_TRUE(history.record(m, "NODE 200 DEFINED"));
  EXPECT_EQ(history.redoSteps(), 0);
  EXPECT_FALSE(history.redo(m));
  EXPECT_EQ(history.undo(m), "NODE 200 DEFINED");
  EXPECT_EQ(history.undo(m), "NODE 51 DEFINED");
}

// An edit's undo leaves the view and the display switches of the moment; a replacement of the
// whole store (a recall) brings back those of the model before. The texts drawn always stay.
TEST(UndoHistory, TheScopeOfAStepDecidesWhatOfTheViewComesBack) {
  for (const auto scope : {UndoHistory::Scope::kModel, UndoHistory::Scope::kWholeStore}) {
    const bool whole = scope == UndoHistory::Scope::kWholeStore;
    SCOPED_TRACE(whole ? "whole store" : "model");
    ModelStore m = plate();
    UndoHistory history;
    history.reset(m);
    m = testing::EveryTable();  // another window, other switches
    ASSERT_TRUE(history.record(m, "RECALLED", scope));
    // Changed after the step was recorded, so a text restored from either side of the step would
    // show up below.
    m.OldTitle = "TITLE: SHOWN";
    ASSERT_TRUE(history.undo(m));
    EXPECT_TRUE(SameModel(m, plate()));
    EXPECT_EQ(m.WinXMax, whole ? plate().WinXMax : testing::EveryTable().WinXMax);
    // The plate shows arcs and the other store does not, so the switch is on again only when the
    // whole store comes back.
    EXPECT_EQ(m.EntitySwitch[kShowArcs], whole);
    EXPECT_EQ(m.OldTitle, "TITLE: SHOWN");
    EXPECT_EQ(m.StatusText, testing::EveryTable().StatusText);
    ASSERT_TRUE(history.redo(m));
    // Holds for both scopes: the whole store gets the recalled window back, while the model scope
    // never left it.
    EXPECT_EQ(m.WinXMax, testing::EveryTable().WinXMax);
  }
}

// Changed means: not the state last stored or recalled, however the history got there; an
// empty model never counts as changed.
TEST(UndoHistory, ChangedSinceTheLastStore) {
  ModelStore m;
  UndoHistory history;
  EXPECT_FALSE(history.changed(m)) << "the empty model at the start";
  m.Title = "TITLE: T";
  EXPECT_TRUE(history.changed(m)) << "a change not yet recorded counts too";
  history.record(m, "TITLE CHANGED");
  DefineNode(m, 1, 0, 0);
  history.record(m, "NODE 1 DEFINED");
  // The stored state is the title with node 1. The undo and redo calls below move away from it and
  // back, and the flag follows the model each time.
  history.markStored(m);
  EXPECT_FALSE(history.changed(m));
  DefineNode(m, 2, 1, 0);
  history.record(m, "NODE 2 DEFINED");
  EXPECT_TRUE(history.changed(m));
  history.undo(m);
  EXPECT_FALSE(history.changed(m)) << "undone back to what was stored";
  history.undo(m);
  EXPECT_TRUE(history.changed(m)) << "undone past the store";
  history.redo(m);
  EXPECT_FALSE(history.changed(m));
  // The model still equals the stored one here, so the mark has to outweigh the comparison until
  // markStored clears it.
  history.markChanged();
  EXPECT_TRUE(history.changed(m)) << "marked changed until the next store";
  history.markStored(m);
  EXPECT_FALSE(history.changed(m));
  ClearModel(m);
  // The cleared model differs from the stored one, yet an empty model does not count as changed.
  // Undo then brings back the model with node 1, which is the stored state itself.
  history.record(m, "MEMORY CLEARED", UndoHistory::Scope::kWholeStore);
  EXPECT_FALSE(history.changed(m)) << "nothing left to lose";
  history.undo(m);
  EXPECT_FALSE(history.changed(m)) << "the stored model back";
}

// A change made without a step is not lost by an undo: it becomes a step of its own first.
TEST(UndoHistory, AnUnrecordedChangeBecomesAStepOfItsOwn) {
  ModelStore m;
  UndoHistory history;
  DefineNode(m, 1, 0, 0);
  history.record(m, "NODE 1 DEFINED");
  DefineNode(m, 2, 1, 0);
  // Node 2 was never recorded, so undo first files it under this fixed text and then takes back
  // that step only. Node 1 stays, and redo can restore node 2.
  EXPECT_EQ(history.undo(m), "LAST CHANGE");
  EXPECT_FALSE(m.NodeDefined[2]);
  EXPECT_TRUE(m.NodeDefined[1]);
  EXPECT_EQ(history.redo(m), "LAST CHANGE");
  EXPECT_TRUE(m.NodeDefined[2]);
}

}  // namespace
}  // namespace kova::input
