// The shell of kovaip through the headless backend: frame, header, status box, TITLE,
// CLEAR MEM, EXIT, the menu tree and the 640 x 350 layout.
#include "input/program/shell.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "input/commands/type_and_materials.h"
#include "input/program/menu_tree.h"
#include "tests/input/headless_session.h"
#include "tests/input/sample_models.h"
#include "toolkit/interaction/screen_text.h"

namespace kova::input {
namespace {

using testing::Session;

TEST(Shell, FrameHeaderAndTitle) {
  Session s("");
  EXPECT_TRUE(s.textAt(0, 0, "INPUT PROCESSOR", 15));
  EXPECT_TRUE(s.textAt(180, 0, "VELMORA", 15));
  EXPECT_TRUE(s.textAt(480, 0, HeaderDateTime(s.platform().now()), 15));
  EXPECT_TRUE(s.textAt(0, 20, "TITLE: ", 15));
  // One pixel of each frame side, in colour 15.
  const struct {
    int x, y;
  } frame[] = {{0, 59},   {106, 300}, {50, 479},  {110, 59},  {530, 200},
               {534, 59}, {639, 100}, {600, 186}, {534, 190}, {639, 479}};
  for (const auto& p : frame) EXPECT_EQ(s.pixel(p.x, p.y), 15) << p.x << "," << p.y;
  EXPECT_EQ(s.pixel(111, 60), 0);  // the drawing area starts inside its frame
  // The status box stays empty until the first UpdateStatus.
  EXPECT_EQ(s.count(535, 60, 638, 185, 11), 0);
}

TEST(Shell, StatusBoxTexts) {
  Session s("");
  ModelStore& m = s.model();
  UpdateStatus(s.state());
  EXPECT_TRUE(s.textAt(540, 70, "UNDEFINED", 11));
  EXPECT_TRUE(s.textAt(540, 90, "ELEMENT ", 11));
  EXPECT_TRUE(s.textAt(540, 110, "# NODES   0", 11));
  EXPECT_TRUE(s.textAt(540, 130, "# ELEMS   0", 11));
  EXPECT_TRUE(s.textAt(540, 150, "# MATLS   0", 11));
  EXPECT_TRUE(s.textAt(540, 170, "CUR MATL  1", 11));
  m.ElementType = ElementType::kAxisymmetric;
  m.MaxNode = 250;
  m.ElementCount = 12;
  m.MaterialCount = 10;
  m.CurrentMaterial = 10;
  UpdateStatus(s.state());
  // The old texts are erased before the new ones are drawn.
  EXPECT_TRUE(s.textAt(540, 70, "AXISYMMETR", 11));
  EXPECT_TRUE(s.textAt(540, 110, "# NODES 250", 11));
  EXPECT_TRUE(s.textAt(540, 130, "# ELEMS  12", 11));
  EXPECT_TRUE(s.textAt(540, 150, "# MATLS  10", 11));
  EXPECT_TRUE(s.textAt(540, 170, "CUR MATL 10", 11));
  const char* names[] = {"UNDEFINED", "TRUSS", "BEAM", "PLN STRESS", "PLN STRAIN", "AXISYMMETR"};
  for (int type = 0; type <= 5; ++type) {
    m.ElementType = *ElementTypeOfCode(type);
    EXPECT_EQ(StatusTexts(m)[0], names[type]);
  }
}

TEST(Shell, TitleCommand) {
  const struct {
    std::string script;
    std::string title;
  } cases[] = {{"line MY FRAME\n", "TITLE: MY FRAME"},
               {"line\n", "TITLE: "},
               {"line " + std::string(80, 'x') + "\n", "TITLE: " + std::string(63, 'x')}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Session s(c.script);
    ASSERT_TRUE(s.run(TitleCommand));
    EXPECT_EQ(s.model().Title, c.title);
    EXPECT_EQ(s.model().Title.size(), std::min<std::size_t>(c.title.size(), 70));
    EXPECT_TRUE(s.textAt(0, 20, c.title, 15));
    EXPECT_TRUE(s.shown("ENTER A MODEL TITLE# "));
  }
  // A new title erases the old one.
  Session s("line A LONG FIRST TITLE\nline B\n");
  s.run(TitleCommand);
  s.run(TitleCommand);
  EXPECT_TRUE(s.textAt(0, 20, "TITLE: B                ", 15));
}

TEST(Shell, ClearMemoryAsksAgainOnEmptyAnswers) {
  Session s("line\nline yes\n");
  s.model() = testing::TwoBarTruss();
  ASSERT_TRUE(s.run(ClearMemory));
  EXPECT_EQ(s.model().MaxNode, 0);
  EXPECT_EQ(s.model().ElementType, ElementType::kNone);
  EXPECT_EQ(s.platform().console,
            (std::vector<std::string>{"393216 bytes memory avail\n", "393216 bytes memory avail\n",
                                      std::string(25, ' ') + "\n"}));
  EXPECT_TRUE(s.textAt(0, 0, "INPUT PROCESSOR", 15));  // the frame is drawn again

  for (const char* no : {"line N\n", "line okay\n", "line  y\n"}) {
    Session k(no);
    k.model() = testing::TwoBarTruss();
    ASSERT_TRUE(k.run(ClearMemory));
    EXPECT_EQ(k.model().MaxNode, 3) << no;
  }
}

// The free-memory line is written on the empty text row between the header and the title line,
// every time at the same place, and erased after the answer; header, title and prompt line stay.
TEST(Shell, FreeMemoryLineCoversNothing) {
  for (const bool ega : {false, true}) {
    SCOPED_TRACE(ega ? "640 x 350" : "640 x 480");
    testing::SessionOptions options;
    options.ega = ega;
    Session s("line\nline\nline\nline n\n", options);
    s.model().Title = "TITLE: KEPT";
    DrawTitle(s.state());
    ASSERT_TRUE(s.run(ClearMemory));
    EXPECT_EQ(s.model().Title, "TITLE: KEPT");
    for (const auto& [at, text] : s.platform().placedConsole) {
      if (text.find("bytes memory avail") != std::string::npos) {
        EXPECT_EQ(at, std::make_pair(1, 2));
      }
    }
    EXPECT_EQ(s.platform().console.size(), 5u);  // four lines, then blanks over them
    const Layout& l = s.layout();
    EXPECT_TRUE(s.textAt(0, 0, "INPUT PROCESSOR", 15));
    EXPECT_TRUE(s.textAt(0, l.titleY, "TITLE: KEPT", 15));
    EXPECT_EQ(s.count(0, 8, 639, 14, 15), 0);  // the line itself is gone
    EXPECT_EQ(s.count(0, l.promptY, 400, l.promptY + 7, 12), 0);
  }
}

TEST(Shell, ExitAsksAgainOnEmptyAnswers) {
  Session yes("line\nline Yup\n");
  bool result = false;
  ASSERT_TRUE(yes.run([&](InputState& st) { result = ExitCommand(st); }));
  EXPECT_TRUE(result);
  EXPECT_FALSE(yes.platform().inGraphicsMode());
  EXPECT_EQ(yes.promptLine(),
            (std::vector<std::string>{"OK TO EXIT (Y OR N)# ", "OK TO EXIT (Y OR N)# "}));

  Session no("line no\n");
  ASSERT_TRUE(no.run([&](InputState& st) { result = ExitCommand(st); }));
  EXPECT_FALSE(result);
  EXPECT_TRUE(no.platform().inGraphicsMode());
}

// "MODEL CHANGED SINCE LAST STORE" stands right before the questions of EXIT, CLEAR MEM and
// the recall while the model has changed since it was last stored or recalled; the questions
// and their answers are the same either way.
TEST(Shell, TheChangedWarningStandsBeforeTheQuestionsThatLoseWork) {
  const std::string warning = "MODEL CHANGED SINCE LAST STORE  ";
  const std::string exit = "OK TO EXIT (Y OR N)# ", clear = "OK TO CLEAR MEMORY (Y OR N)# ",
                    name = "ENTER FILE NAME - NO EXT# ";
  const std::string title = "key f4\nline CHANGED\n", again = "key f4\nline AGAIN\n";
  // The title alone: the model file, then four messages about the incomplete analysis file.
  const std::string store = "key f1\nkey f2\nline shell_changed/plate\n" +
                            std::string("key space\nkey space\nkey space\nkey space\nkey space\n");
  const std::string recall = "key f1\nkey f1\nline shell_changed/plate\n";
  const struct {
    const char* name;
    std::string script;
    std::vector<std::string> questions;  // the prompt line's questions, in order
  } cases[] = {
      {"exit, unchanged", "key f7\nline n\n", {exit}},
      {"exit, changed", title + "key f7\nline n\n", {warning + exit}},
      {"exit, asked again while empty",
       title + "key f7\nline\nline n\n",
       {warning + exit, warning + exit}},
      {"clear, unchanged", "key f6\nline n\n", {clear}},
      {"clear, changed", title + "key f6\nline n\n", {warning + clear}},
      {"recall, changed; a store's name question never warns",
       title + "key f1\nkey f1\nline\nkey f2\nline\nkey f10\n",
       {warning + name, name}},
      {"stored", title + store + "key f7\nline n\n", {name, exit}},
      {"changed after the store",
       title + store + again + "key f7\nline n\n",
       {name, warning + exit}},
      {"undone back to the stored model",
       title + store + again + "key Ctrl+Z\nkey f7\nline n\n",
       {name, exit}},
      {"recalled",
       title + store + again + recall + "key f7\nline n\n",
       {name, warning + name, exit}},
      {"cleared: nothing left to lose",
       title + "key f6\nline y\nkey f7\nline n\n",
       {warning + clear, exit}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("shell_changed");
    std::filesystem::create_directories("shell_changed");
    Session s(c.script);
    EXPECT_FALSE(s.run(MainMenu));
    std::vector<std::string> questions;
    for (const std::string& t : s.promptLine()) {
      if (t.find("EXIT") != std::string::npos || t.find("CLEAR MEMORY") != std::string::npos ||
          t.find("FILE NAME") != std::string::npos) {
        questions.push_back(t);
      }
    }
    EXPECT_EQ(questions, c.questions);
  }
}

TEST(Shell, MainMenuEndsWithExitCodeZero) {
  // F5 and F10 do nothing; F7 then yes ends the program.
  Session s("key f5\nkey f10\nkey f7\nline n\nkey f7\nline y\n");
  int code = -1;
  ASSERT_TRUE(s.run([&](InputState& st) { code = MainMenu(st); }));
  EXPECT_EQ(code, 0);
}

TEST(Shell, WholeProgramRunsToExit) {
  HeadlessOptions o;
  o.script = "key f4\nline RUN\nkey f7\nline y\n";
  o.throwOnExhausted = true;
  auto platform = CreateHeadlessPlatform(o);
  EXPECT_EQ(RunInputProgram(*platform), 0);
}

// A platform whose EGA/VGA driver is refused, or whose graphics start fails.
class FailingPlatform : public testing::RecordingPlatform {
 public:
  FailingPlatform(bool refuseDriver, bool failStart)
      : RecordingPlatform(CreateHeadlessPlatform({})), refuse_(refuseDriver), fail_(failStart) {}
  int registerbgidriver(int driver) override {
    if (refuse_ && driver == kEga) {
      result_ = kGrInvalidDriver;
      return kGrInvalidDriver;
    }
    return RecordingPlatform::registerbgidriver(driver);
  }
  void initgraph(int& driver, int& mode, const std::string& path) override {
    if (fail_) {
      result_ = kGrNotDetected;
      return;
    }
    RecordingPlatform::initgraph(driver, mode, path);
  }
  int graphresult() override {
    const int r = result_;
    result_ = kGrOk;
    return r;
  }
  std::string grapherrormsg(int code) override { return "message " + std::to_string(code); }

 private:
  bool refuse_, fail_;
  int result_ = kGrOk;
};

TEST(Shell, FailedStartsEndWithExitCodeOne) {
  FailingPlatform driver(true, false);
  EXPECT_EQ(RunInputProgram(driver), 1);
  EXPECT_EQ(driver.console, std::vector<std::string>{"EGA/VGA: message -4\n"});
  FailingPlatform start(false, true);
  EXPECT_EQ(RunInputProgram(start), 1);
  EXPECT_EQ(start.console.back(), "Graphics error: message -2\n");
  // The title screen came first: its fixed lines at their rows and columns.
  const auto& placed = start.placedConsole;
  ASSERT_GE(placed.size(), 3u);
  EXPECT_EQ(placed[0], (std::pair<std::pair<int, int>, std::string>{{34, 8}, "K O V A I P"}));
  EXPECT_EQ(placed[1], (std::pair<std::pair<int, int>, std::string>{{24, 10}, "Velmora"}));
  EXPECT_EQ(placed[2], (std::pair<std::pair<int, int>, std::string>{{32, 12}, "Input Processor"}));
  EXPECT_FALSE(start.inGraphicsMode());
}

// The menu shown after a path of keys from the main menu, label by label in colour 11.
TEST(Shell, MenuTreeShowsEveryMenu) {
  const struct {
    const char* keys;
    const MenuLabels* labels;
  } cases[] = {
      {"", &kMainMenu},
      {"key f1\n", &kFileMenu},
      {"key f2\n", &kModelDataMenu},
      {"key f2\nkey f1\n", &kElementTypeMenu},
      {"key f2\nkey f3\n", &kNodeMenu},
      {"key f2\nkey f4\n", &kElementMenu},
      {"key f2\nkey f4\nkey f4\n", &kElementModifyMenu},
      {"key f2\nkey f4\nkey f4\nkey f10\n", &kElementMenu},
      {"key f2\nkey f5\n", &kRestraintMenu},
      {"key f2\nkey f6\n", &kLoadsMenu},
      {"key f2\nkey f6\nkey f10\n", &kModelDataMenu},
      {"key f2\nkey f8\n", &kViewOptionsMenu},
      {"key f2\nkey f3\nkey f9\n", &kDisplayOptionsMenu},
      {"key f2\nkey f3\nkey f9\nkey f10\n", &kNodeMenu},
      {"key f2\nkey f10\n", &kMainMenu},
      {"key f3\n", &kAutomeshMenu},
      {"key f3\nkey f1\n", &kPointMenu},
      {"key f3\nkey f2\nkey f10\n", &kAutomeshMenu},
      {"key f3\nkey f3\n", &kArcMenu},
      {"key f8\n", &kViewOptionsMenu},
      {"key f8\nkey f5\nkey f9\n", &kViewOptionsMenu},  // F5 to F9 are not accepted there
      {"key f9\n", &kDisplayOptionsMenu},
      {"key f9\nkey f1\n", &kEntitySwitchMenu},
      {"key f9\nkey f2\n", &kLabelSwitchMenu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Session s(c.keys);
    EXPECT_FALSE(s.run([](InputState& st) { MainMenu(st); }));
    for (int k = 0; k < 10; ++k) {
      const std::string& label = (*c.labels)[static_cast<std::size_t>(k)];
      EXPECT_TRUE(s.textAt(1, 70 + 20 * k, label.empty() ? std::string(13, ' ') : label, 11))
          << "slot " << k + 1 << " \"" << label << "\"";
    }
  }
}

// Keys above a menu's highest key (F10 aside) are ignored: the menu stays up, drawn once,
// while the key at the highest is taken.
TEST(Shell, MenusAcceptNoKeyAboveTheirHighest) {
  const struct {
    const char* path;
    const char* ignored;
    const MenuLabels* labels;
  } cases[] = {
      {"key f1\n", "key f5 f6 f9\n", &kFileMenu},
      {"key f2\nkey f1\n", "key f6 f7 f8 f9\n", &kElementTypeMenu},
      {"key f2\nkey f1\nkey f1\nkey f2\n", "key f3 f9\n", &kMaterialMenu},
      {"key f2\nkey f4\nkey f4\n", "key f3 f9\n", &kElementModifyMenu},
      {"key f8\n", "key f5 f6 f7 f8 f9\n", &kViewOptionsMenu},
      {"key f9\n", "key f5 f6 f7 f8 f9\n", &kDisplayOptionsMenu},
      {"key f9\nkey f1\n", "key f8 f9\n", &kEntitySwitchMenu},
      {"key f9\nkey f2\n", "key f3 f9\n", &kLabelSwitchMenu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Session s(std::string(c.path) + c.ignored);
    EXPECT_FALSE(s.run([](InputState& st) { MainMenu(st); }));
    const std::string& first = (*c.labels)[0];
    int drawn = 0;
    for (const testing::DrawnText& t : s.platform().texts) {
      drawn += t.x == 1 && t.y == 70 && t.colour == 11 && t.text == first;
    }
    EXPECT_EQ(drawn, 1);
  }
}

TEST(Shell, LabelsAreThirteenCharactersOrTheListedExceptions) {
  for (const MenuLabels* menu : std::initializer_list<const MenuLabels*>{
           &kMainMenu,        &kFileMenu,           &kModelDataMenu,    &kElementTypeMenu,
           &kMaterialMenu,    &kNodeMenu,           &kElementMenu,      &kElementModifyMenu,
           &kRestraintMenu,   &kXDirectionMenu,     &kYZDirectionMenu,  &kLoadsMenu,
           &kAutomeshMenu,    &kPointMenu,          &kLineMenu,         &kArcMenu,
           &kViewOptionsMenu, &kDisplayOptionsMenu, &kEntitySwitchMenu, &kLabelSwitchMenu}) {
    for (const std::string& label : *menu) {
      if (label.empty() || label == "F6 QUERY  ") continue;
      EXPECT_EQ(label.size(), 13u) << "\"" << label << "\"";
    }
  }
}

TEST(Shell, LayoutOnAnEgaScreen) {
  Session s("", {.ega = true});
  const Layout& l = s.layout();
  EXPECT_EQ(l.promptY, 29);
  EXPECT_EQ(l.titleY, 15);
  EXPECT_EQ(l.message1Y, 204);
  EXPECT_EQ(l.message2Y, 219);
  EXPECT_EQ(l.drawLeft, 111);
  EXPECT_EQ(l.drawRight, 529);
  EXPECT_EQ(l.drawTop, 43);
  EXPECT_EQ(l.drawBottom, 348);
  EXPECT_TRUE(s.textAt(0, 15, "TITLE: ", 15));
  EXPECT_EQ(s.pixel(110, 42), 15);  // the drawing area frame: trunc(59 x 349 / 479) = 42
  UpdateStatus(s.state());
  EXPECT_TRUE(s.textAt(540, 51, "UNDEFINED", 11));
  EXPECT_TRUE(s.textAt(540, 51 + 15, "ELEMENT ", 11));
  // A message on the prompt line with its key request on the message lines.
  Session m("", {.ega = true});
  EXPECT_FALSE(m.run(SelectCurrentMaterial));
  EXPECT_TRUE(m.textAt(0, 29, "MULTIPLE MATL SETS NOT DEFINED", 12));
  EXPECT_TRUE(m.textAt(10, 204, "PRESS A KEY", 12));
  EXPECT_TRUE(m.textAt(10, 219, "TO CONTINUE", 12));
  // The view of the initial autoscale window fits the wider-than-high drawing area.
  const WorldView& v = m.state().ui.view;
  EXPECT_NEAR((v.viewXMax - v.viewXMin) / (v.viewYMax - v.viewYMin), v.viewAspect, 1e-12);
  EXPECT_NEAR(v.viewAspect, 418.0 / 305.0 * 0.7292, 1e-9);
}

}  // namespace
}  // namespace kova::input
