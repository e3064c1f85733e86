// End-to-end tests of the shell: name dialog, missing and bad files, plot screen, main menu.
#include "output/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "output/open_results.h"

#include "kovaop_harness.h"

namespace kova::test {
namespace {

namespace fs = std::filesystem;

// Runs the whole shell on scripted input and checks what a user would see and the exit status a
// caller would get. Most tests write small mesh and value files or use stored fixtures, then hand
// a script of typed lines and keys to a session. When the script runs out while the program still
// waits for input, the session is marked exhausted, so that flag tells waiting in a menu from an
// ended run. Messages from before the plot are looked up on the text screen, later ones in the
// pixels. The Program tests start the built binary through the system shell instead.
std::string fixtureName(const std::string& typed) {
  return std::string(KOVA_SOURCE_DIR) + "/tests/output/fixtures/" + typed;
}

// The rows of the text screen that hold `text`, as one string per row.
bool TextScreenHas(const Platform& p, const std::string& text) {
  // Rows count from 1 to 25. The search goes row by row, so a text that wraps onto the next row is
  // not found; expected messages have to fit on one row.
  for (int row = 1; row <= 25; ++row) {
    if (p.textScreenRow(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// Paths are relative to the working directory, and a bare file name has an empty parent, for which
// "." stands in. An existing file is replaced. The unnamed stream closes at the end of its
// statement, so the text is on disk before a session opens the file.
void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path().empty() ? "." : path.parent_path());
  std::ofstream(path) << text;
}

// The name is typed in lower case, while the titles and counts expected here come from the PLATE6
// fixture. The loading messages must still stand on the text screen after the plot screen has been
// drawn.
TEST(NameDialog, LowerCaseNameOpensTheUpperCaseFiles) {
  Session run = RunProgram("line " + fixtureName("plate6") + "\n");
  EXPECT_TRUE(run.exhausted);  // waiting in the main menu
  EXPECT_EQ(run.state->results.nodeCount, 12);
  EXPECT_EQ(run.state->results.elementCount, 6);
  EXPECT_TRUE(TextScreenHas(*run.platform, "KOVAOP: Reading input files"));
  EXPECT_TRUE(TextScreenHas(*run.platform, "KOVAOP: Finding 2-D model boundaries"));
  EXPECT_TRUE(TextScreenHas(*run.platform, "KOVAOP: Scaling geometry data"));
  const Layout& l = run.state->ui.layout;
  // The last argument is the colour number: the title must be in 15 and the menu label in 11. The
  // same words in another colour do not pass.
  EXPECT_TRUE(TextShown(*run.platform, 0, l.titleY, "PLATE6 TWO BY THREE PLANE STRESS QUADS", 15));
  EXPECT_TRUE(TextShown(*run.platform, 1, l.menuLabelY, "F1 DEFORMED  ", 11));
}

// The mesh is a title, a line of counts (2 nodes, 1 element, type 1), two node lines and the
// element joining nodes 1 and 2. Type 1 has to come back as a truss. The values are two
// displacement lines followed by one line for the element.
TEST(NameDialog, ExistingFilesAreFoundCaseBlindAndTheFolderKeepsItsCase) {
  const std::string mesh = "T\n2 1 1\n0 0\n1 0\n1 2\n";
  const std::string values = "0 0 0\n0.5 0 0\n10 5\n";
  // The two files differ in case from each other and from the upper-case TINY.MSH and TINY.NVL, so
  // an exact match on either spelling would miss them. The test needs a file system that tells
  // upper from lower case.
  writeFile("Mixed/tiny.msh", mesh);
  writeFile("Mixed/Tiny.Nvl", values);
  Session found = RunProgram("line Mixed/tiny\n");
  EXPECT_TRUE(found.exhausted);
  EXPECT_EQ(found.state->results.elementType, ElementType::kTruss);
  // The folder is not upper-cased: MIXED/ does not exist.
  Session folder = RunProgram("line MIXED/tiny\nline e\n");
  // The "line e" in the script answers the question that follows the failed search, which turns
  // the missing file into an exit status.
  EXPECT_EQ(folder.status, kExitFileFailure);
  EXPECT_TRUE(TextScreenHas(*folder.platform, " cannot find mesh file MIXED/TINY.MSH"));
}

// The row of the text screen that holds `text`, 0 when none does.
int textScreenRow(const Platform& p, const std::string& text) {
  // The topmost match wins. Since rows start at 1, the 0 for "not found" cannot be mistaken for a
  // row, and two results can be compared to check the order of messages.
  for (int row = 1; row <= 25; ++row) {
    if (p.textScreenRow(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

TEST(NameDialog, LeavingWithoutResultsIsAFailure) {
  // E, an empty answer or any other: the results were not found, whichever way the user left.
  for (const char* answer : {"line e", "line E", "line", "line x", "line exit"}) {
    Session left = RunProgram(std::string("line nosuch\n") + answer + "\n");
    // Not exhausted means that the program ended by itself. Had an answer such as "x" brought the
    // question up again, the script would have run out there instead.
    EXPECT_FALSE(left.exhausted) << answer;
    EXPECT_EQ(left.status, kExitFileFailure) << answer;
    EXPECT_FALSE(left.platform->inGraphicsMode()) << answer;
  }
}

// Here the analysis file exists in lower case and must still be found, although the hint prints
// its name in upper case.
TEST(NameDialog, ResultsAskedForBeforeKovaRanSayWhatToRun) {
  // The analysis file is there, the result files are not: run kova first, with the name as
  // given and the file's own name in upper case.
  writeFile("kovafirst/tutor.ana", "TITLE\n");
  Session run = RunProgram("line kovafirst/tutor\nline e\n");
  EXPECT_EQ(run.status, kExitFileFailure);
  const int hint =
      textScreenRow(*run.platform, " run kova kovafirst/TUTOR first to make the result files");
  const int missing = textScreenRow(*run.platform, " cannot find mesh file kovafirst/TUTOR.MSH");
  ASSERT_GT(hint, 0);
  // The hint has to stand on the row directly above the missing-file message, so both rows are
  // looked up and compared, not just searched for.
  EXPECT_EQ(missing, hint + 1);
  // Without an analysis file there is nothing to run.
  Session none = RunProgram("line kovafirst/other\nline e\n");
  EXPECT_TRUE(TextScreenHas(*none.platform, " cannot find mesh file kovafirst/OTHER.MSH"));
  // Searching for the start of the hint without a model name catches it whatever name it would
  // print.
  EXPECT_FALSE(TextScreenHas(*none.platform, " run kova "));
}

// Naming either file has to open the pair. With ".NVL" typed, the elements still come from the
// mesh file, so the extension must be dropped and not taken as part of the model name.
TEST(NameDialog, ANameWithTheExtensionOfEitherResultFileOpensThem) {
  for (const char* extension : {".msh", ".NVL", ".Msh"}) {
    Session run = RunProgram("line " + fixtureName("plate6") + extension + "\n");
    EXPECT_TRUE(run.exhausted) << extension;  // waiting in the main menu
    EXPECT_EQ(run.state->results.elementCount, 6) << extension;
  }
  // The same holds for a name given as an argument. This script is empty, so the first wait for
  // input ends the session, and the loaded element count shows that the wait came after the files
  // were read.
  Session named = NewSession("");
  named.run([&](OutputState& s) { named.status = RunKovaop(s, fixtureName("plate6.MSH")); });
  EXPECT_TRUE(named.exhausted);
  EXPECT_EQ(named.state->results.elementCount, 6);
}

TEST(NameDialog, EmptyAnswerToReenterEndsAndRReenters) {
  // "nosuch" fails, and the bare "line" is an empty answer to the reenter question. It ends the
  // run instead of asking again.
  Session ends = RunProgram("line nosuch\nline\n");
  EXPECT_FALSE(ends.exhausted);
  EXPECT_EQ(ends.status, kExitFileFailure);
  EXPECT_TRUE(TextScreenHas(*ends.platform, " cannot find mesh file NOSUCH.MSH"));
  EXPECT_TRUE(TextScreenHas(*ends.platform, " Reenter name or Exit (R or E)? "));
  EXPECT_TRUE(TextScreenHas(*ends.platform, " ENTER MODEL FILE NAME (NO EXT) - "));

  // Here "r" leads back to the name question, which takes the third line. The 16 elements prove
  // that the second name was used.
  Session again = RunProgram("line nosuch\nline r\nline " + fixtureName("truss16") + "\n");
  EXPECT_TRUE(again.exhausted);
  EXPECT_EQ(again.state->results.elementCount, 16);
}

TEST(NameDialog, ANameOnTheCommandLineOpensItsResultsWithoutTheQuestion) {
  Session named = NewSession("");
  named.run([&](OutputState& s) { named.status = RunKovaop(s, fixtureName("plate6")); });
  EXPECT_TRUE(named.exhausted);  // waiting in the main menu
  EXPECT_EQ(named.state->results.elementCount, 6);
  // With nothing in the script, a name question would also leave the session exhausted. The
  // element count and the absence of the question on the text screen tell the two apart.
  EXPECT_FALSE(TextScreenHas(*named.platform, "ENTER MODEL FILE NAME"));
  // A name that finds nothing goes on as a typed one: retype or exit.
  Session missing = NewSession("line r\nline " + fixtureName("truss16") + "\n");
  // The script starts with "r", not with a name, because the first question a failed argument
  // leads to is the reenter question. The name question then appears on the text screen through
  // that answer alone.
  missing.run([&](OutputState& s) { missing.status = RunKovaop(s, "nosuch"); });
  EXPECT_TRUE(missing.exhausted);
  EXPECT_TRUE(TextScreenHas(*missing.platform, " cannot find mesh file NOSUCH.MSH"));
  EXPECT_TRUE(TextScreenHas(*missing.platform, " ENTER MODEL FILE NAME (NO EXT) - "));
  EXPECT_EQ(missing.state->results.elementCount, 16);
}

// These runs go through the real binary because the exit status and the split between standard
// output and standard error belong to the process, not to a session.
TEST(Program, HelpVersionAndAnUnknownOptionOpenNoWindow) {
  const std::string binary = std::string(KOVA_BINARY_DIR) + "/output/kovaop";
  auto run = [&](const std::string& arguments) {
    // No display and no script: had the program started, the graphics start would fail.
    const int status = std::system(("env -u DISPLAY -u KOVA_SCRIPT SDL_VIDEODRIVER=x11 " +
                                    binary + " " + arguments + " > options.out 2> options.err")
                                       .c_str());
    // A process ended by a signal has no exit status. The -1 lies outside the 0 to 255 a process
    // can return, so such a run fails every comparison below.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // Each run overwrites options.out and options.err, so a file has to be read before the next call
  // of run.
  auto text = [](const char* name) {
    std::ifstream in(name);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(run("--help"), 0);
  // Searching backwards from position 0 can match at position 0 alone, so this asks whether the
  // text starts with the usage line, without scanning the rest.
  EXPECT_EQ(text("options.out").rfind("usage: kovaop [NAME]\n", 0), 0u);
  EXPECT_NE(text("options.out").find("KOVA_SCRIPT=FILE"), std::string::npos);
  EXPECT_EQ(run("--version"), 0);
  EXPECT_EQ(text("options.out"), "kovaop 1.0\n");
  // An unknown option ends with 64 and writes its usage to standard error, while --help writes to
  // standard output.
  EXPECT_EQ(run("-x"), 64);
  EXPECT_EQ(text("options.err"), "usage: kovaop [NAME]\nTry kovaop --help for more.\n");
}

TEST(Program, ANameOnTheCommandLineInBatch) {
  // The script has no "line" for the name, since the argument supplies it. The first F1 opens the
  // deformed menu and the second picks from it; after the snapshot one F10 goes back, the next
  // asks to exit and "y" confirms. The unnamed stream closes with this statement, before the
  // program reads the file.
  std::ofstream("named.script") << "key F1\nkey F1\nsnapshot named_deformed.png\nkey F10\n"
                                << "key F10\nline y\n";
  // A picture left by an earlier run would satisfy the check for its existence, so it is removed
  // first.
  fs::remove("named_deformed.png");
  const std::string binary = std::string(KOVA_BINARY_DIR) + "/output/kovaop";
  const int status = std::system(("KOVA_SCRIPT=named.script " + binary + " " +
                                  fixtureName("plate6") + " > named.out 2>&1")
                                     .c_str());
  // WEXITSTATUS has a meaning only for a process that exited normally, hence the ASSERT before it.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::exists("named_deformed.png"));
}

// The script ends with the name, so the run must reach its failure status without another answer,
// unlike a missing mesh, which leads to the reenter question. No test may leave an ONLYMESH.NVL in
// the working directory, or this one loses its point.
TEST(NameDialog, MissingNodalValuesFileIsAFailure) {
  writeFile("ONLYMESH.MSH", "T\n2 1 1\n0 0\n1 0\n1 2\n");
  Session run = RunProgram("line onlymesh\n");
  EXPECT_EQ(run.status, kExitFileFailure);
  EXPECT_TRUE(TextScreenHas(*run.platform, " cannot find nodal values file ONLYMESH.NVL"));
  EXPECT_FALSE(run.platform->inGraphicsMode());
}

// Each case has one fault, and the message must name the file and the line where the reader met
// it. The checks look for parts of messages, each short enough for one row of the text screen.
TEST(NameDialog, UnusableFilesStopWithTheFileAndTheLine) {
  struct Case {
    std::string name, mesh, values, message;
  };
  const Case cases[] = {
      {"BADTYPE", "T\n2 1 7\n", "", "BADTYPE.MSH line 2: the element type 7 is outside 1 to 5"},
      {"BIG", "T\n601 1 3\n", "", "BIG.MSH line 2: the node count 601 is beyond the 600 kovaop holds"},
      // The next line names the program that takes such results.
      {"BIG", "T\n601 1 3\n", "", " kovavtk writes results of any size for ParaView"},
      {"BADNODE", "T\n2 1 1\n0 0\n1 0\n1 3\n", "", "BADNODE.MSH line 5: element 1 names node 3"},
      {"SHORT", "T\n2 1 1\n0 0\n1 0\n1 2\n", "0 0 0\n", "SHORT.NVL line 2: the file ends"},
      {"TEXT", "T\n2 1 1\n0 0\n1 0\n1 2\n", "0 0 0\n0 0 0\n1 x\n", "TEXT.NVL line 3: \"x\""},
  };
  // Both files are rewritten for every case, so the repeated name BIG starts from fresh contents.
  for (const Case& c : cases) {
    writeFile(c.name + ".MSH", c.mesh);
    writeFile(c.name + ".NVL", c.values);
    Session run = RunProgram("line " + c.name + "\n");
    EXPECT_EQ(run.status, kExitFileFailure) << c.name;
    EXPECT_TRUE(TextScreenHas(*run.platform, c.message)) << c.name;
    EXPECT_FALSE(run.platform->inGraphicsMode()) << c.name;  // no partial plot
  }
}

TEST(NameDialog, AFolderNamedLikeAResultFileIsNotAFile) {
  // A folder opens like an empty file; it must not be reported as a file that ends early.
  fs::create_directories("FOLDMESH.MSH");
  // The mesh has to be sound here, otherwise the run would stop at it and never reach the folder
  // standing in place of the values.
  writeFile("FOLDVAL.MSH", "T\n2 1 1\n0 0\n1 0\n1 2\n");
  fs::create_directories("FOLDVAL.NVL");
  const struct {
    std::string typed, message;
  } cases[] = {{"foldmesh", " FOLDMESH.MSH is a folder, not a file"},
               {"foldval", " FOLDVAL.NVL is a folder, not a file"}};
  for (const auto& c : cases) {
    Session run = RunProgram("line " + c.typed + "\n");
    EXPECT_EQ(run.status, kExitFileFailure) << c.typed;
    EXPECT_TRUE(TextScreenHas(*run.platform, c.message)) << c.typed;
    // The text of an early end must be absent too, since a second, misleading message would not
    // disturb the check above.
    EXPECT_FALSE(TextScreenHas(*run.platform, "ends before")) << c.typed;
    EXPECT_FALSE(run.platform->inGraphicsMode()) << c.typed;
  }
}

TEST(PlotScreen, OnlyTheFirstOfSeveralElementGroupsIsShownAndSaidSo) {
  // Two truss groups over the same three nodes: the first of two bars, the second of one.
  const std::string nodes = "  0.000E+00  0.000E+00  0.000E+00\n  4.000E+00  0.000E+00  0.000E+00\n"
                            "  4.000E+00  3.000E+00  0.000E+00\n";
  // The second group follows without a title of its own: its counts (3 nodes, 1 element, type 1),
  // the same nodes again and one bar from 1 to 3.
  writeFile("TWOGROUP.MSH", "TWO GROUPS\n     3     2     1\n" + nodes + "     1     2\n     2     3\n" +
                                "     3     1     1\n" + nodes + "     1     3\n");
  // Three displacement lines serve both groups. Then come two lines for the bars of group 1 and
  // one for group 2.
  writeFile("TWOGROUP.NVL", "0 0 0\n1E-3 0 0\n1E-3 -2E-3 0\n5 1\n-4 -1\n3 0.5\n");
  // The counterpart has the first group alone, and shows that the notice depends on a second group
  // being there.
  writeFile("ONEGROUP.MSH", "ONE GROUP\n     3     2     1\n" + nodes + "     1     2\n     2     3\n");
  writeFile("ONEGROUP.NVL", "0 0 0\n1E-3 0 0\n1E-3 -2E-3 0\n5 1\n-4 -1\n");
  Session two = RunProgram("line twogroup\n");
  ASSERT_TRUE(two.exhausted);
  EXPECT_EQ(two.state->results.elementCount, 2);
  EXPECT_EQ(two.state->results.groupCount, 2);
  // Indices start at 1: element 2, first value, taken from the line "-4 -1". The third line, 3 and
  // 0.5, belongs to the group that is not shown.
  EXPECT_DOUBLE_EQ(two.state->results.resultValues[2][1], -4.0);
  EXPECT_TRUE(TextScreenHas(*two.platform,
                            "KOVAOP: the mesh file holds 2 element groups; only the first is shown"));
  const Layout& l = two.state->ui.layout;
  EXPECT_TRUE(TextShown(*two.platform, l.statusX, l.statusY, "ONLY GROUP 1", 12));
  EXPECT_TRUE(TextShown(*two.platform, l.statusX, l.statusY + l.lineStep, "OF 2 SHOWN", 12));

  Session one = RunProgram("line onegroup\n");
  ASSERT_TRUE(one.exhausted);
  EXPECT_EQ(one.state->results.groupCount, 1);
  // The notice is drawn in colour 12, so a count of 0 inside the status frame rules out any trace
  // of it. The limits lie one pixel inside, which keeps the frame itself out of the count.
  EXPECT_EQ(CountColour(*one.platform, l.statusFrameLeft + 1, l.statusFrameTop + 1,
                        l.statusFrameRight - 1, l.statusFrameBottom - 1, 12),
            0);
}

// The expected clock text is a fixed literal, so the test relies on the harness supplying the
// time. The frame lines are sampled at one point each: the vertical ones at y = 300, the
// horizontal ones at x = 600.
TEST(PlotScreen, HeaderFramesAndDate) {
  Session s = OpenFixture("PLATE6", "");
  const Platform& p = *s.platform;
  const Layout& l = s.state->ui.layout;
  EXPECT_TRUE(TextShown(p, 0, 0, "OUTPUT PROCESSOR", 15));
  EXPECT_TRUE(TextShown(p, 180, 0, "VELMORA", 15));
  EXPECT_TRUE(TextShown(p, 480, 0, "3-04-2026   9:05:06", 15));
  for (const int x : {l.menuFrameLeft, l.menuFrameRight, l.drawFrameLeft, l.drawFrameRight,
                      l.lowerFrameLeft, l.lowerFrameRight}) {
    EXPECT_EQ(Pixel(p, x, 300), 15) << x;
  }
  EXPECT_EQ(Pixel(p, 600, l.statusFrameBottom), 15);
  EXPECT_EQ(Pixel(p, 600, l.lowerFrameTop), 15);
}

TEST(MainMenu, ChoicesThatDoNotSuitTheElementTypeAreRefused) {
  struct Case {
    const char* fixture;
    const char* key;
    bool refused;
  };
  // Trusses refuse F2, F6 and F8, beams F4 and F7, plates F7 and F8. Allowed keys are listed as
  // well, so a menu that refused everything would fail.
  const Case cases[] = {
      {"TRUSS16", "F1", false}, {"TRUSS16", "F2", true}, {"TRUSS16", "F6", true},
      {"TRUSS16", "F7", false}, {"TRUSS16", "F8", true}, {"TRUSS16", "F9", false},
      {"BEAM9", "F7", true},    {"BEAM9", "F8", false},  {"BEAM9", "F4", true},
      {"PLATE6", "F2", false},  {"PLATE6", "F5", false}, {"PLATE6", "F6", false},
      {"PLATE6", "F7", true},   {"PLATE6", "F8", true},  {"PLATE6", "F10", false},
  };
  for (const Case& c : cases) {
    Session s = OpenFixture(c.fixture, std::string("key ") + c.key + "\n");
    s.run([](OutputState& state) { MainMenu(state); });
    ASSERT_TRUE(s.exhausted);
    // Comparing with c.refused checks both directions: the message must be there for a refused key
    // and absent for an allowed one. The script ends after the key, so the screen is read before
    // anything can clear the message.
    EXPECT_EQ(TextShown(*s.platform, 0, s.state->ui.layout.promptY,
                        "SELECTION INVALID FOR ELEMENT TYPE", 12),
              c.refused)
        << c.fixture << " " << c.key;
  }
  // After the refusal's key the main menu is shown again.
  Session s = OpenFixture("TRUSS16", "key F2\nkey Space\n");
  // F2 does not suit a truss; the Space that follows is the key the refusal waits for, and the
  // message must be gone after it.
  s.run([](OutputState& state) { MainMenu(state); });
  EXPECT_FALSE(TextShown(*s.platform, 0, s.state->ui.layout.promptY,
                         "SELECTION INVALID FOR ELEMENT TYPE", 12));
  EXPECT_TRUE(TextShown(*s.platform, 1, s.state->ui.layout.menuLabelY, "F1 DEFORMED  ", 11));
}

TEST(MainMenu, ExitAsksUntilAnsweredAndOnlyYesEnds) {
  // The empty line must bring the question up again, so that "no" is read as its answer and leads
  // back to the menu.
  Session no = OpenFixture("PLATE6", "key F10\nline\nline no\n");
  no.run([&](OutputState& state) { no.status = MainMenu(state); });
  EXPECT_TRUE(no.exhausted);  // back in the main menu
  EXPECT_TRUE(TextShown(*no.platform, 1, no.state->ui.layout.menuLabelY, "F1 DEFORMED  ", 11));

  // Stopping right after the empty answer shows the state in between: the question is still on the
  // screen.
  Session empty = OpenFixture("PLATE6", "key F10\nline\n");
  empty.run([&](OutputState& state) { MainMenu(state); });
  EXPECT_TRUE(
      TextShown(*empty.platform, 0, empty.state->ui.layout.promptY, "OK TO EXIT (Y OR N)# ", 12));

  // The exit goes through the whole program, not MainMenu alone, so that the status and the
  // closing of the graphics are covered too.
  Session yes = RunProgram("line " + fixtureName("plate6") + "\nkey F10\nline yes\n");
  EXPECT_FALSE(yes.exhausted);
  EXPECT_EQ(yes.status, 0);
  EXPECT_FALSE(yes.platform->inGraphicsMode());
}

TEST(MainMenu, TheNextChoiceClearsTheLegendOfAChart) {
  // The beam chart leaves its legend; the next choice clears the legend area.
  auto legendPixels = [](Session& s) {
    // The counted area lies right of the drawing and below the top of the lower frame. Its limits
    // keep clear of the frame lines, which have the same colour 15 as the legend.
    const Layout& l = s.state->ui.layout;
    return CountColour(*s.platform, l.drawRight + 6, l.lowerFrameTop + 2, s.platform->getmaxx() - 1,
                       l.drawBottom, 15);
  };
  Session chart = OpenFixture("BEAM9", "key F8\nline a\n");
  chart.run([](OutputState& state) { MainMenu(state); });
  // This proves that a legend was drawn at all. Without it, the 0 expected after the next choice
  // would also hold for a chart that never had one.
  EXPECT_GT(legendPixels(chart), 100);
  Session next = OpenFixture("BEAM9", "key F8\nline a\nkey F9\n");
  next.run([](OutputState& state) { MainMenu(state); });
  EXPECT_EQ(legendPixels(next), 0);
  // The F9 menu must be up, so the cleared area is the work of the next choice and not of a
  // refused key.
  EXPECT_TRUE(TextShown(*next.platform, 1, next.state->ui.layout.menuLabelY, "F1 NODE SW   ", 11));
}

TEST(Program, WithoutADisplayTheGraphicsStartFails) {
  const std::string binary = std::string(KOVA_BINARY_DIR) + "/output/kovaop";
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u KOVA_SCRIPT SDL_VIDEODRIVER=x11 " + binary +
      " > nodisplay.out 2> nodisplay.err < /dev/null";
  // The x11 driver needs a display and both display variables are unset, so the start has to fail
  // on a desktop as well. Input comes from /dev/null, so the program cannot sit waiting for the
  // keyboard.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream err("nodisplay.err");
  const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Graphics error: "), std::string::npos) << text;
}

TEST(Program, BatchFiguresThroughAScript) {
  // The README's batch recipe: KOVA_SCRIPT names a script that types the name and snapshots.
  std::ofstream("batch.script") << "line " << fixtureName("plate6") << "\n"
                                << "key F1\nkey F1\nsnapshot batch_deformed.png\nkey F10\n"
                                << "key F6\nsnapshot batch_mises.png\nkey F10\nkey F10\nline y\n";
  // Old pictures are removed so that the sizes below can come from this run alone.
  fs::remove("batch_deformed.png");
  fs::remove("batch_mises.png");
  const std::string binary = std::string(KOVA_BINARY_DIR) + "/output/kovaop";
  const int status =
      std::system(("KOVA_SCRIPT=batch.script " + binary + " > batch.out 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // file_size throws when the file is missing, so this covers existence as well as a picture with
  // some content.
  EXPECT_GT(fs::file_size("batch_deformed.png"), 100u);
  EXPECT_GT(fs::file_size("batch_mises.png"), 100u);
}

}  // namespace
}  // namespace kova::test
