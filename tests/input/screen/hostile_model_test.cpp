// NAME.MOD files that the program cannot have written: refused as not a valid model file with
// the model left as it was; and arcs of any angle drawn with a bounded number of chords.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "input/model/model_file.h"
#include "input/screen/drawing.h"
#include "tests/input/headless_session.h"
#include "tests/input/sample_models.h"

namespace kova::input {
namespace {

TEST(HostileModelFile, DamagedValuesAreRefusedAndTheModelKept) {
  struct Case {
    const char* what;
    std::function<void(ModelStore&)> damage;
    DecodeStatus status;
  };
  const double pi = std::numbers::pi;
  const Case cases[] = {
      {"arc angle 1E8", [](ModelStore& m) { m.ArcGeom[1].angle = 1E8; }, DecodeStatus::kBadCounts},
      {"arc angle -1E38", [](ModelStore& m) { m.ArcGeom[1].angle = -1E38; },
       DecodeStatus::kBadCounts},
      {"arc angle just beyond a turn", [&](ModelStore& m) { m.ArcGeom[1].angle = 2 * pi + 1E-6; },
       DecodeStatus::kBadCounts},
      {"line end in the title", [](ModelStore& m) { m.Title = "TITLE: TWO\nLINES"; },
       DecodeStatus::kBadCounts},
      {"tab in the title", [](ModelStore& m) { m.Title = "TITLE:\tX"; }, DecodeStatus::kBadCounts},
      {"element on node 0", [](ModelStore& m) { m.Elements[1].NodeJ = 0; },
       DecodeStatus::kBadCounts},
      {"element on a node above MaxNode", [](ModelStore& m) { m.Elements[1].NodeK = 6; },
       DecodeStatus::kBadCounts},
      {"element of material 3 of 2", [](ModelStore& m) { m.Elements[1].Material = 3; },
       DecodeStatus::kBadCounts},
      {"element of material 0", [](ModelStore& m) { m.Elements[1].Material = 0; },
       DecodeStatus::kBadCounts},
      {"node at Y = 1.6E38", [](ModelStore& m) { m.NodeXY[2].y = 1.6E38; },
       DecodeStatus::kBadCounts},
      {"point at X = -1.1E38", [](ModelStore& m) { m.Points[1].x = -1.1E38; },
       DecodeStatus::kBadCounts},
      // What the program itself stores is recalled.
      {"a full turn", [&](ModelStore& m) { m.ArcGeom[1].angle = -2 * pi; }, DecodeStatus::kOk},
      {"node at 1E38", [](ModelStore& m) { m.NodeXY[2].y = 1E38; }, DecodeStatus::kOk},
      {"title of letters and signs", [](ModelStore& m) { m.Title = "TITLE: A-B (C) ~ 1/2"; },
       DecodeStatus::kOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModelStore source = testing::EveryTable();
    c.damage(source);
    const EncodedModel encoded = EncodeModel(source);
    ASSERT_TRUE(encoded.ok);
    ModelStore m = testing::TwoBarTruss();
    EXPECT_EQ(DecodeModel(encoded.bytes, m), c.status);
    if (c.status == DecodeStatus::kOk) continue;
    EXPECT_EQ(m.MaxNode, 3);
    EXPECT_EQ(m.Title, kTitlePrefix);
    EXPECT_EQ(m.NodeXY[2].y, 3.0);
  }
  // Before any material set is entered, elements get material 1: such a model is recalled.
  ModelStore early;
  testing::AddNode(early, 1, 0, 0);
  testing::AddNode(early, 2, 1, 0);
  early.ElementType = ElementType::kTruss;
  testing::AddElement(early, 1, 2);
  ModelStore m;
  EXPECT_EQ(DecodeModel(EncodeModel(early).bytes, m), DecodeStatus::kOk);
}

TEST(HostileModelFile, StorableCoordinatesKeepTheAutoscaleWindowStorable) {
  EXPECT_TRUE(StorableCoordinate(0));
  EXPECT_TRUE(StorableCoordinate(-1E38));
  EXPECT_FALSE(StorableCoordinate(1.6E38));
  EXPECT_FALSE(StorableCoordinate(std::nan("")));
  EXPECT_FALSE(StorableCoordinate(INFINITY));
  // Nodes at both ends of the range: the window reaches 1.2E38 and is stored with them.
  ModelStore m;
  testing::AddNode(m, 1, -1E38, -1E38);
  testing::AddNode(m, 2, 1E38, 1E38);
  m.WinXMin = m.WinYMin = -1.2E38;
  m.WinXMax = m.WinYMax = 1.2E38;
  EXPECT_TRUE(EncodeModel(m).ok);
}

TEST(HostileModelFile, AnArcOfAnyAngleIsDrawnWithAtMostAFullTurnOfChords) {
  testing::Session s("");
  ModelStore& m = s.model();
  s.state().ui.view.AspectFit(-2, -2, 2, 2);
  m.Points[1] = {1, 0, 0, 1.0};
  m.Points[2] = {0, 0, 0, 1.0};
  m.NextPoint = 3;
  m.Arcs[1] = {1, 0, 0, 2, 1};
  m.NextArc = 2;
  // 1E8 used to walk 2E9 chords, 1E38 to overflow their count: each returns at once now,
  // having drawn its chords.
  for (double angle : {1E8, 1E38, -1E38, 1E300}) {
    m.ArcGeom[1] = {1.0, angle};
    s.state().ui.platform.cleardevice();
    DrawArc(s.state(), 1, 1);
    const Layout& l = s.layout();
    EXPECT_GT(s.count(l.drawLeft, l.drawTop, l.drawRight, l.drawBottom, s.state().ui.colours[1]), 0)
        << angle;
  }
}

}  // namespace
}  // namespace kova::input
