// FILES through the headless backend: store with its question and messages, the analysis file
// that is never left half written, recall and refused files, case-blind names.
#include "input/commands/file_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "input/editing/export.h"
#include "input/model/model_file.h"
#include "tests/input/headless_session.h"
#include "tests/input/sample_models.h"
#include "tests/support/faulty_files.h"

namespace kova::input {
namespace {

namespace fs = std::filesystem;
using testing::Session;
using Texts = std::vector<std::string>;

// Models are stored and recalled through FILES in a folder of the test's own, and the bytes on
// disk, the messages and the model are compared with what is expected. A store first writes both
// files under temporary names, then removes the old NAME.ANA and renames the two into place; one
// test makes it fail at each of these steps to see what is left. modelBytes is the yardstick: it
// encodes a model as the file should hold it, so one comparison covers a file or a whole model.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  // A file that cannot be opened adds nothing to the stream, so a missing file reads as an empty
  // string.
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before anything else looks at it.
  std::ofstream(p, std::ios::binary) << text;
}

// Takes the model by value, so encoding works on a copy and the caller's model stays as it was.
std::string modelBytes(ModelStore m) {
  const auto bytes = EncodeModel(m).bytes;
  return std::string(bytes.begin(), bytes.end());
}

// A folder of its own for each test, named after it (mixed case, so that folder names are seen
// to keep their case).
class FileMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path("files") / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // What an earlier run left would bring up the overwrite question or upset the file counts, so
    // the folder starts empty.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  std::string typed(const std::string& name) const { return (folder_ / name).string(); }
  std::string named(const std::string& file) const { return (folder_ / file).string(); }
  // Gives back what StoreModel returned. Whether the script ran through is checked here
  // separately, and the keys the store needs must already be in the session's script.
  bool store(Session& s, const std::string& name) {
    bool done = false;
    EXPECT_TRUE(s.run([&](InputState& st) { done = StoreModel(st, typed(name)); }));
    return done;
  }
  fs::path folder_;
};

// A model without nodes, elements or a material set is stored in NAME.MOD alone, and an older
// NAME.ANA, found in its own case, goes: it belongs to another model. The messages say why.
TEST_F(FileMenuTest, AnIncompleteModelIsStoredWithoutAnAnalysisFile) {
  const std::string notWritten =
      "Analysis file, " + named("PLATE.ANA") + ", not written - Incomplete data";
  const struct {
    const char* name;
    void (*build)(ModelStore&);
    Texts after;  // the messages behind "PLATE.MOD Model file written"
  } cases[] = {
      {"empty",
       [](ModelStore&) {},
       {"Analysis file, " + named("PLATE.ANA") + ", not written - The model is empty"}},
      {"a title only",
       [](ModelStore& m) { m.Title = "TITLE: ONLY"; },
       {"Analysis file, " + named("PLATE.ANA") + ", not written - The model is empty"}},
      {"a node and a material set",
       [](ModelStore& m) {
         testing::AddNode(m, 1, 0, 0);
         testing::SetMaterial(m, 1, 1, 1);
       },
       {kNoElementsDefined, notWritten}},
      {"a point of the geometry only",
       [](ModelStore& m) {
         // One point is enough for the model not to count as empty, so the three missing parts are
         // named one by one instead.
         m.Points[1] = {1, 2, 0, 1};
         m.NextPoint = 2;
       },
       {kNoNodesDefined, kNoElementsDefined, kNoMaterialsDefined, notWritten}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The PLATE.MOD of the case before would raise the overwrite question, for which the script
    // has no answer.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Written in lower case while the store works with PLATE.ANA, so it goes only if the search
    // ignores case.
    writeFile(folder_ / "plate.ana", "an older analysis file\n");
    Session s("key space\nkey space\nkey space\nkey space\nkey space\n");
    c.build(s.model());
    const ModelStore before = s.model();
    EXPECT_TRUE(store(s, "plate"));
    Texts shown{named("PLATE.MOD") + " Model file written"};
    shown.insert(shown.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(s.promptLine(), shown);
    EXPECT_EQ(readFile(folder_ / "PLATE.MOD"), modelBytes(before));
    // The one entry is PLATE.MOD, read just above, so the older plate.ana is gone and no temporary
    // is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
    EXPECT_EQ(modelBytes(s.model()), modelBytes(before));  // an incomplete model is not changed
  }
  ModelStore empty;
  EXPECT_EQ(modelBytes(empty).size(), 263u);
}

TEST_F(FileMenuTest, StoreWritesBothFilesAndLeavesTheModelAsItWas) {
  Session s("key space\nkey space\n");
  ModelStore& m = s.model() = testing::TwoBarTruss();
  testing::AddNode(m, 4, 9, 9);  // used by no element
  ModelStore beforeExport = m;
  // ExportAnalysis gets a copy of its own: what it does to node 4 must not reach the model the
  // store is compared with.
  ModelStore exported = m;
  const std::string expectedText = ExportAnalysis(exported).text;
  EXPECT_TRUE(store(s, "Truss2"));
  EXPECT_EQ(s.promptLine(), (Texts{named("TRUSS2.MOD") + " Model file written",
                                   named("TRUSS2.ANA") + " Analysis file written"}));
  EXPECT_EQ(readFile(folder_ / "TRUSS2.ANA"), expectedText);
  // NAME.MOD holds the model, and the editor keeps it: node 4, which no element uses, is
  // written fixed to NAME.ANA but stays defined and free in the editor.
  EXPECT_EQ(readFile(folder_ / "TRUSS2.MOD"), modelBytes(beforeExport));
  EXPECT_EQ(modelBytes(m), modelBytes(beforeExport));
  EXPECT_TRUE(m.NodeDefined[4]);
  EXPECT_EQ(m.RestraintCode[4], 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

TEST_F(FileMenuTest, OverwriteQuestion) {
  writeFile(folder_ / "PLATE.MOD", "old model");
  const std::string question = named("PLATE.MOD") + " FILE EXISTS - OK TO WRITE OVER?(Y OR N)# ";
  // The empty answer brings the question again, the No is taken in mixed case and the key closes
  // the last message.
  Session no("line\nline No\nkey space\n");
  no.model() = testing::TwoBarTruss();
  EXPECT_FALSE(store(no, "plate"));
  EXPECT_EQ(no.promptLine(),
            (Texts{question, question, named("PLATE.MOD") + " FILE NOT OVERWRITTEN"}));
  EXPECT_EQ(readFile(folder_ / "PLATE.MOD"), "old model");
  // The refusal holds for both files: an analysis file of the new model must not stand beside the
  // old model file.
  EXPECT_FALSE(fs::exists(folder_ / "PLATE.ANA"));

  Session yes("line yes\nkey space\nkey space\n");
  yes.model() = testing::TwoBarTruss();
  EXPECT_TRUE(store(yes, "plate"));
  EXPECT_EQ(yes.promptLine().front(), question);
  EXPECT_EQ(readFile(folder_ / "PLATE.MOD"), modelBytes(testing::TwoBarTruss()));
  EXPECT_TRUE(fs::exists(folder_ / "PLATE.ANA"));
}

TEST_F(FileMenuTest, NamesAreUpperCaseAndExistingFilesFoundInAnyCase) {
  // Only the last part of the path and the extension go to upper case; the folder stays as typed.
  EXPECT_EQ(AddExtension("models/beam1", "ana"), "models/BEAM1.ANA");
  EXPECT_EQ(AddExtension("Plate", "mod"), "PLATE.MOD");
  writeFile(folder_ / "frame.mod", "old");
  // The y answers the question that frame.mod raises although FRAME was typed.
  Session s("line y\nkey space\nkey space\n");
  s.model() = testing::TwoBarTruss();
  EXPECT_TRUE(store(s, "FRAME"));
  // The existing file is written over in place; the new analysis file gets the upper-case name.
  EXPECT_EQ(readFile(folder_ / "frame.mod"), modelBytes(testing::TwoBarTruss()));
  EXPECT_FALSE(fs::exists(folder_ / "FRAME.MOD"));
  EXPECT_TRUE(fs::exists(folder_ / "FRAME.ANA"));

  // An empty script is enough, since a recall that works asks nothing and waits for no key.
  Session r("");
  bool recalled = false;
  ASSERT_TRUE(r.run([&](InputState& st) { recalled = RecallModel(st, typed("Frame")); }));
  EXPECT_TRUE(recalled);
  EXPECT_EQ(r.model().ElementCount, 2);
}

TEST_F(FileMenuTest, AFolderThatDoesNotExistIsReported) {
  Session s("key space\nkey space\n");
  s.model() = testing::TwoBarTruss();
  // Nothing can be created in a missing folder, so the store stops at its first step, the
  // temporary for the model file, and no overwrite question comes up.
  EXPECT_FALSE(store(s, "nowhere/plate"));
  EXPECT_EQ(s.promptLine(),
            (Texts{"Error - cannot write .mod & .ana files " + named("nowhere/PLATE.MOD") +
                       " - Check disk drive or file name",
                   named("nowhere/PLATE.MOD") + " and " + named("nowhere/PLATE.ANA") +
                       " left as they were"}));
}

// A failure at each step of the store: the messages say what the files are left as.
TEST_F(FileMenuTest, AFailedStepIsReportedWithWhatItLeaves) {
  using Fault = test::FaultyFiles::Fault;
  const std::string mod = named("PLATE.MOD"), ana = named("PLATE.ANA");
  const std::string kept = mod + " and " + ana + " left as they were";
  const std::string written = mod + " Model file written";
  // The steps: write both temporaries, remove the old NAME.ANA, rename NAME.MOD, NAME.ANA.
  const struct {
    // The number is the step, from 1 to 5, that the fault strikes: {kFail, 4} lets both
    // temporaries be written and the old NAME.ANA be removed, then fails the rename of NAME.MOD.
    test::FaultyFiles::Injection injection;
    Texts messages;
    // No case has both true. The old NAME.ANA goes before the new NAME.MOD comes in, so a stop in
    // between costs the analysis file but does not pair a new model with an old analysis.
    bool newModel, analysisLeft;  // NAME.MOD is the new one; a NAME.ANA is there
  } cases[] = {
      {{Fault::kFail, 1},
       {"Error - cannot write .mod & .ana files " + mod + " - Check disk drive or file name", kept},
       false,
       true},
      {{Fault::kFullDisk, 1},
       {"Error writing model file " + mod + " - Disk may be full", kept},
       false,
       true},
      {{Fault::kFullDisk, 2},
       {written, "Error writing analysis file " + ana + " - Disk may be full"},
       true,
       false},
      {{Fault::kFail, 3}, {"Error closing file " + ana, kept}, false, true},
      {{Fault::kFail, 4},
       {"Error closing file " + mod, mod + " left as it was, " + ana + " removed"},
       false,
       false},
      {{Fault::kFail, 5}, {written, "Error closing file " + ana}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.messages.front());
    writeFile(folder_ / "PLATE.MOD", "old model");
    writeFile(folder_ / "PLATE.ANA", "old analysis");
    Session s("line y\nkey space\nkey space\n");
    s.model() = testing::TwoBarTruss();
    test::FaultyFiles failing({c.injection});
    // Starts as true, so that the false below can come only from StoreModel.
    bool done = true;
    EXPECT_TRUE(s.run([&](InputState& st) { done = StoreModel(st, typed("plate"), failing); }));
    EXPECT_FALSE(done);
    const Texts shown = s.promptLine();
    // The first text is the overwrite question, the same in each case, so the comparison starts
    // behind it.
    EXPECT_EQ(Texts(shown.begin() + 1, shown.end()), c.messages);
    EXPECT_EQ(readFile(folder_ / "PLATE.MOD"),
              c.newModel ? modelBytes(testing::TwoBarTruss()) : "old model");
    EXPECT_EQ(fs::exists(folder_ / "PLATE.ANA"), c.analysisLeft);
    if (c.analysisLeft) {
      EXPECT_EQ(readFile(folder_ / "PLATE.ANA"), "old analysis");
    }
    EXPECT_FALSE(fs::exists(folder_ / "PLATE.MOD.KOVATMP"));
    EXPECT_FALSE(fs::exists(folder_ / "PLATE.ANA.KOVATMP"));
  }
}

TEST_F(FileMenuTest, TemporariesAStoppedStoreLeftAreRemoved) {
  // Even one that leads to a device refusing every write.
  if (fs::exists("/dev/full")) fs::create_symlink("/dev/full", folder_ / "PLATE.ANA.KOVATMP");
  // In lower case, as a temporary has to be found in any case just as the file itself is.
  writeFile(folder_ / "plate.mod.KOVATMP", "half a model");
  Session s("key space\nkey space\n");
  s.model() = testing::TwoBarTruss();
  EXPECT_TRUE(store(s, "plate"));
  EXPECT_EQ(s.promptLine(), (Texts{named("PLATE.MOD") + " Model file written",
                                   named("PLATE.ANA") + " Analysis file written"}));
  // Only PLATE.MOD and PLATE.ANA are left. If the link had been followed and not removed, writing
  // through it would have failed, and the store with it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
  EXPECT_EQ(readFile(folder_ / "PLATE.MOD"), modelBytes(testing::TwoBarTruss()));
}

// In the browser page the files must stay in the page's folder; the programs elsewhere take
// any folder.
TEST_F(FileMenuTest, OnlyTheBrowserPageRefusesANameThatLeavesTheFolder) {
  // Climbs out of the current folder and comes back into it by name, so the path leads to the
  // test's folder although it leaves on the way. That lets the run without the restriction put its
  // files where they are counted.
  const std::string outside =
      "../" + fs::current_path().filename().string() + "/" + folder_.string() + "/up";
  const struct {
    std::string typed;
    // Judged by the way the path takes: an absolute path into the folder leaves, while sub/../..
    // goes up two levels from files/NAME/sub to files and so stays under the current folder.
    bool leaves;
  } cases[] = {
      {outside, true},
      {fs::absolute(folder_ / "absolute").string(), true},
      {folder_.string() + "/sub/../../" + folder_.filename().string() + "/in", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    for (const bool page : {true, false}) {
      fs::remove_all(folder_);
      // The third name passes through sub, which has to exist for the system to follow the path.
      fs::create_directories(folder_ / "sub");
      Session s("key space\nkey space\n");
      s.platform().filesInFolderOnly = page;
      s.model() = testing::TwoBarTruss();
      bool done = false;
      EXPECT_TRUE(s.run([&](InputState& st) { done = StoreModel(st, c.typed); }));
      const auto files = std::count_if(fs::directory_iterator(folder_), fs::directory_iterator(),
                                       [](const auto& entry) { return entry.is_regular_file(); });
      if (page && c.leaves) {
        EXPECT_FALSE(done);
        EXPECT_EQ(s.promptLine(), Texts{"Error - " + AddExtension(c.typed, "mod") +
                                        " is outside the page's folder - Nothing stored"});
        EXPECT_EQ(files, 0);
      } else {
        EXPECT_TRUE(done);
        EXPECT_EQ(files, 2);
      }
    }
  }
}

TEST_F(FileMenuTest, AnAnalysisFileThatCannotBeCreatedLeavesTheModelAsItWas) {
  fs::create_directory(folder_ / "PLATE.ANA.KOVATMP");  // the temporary file cannot be made
  Session s("key space\nkey space\n");
  ModelStore& m = s.model() = testing::TwoBarTruss();
  testing::AddNode(m, 4, 9, 9);  // used by no element
  EXPECT_FALSE(store(s, "plate"));
  EXPECT_EQ(s.promptLine().back(), "Error - cannot write analysis file " + named("PLATE.ANA") +
                                       " - Check disk drive or file name");
  EXPECT_FALSE(fs::exists(folder_ / "PLATE.ANA"));
  // No export took place, so the unused node keeps its state.
  EXPECT_TRUE(m.NodeDefined[4]);
  EXPECT_EQ(m.RestraintCode[4], 0);
}

// A folder in the way of a file is a file that cannot be created, for either file of a store.
TEST_F(FileMenuTest, AFolderInTheWayOfAFileCannotBeWritten) {
  {
    fs::create_directory(folder_ / "PLATE.ANA");
    Session s("key space\nkey space\n");
    s.model() = testing::TwoBarTruss();
    EXPECT_FALSE(store(s, "plate"));
    EXPECT_EQ(s.promptLine().back(), "Error - cannot write analysis file " + named("PLATE.ANA") +
                                         " - Check disk drive or file name");
    // No temporary may stay behind when the folder keeps its file from taking the name.
    EXPECT_FALSE(fs::exists(folder_ / "PLATE.ANA.KOVATMP"));
  }
  {
    fs::create_directory(folder_ / "D.MOD");
    Session s("key space\nkey space\n");
    s.model() = testing::TwoBarTruss();
    // Another name than in the first block, so that what that block left in the folder plays no
    // part here.
    EXPECT_FALSE(store(s, "d"));
    EXPECT_EQ(s.promptLine(),
              (Texts{"Error - cannot write .mod & .ana files " + named("D.MOD") +
                         " - Check disk drive or file name",
                     named("D.MOD") + " and " + named("D.ANA") + " left as they were"}));
    EXPECT_FALSE(fs::exists(folder_ / "D.MOD.KOVATMP"));
    EXPECT_FALSE(fs::exists(folder_ / "D.ANA"));
  }
}

TEST_F(FileMenuTest, AValueTooLargeForTheModelFileStoresNothing) {
  writeFile(folder_ / "PLATE.MOD", "old model");
  writeFile(folder_ / "PLATE.ANA", "old analysis");
  Session s("line y\nkey space\nkey space\n");
  s.model() = testing::TwoBarTruss();
  // An ordinary double, but too large for the 6-byte reals of the model file.
  s.model().NodeXY[2].x = 1.0e39;
  // Neither file: an analysis file without its model file would not match it.
  EXPECT_FALSE(store(s, "plate"));
  const Texts shown = s.promptLine();
  EXPECT_EQ(Texts(shown.begin() + 1, shown.end()),
            (Texts{"Error writing model file " + named("PLATE.MOD") +
                       " - node X too large for the model file",
                   named("PLATE.MOD") + " and " + named("PLATE.ANA") + " left as they were"}));
  EXPECT_EQ(readFile(folder_ / "PLATE.MOD"), "old model");
  EXPECT_EQ(readFile(folder_ / "PLATE.ANA"), "old analysis");
}

TEST_F(FileMenuTest, RecallRestoresModelTitleSwitchesAndView) {
  writeFile(folder_ / "every.mod", modelBytes(testing::EveryTable()));
  Session s("");
  // Puts a longer title and an old status on the screen, so that the recall has something to draw
  // over.
  s.model().Title = "TITLE: SHOWN BEFORE";
  UpdateStatus(s.state());
  DrawTitle(s.state());
  bool recalled = false;
  ASSERT_TRUE(s.run([&](InputState& st) { recalled = RecallModel(st, typed("every")); }));
  ASSERT_TRUE(recalled);
  const ModelStore& m = s.model();
  EXPECT_EQ(modelBytes(m), modelBytes(testing::EveryTable()));
  EXPECT_FALSE(m.EntitySwitch[kShowArcs]);
  EXPECT_TRUE(m.LabelSwitch[kNodeNumbers]);
  // The view window is the autoscale window fitted to the drawing area.
  WorldView expected = s.state().ui.view;
  expected.AspectFit(m.WinXMin, m.WinYMin, m.WinXMax, m.WinYMax);
  EXPECT_EQ(s.state().ui.view.viewXMin, expected.viewXMin);
  EXPECT_EQ(s.state().ui.view.viewYMax, expected.viewYMax);
  // A fixed number as well, since the comparisons above rest on AspectFit itself and would not
  // notice an error in it.
  EXPECT_NEAR(s.state().ui.view.viewXMin, -0.2, 1e-9);
  // 19 characters, as many as the old title had: the blank at the end covers its last letter.
  EXPECT_TRUE(s.textAt(0, 20, "TITLE: EVERY TABLE ", 15));  // the old, longer title is erased
  EXPECT_TRUE(s.textAt(540, 70, "PLN STRESS", 11));
  EXPECT_TRUE(s.textAt(540, 110, "# NODES   5", 11));
}

TEST_F(FileMenuTest, StoreThenRecallThroughTheMenus) {
  Session store("key f2\nline " + typed("round") + "\nkey space\nkey space\n");
  store.model() = testing::EveryTable();
  ASSERT_TRUE(store.run(FileMenu));
  // A second session starts without the stored model, so what it holds afterwards came from the
  // file.
  Session recall("key f1\nline " + typed("round") + "\n");
  ASSERT_TRUE(recall.run(FileMenu));
  // The recalled model is the one stored.
  EXPECT_EQ(modelBytes(recall.model()), modelBytes(testing::EveryTable()));
  EXPECT_EQ(recall.model().Title, "TITLE: EVERY TABLE");
  // -0.15 has no exact binary form, so the shorter real in the file gives back a slightly
  // different double.
  EXPECT_NEAR(recall.model().WinYMin, -0.15, 1e-12);  // 6-byte reals: 11 digits
}

TEST_F(FileMenuTest, RefusedRecallsKeepTheModel) {
  std::string bad = modelBytes(testing::EveryTable());
  // Two bytes of 0xFF are -1 as a signed 16-bit number in either byte order.
  bad[190] = static_cast<char>(0xFF);  // MaxNode -1
  bad[191] = static_cast<char>(0xFF);
  writeFile(folder_ / "BAD.MOD", bad);
  const std::string good = modelBytes(testing::EveryTable());
  // The file starts well and ends 10 bytes early, so a recall that filled the model while reading
  // would leave it half replaced.
  writeFile(folder_ / "SHORT.MOD", good.substr(0, good.size() - 10));
  const struct {
    const char* name;
    std::string message;
  } cases[] = {
      {"none", "cannot find model file " + named("NONE.MOD")},
      {"bad", "Error reading model file " + named("BAD.MOD") + " - Not a valid model file"},
      {"short", "Error reading model file " + named("SHORT.MOD") + " - Try again"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s("key space\n");
    s.model() = testing::TwoBarTruss();
    bool recalled = true;
    ASSERT_TRUE(s.run([&](InputState& st) { recalled = RecallModel(st, typed(c.name)); }));
    EXPECT_FALSE(recalled);
    EXPECT_EQ(s.promptLine(), Texts{c.message});
    EXPECT_EQ(modelBytes(s.model()), modelBytes(testing::TwoBarTruss()));
  }
}

TEST_F(FileMenuTest, FileMenuStoresThenReturnsToTheMainMenu) {
  // The empty name after f1 goes back to the menu, where f2 starts the store; no f10 is needed, as
  // a finished store ends the menu.
  Session s("key f1\nline\nkey f2\nline " + typed("menu") + "\nkey space\nkey space\n");
  s.model() = testing::TwoBarTruss();
  EXPECT_TRUE(s.run(FileMenu));
  EXPECT_TRUE(fs::exists(folder_ / "MENU.MOD"));
  EXPECT_TRUE(fs::exists(folder_ / "MENU.ANA"));
  // The truss was never stored: the recall's name question warns, the store's does not.
  EXPECT_EQ(s.promptLine().front(), "MODEL CHANGED SINCE LAST STORE  ENTER FILE NAME - NO EXT# ");
  EXPECT_EQ(s.promptLine()[1], "ENTER FILE NAME - NO EXT# ");

  Session recall("key f1\nline " + typed("menu") + "\n");
  EXPECT_TRUE(recall.run(FileMenu));
  EXPECT_EQ(recall.model().ElementCount, 2);
  // f10 leaves the menu with nothing stored or recalled, and the command still counts as run.
  Session back("key f10\n");
  EXPECT_TRUE(back.run(FileMenu));
}

}  // namespace
}  // namespace kova::input
