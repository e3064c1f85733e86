// The headless platform: its script, virtual clock, modes, text screen, console, pictures,
// the screenshot key and how a run ends when the script runs out.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/toolkit/screen_fixture.h"
#include "toolkit/platform/headless_script.h"
#include "toolkit/platform/keys.h"

namespace kova {
namespace {

namespace fs = std::filesystem;
using testing::Screen;

// A fresh empty folder for files a test writes.
fs::path scratchFolder(const std::string& name) {
  // The path is relative to the working folder. Anything left by an earlier run is removed first,
  // since an old KOVA0001.PNG, for example, would shift the numbers that the screenshot tests
  // expect.
  const fs::path folder = fs::path("headless_test_files") / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Reads a palette PNG back as colour indices.
bool readIndexedPng(const std::string& path, int& width, int& height,
                    std::vector<std::uint8_t>& pixels) {
  // The simplified libpng interface needs a zeroed structure with its version set before the first
  // call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // A file stored without a palette is refused, even if its colours are right. Returning before
  // the finishing call means the image has to be freed here.
  if (!(image.format & PNG_FORMAT_FLAG_COLORMAP)) {
    png_image_free(&image);
    return false;
  }
  // The output format is set before any size is computed, because the size macros depend on it.
  // With a colour map each pixel is one byte, an index into the RGB entries.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  pixels.resize(PNG_IMAGE_SIZE(image));
  std::vector<std::uint8_t> colormap(PNG_IMAGE_COLORMAP_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, colormap.data()) != 0;
  // Entry 12 is tested as a sample of the palette: light red has red 255 and green 85. This
  // catches a file whose indices are right but whose palette is wrong or in another order.
  return ok && image.colormap_entries == 16 && colormap[3 * 12] == 255 &&
         colormap[3 * 12 + 1] == 85;
}

TEST(Script, RejectsWhatItCannotReadNamingTheLine) {
  const char* bad[] = {
      "key F13\n", "key\n",      "click middle 1 2\n",          "click left 1\n", "wait soon\n",
      "wait -5\n", "snapshot\n", "clock 2026-13-01 10:00:00\n", "clock today\n",  "press F1\n",
      "type\n",
  };
  for (const char* script : bad) {
    try {
      ParseScript(std::string("# a comment\n\n") + script);
      // Reached only when ParseScript did not throw, since the failure it should report is an
      // exception.
      ADD_FAILURE() << "accepted: " << script;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
  }
}

TEST(Script, KeyNamesTextAndClicks) {
  // Commands and key names are read without regard to case, blanks before a command are ignored,
  // and a carriage return at the end of a line is dropped.
  const auto steps = ParseScript(
      "KEY f1 Up enter ESC y\n  type  a b\nline\nline ok\nclick LEFT 3 4 right 5 6\n"
      "wait 250\r\nsnapshot out.png\nclock 1999-12-31 23:59:58\n");
  ASSERT_EQ(steps.size(), 8u);
  ASSERT_EQ(steps[0].keys.size(), 5u);
  EXPECT_EQ(steps[0].keys[0].scan, kKeyF1);
  EXPECT_EQ(steps[0].keys[1].scan, kKeyUp);
  EXPECT_EQ(steps[0].keys[2].ascii, 13);
  EXPECT_EQ(steps[0].keys[3].ascii, 27);
  EXPECT_EQ(steps[0].keys[4].ascii, 'y');
  ASSERT_EQ(steps[1].keys.size(), 4u);  // " a b": everything after the one blank
  EXPECT_EQ(steps[1].keys[0].ascii, ' ');
  // A bare line command is just Enter, one key. The next one types o, k and Enter, three keys.
  EXPECT_EQ(steps[2].keys.size(), 1u);
  EXPECT_EQ(steps[3].keys.size(), 3u);
  // One click command may hold several clicks, each a button with its two coordinates.
  ASSERT_EQ(steps[4].clicks.size(), 2u);
  EXPECT_EQ(steps[4].clicks[1].button, kMouseRight);
  EXPECT_EQ(steps[4].clicks[1].y, 6);
  EXPECT_EQ(steps[5].milliseconds, 250);
  EXPECT_EQ(steps[6].path, "out.png");
  EXPECT_EQ(steps[7].when.year, 1999);
  EXPECT_EQ(steps[7].when.second, 58);
}

TEST(Headless, ReadkeyGivesExtendedKeysAsZeroThenTheScanCode) {
  Screen s("key F1 F10 Left Right Up Down Enter Backspace Space a\n");
  Platform& p = *s.platform;
  // An extended key takes two reads, 0 and then its scan code. A program that reads only once
  // would take the code for a character: 59, the code of F1, is also a semicolon.
  for (int scan : {59, 68, 75, 77, 72, 80}) {
    EXPECT_EQ(p.readkey(), 0);
    EXPECT_TRUE(p.keypressed()) << "the scan code is waiting";
    EXPECT_EQ(p.readkey(), scan);
  }
  EXPECT_TRUE(p.keypressed()) << "the rest of the line is waiting";
  for (int code : {13, 8, 32, int{'a'}}) EXPECT_EQ(p.readkey(), code);
  EXPECT_THROW(p.readkey(), ScriptExhausted);
}

// What both window backends give for a function key with its modifiers: F1 to F10 have a set
// of scan codes for each modifier, Alt before Ctrl before Shift; F11 and F12 one for any.
TEST(Keys, FunctionKeysWithModifiersAsAWindowGivesThem) {
  // Within a set the codes run on from F1, so Shift+F10 is 84 + 9 = 93. With Shift and Ctrl
  // together Ctrl wins, and F3 gives 94 + 2 = 96. With Ctrl and Alt together Alt wins, and F3
  // gives 104 + 2 = 106.
  const struct {
    int number;
    bool shift, ctrl, alt;
    int scan;  // 0: not a function key
  } cases[] = {
      {1, false, false, false, 59},   {10, false, false, false, 68},  {1, true, false, false, 84},
      {10, true, false, false, 93},   {1, false, true, false, 94},    {10, false, true, false, 103},
      {1, false, false, true, 104},   {10, false, false, true, 113},  {3, true, true, false, 96},
      {3, false, true, true, 106},    {11, false, false, false, 133}, {11, true, false, false, 135},
      {12, false, false, false, 134}, {12, false, true, false, 136},  {12, false, false, true, 136},
      {0, false, false, false, 0},    {13, false, false, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("F" + std::to_string(c.number) + (c.shift ? " shift" : "") +
                 (c.ctrl ? " ctrl" : "") + (c.alt ? " alt" : ""));
    const std::optional<KeyEvent> key = FunctionKey(c.number, c.shift, c.ctrl, c.alt);
    ASSERT_EQ(key.has_value(), c.scan != 0);
    if (key) {
      EXPECT_EQ(key->ascii, 0);
      EXPECT_EQ(key->scan, c.scan);
    }
  }
  // The script names the plain keys alike.
  EXPECT_EQ(KeyByName("F12")->scan, 134);
  EXPECT_EQ(KeyByName("f7")->scan, 65);
  EXPECT_FALSE(KeyByName("F13"));
}

// Ctrl and a letter, as the scripts name it and as the windows give it: the letter's control
// code as an ordinary key. Anything else after "Ctrl+" is no key.
TEST(Keys, CtrlAndALetterGiveItsControlCode) {
  // The code is the place of the letter in the alphabet, so Z gives 26 and Y gives 25, in either
  // case of the letter. The prefix needs a plus sign and exactly one letter after it.
  const struct {
    const char* name;
    int ascii;  // 0: no key of that name
  } cases[] = {{"Ctrl+Z", 26}, {"ctrl+y", 25}, {"CTRL+a", 1}, {"Ctrl+1", 0},
               {"Ctrl+", 0},   {"Ctrl+ZZ", 0}, {"Ctrl-Z", 0}, {"Ctrl+F1", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<KeyEvent> key = KeyByName(c.name);
    ASSERT_EQ(key.has_value(), c.ascii != 0);
    if (key) {
      EXPECT_EQ(key->ascii, c.ascii);
      EXPECT_EQ(key->scan, 0);
    }
  }
  Screen s("key Ctrl+Z ctrl+y\n");
  EXPECT_EQ(s.platform->readkey(), 26);
  EXPECT_EQ(s.platform->readkey(), 25);
}

TEST(Headless, ModesSizesAndGraphicsErrors) {
  for (bool ega : {false, true}) {
    Screen s("", ega);
    Platform& p = *s.platform;
    EXPECT_EQ(p.getmaxx(), 639);
    EXPECT_EQ(p.getmaxy(), ega ? 349 : 479);
    EXPECT_EQ(p.getmaxcolor(), 15);
    int xasp = 0, yasp = 0;
    p.getaspectratio(xasp, yasp);
    // The ratio is given as two integers, so an EGA pixel is 7292 / 10000 as wide as it is high.
    EXPECT_EQ(xasp, ega ? 7292 : 10000);
    EXPECT_EQ(yasp, 10000);
    EXPECT_EQ(p.getgraphmode(), ega ? kEgaHi : kVgaHi);
    EXPECT_EQ(p.graphresult(), kGrOk);
    p.restorecrtmode();
    // The graphics mode can still be asked for while the text screen is up, which is how a program
    // finds its way back after restorecrtmode.
    p.setgraphmode(p.getgraphmode());
    EXPECT_EQ(p.getmaxy(), ega ? 349 : 479) << "the same mode comes back";
  }
  Screen s("");
  Platform& p = *s.platform;
  for (int driver : {kCga, kEga, kHercMono}) EXPECT_GE(p.registerbgidriver(driver), 0);
  EXPECT_LT(p.registerbgidriver(42), 0);
  EXPECT_EQ(p.graphresult(), kGrInvalidDriver);
  // Reading the result clears it, so a caller that needs the error twice has to keep the value.
  EXPECT_EQ(p.graphresult(), kGrOk) << "graphresult resets";
  // Asking for a particular driver that is not there fails, while kDetect succeeds and writes the
  // driver and mode found back into both variables.
  int driver = kCga, mode = 0;
  p.initgraph(driver, mode, "");
  EXPECT_EQ(p.graphresult(), kGrNotDetected);
  EXPECT_EQ(p.grapherrormsg(kGrNotDetected), "Graphics hardware not detected");
  driver = kDetect;
  p.initgraph(driver, mode, "");
  EXPECT_EQ(driver, kVga);
  EXPECT_EQ(mode, kVgaHi);
}

TEST(Headless, TextScreenConsoleAndGraphicsModeSwitches) {
  Screen s("line Hello\n");
  Platform& p = *s.platform;
  // The line and colour 4 are there to be lost: the return to graphics below must give a blank
  // screen and colour 15.
  p.setcolor(4);
  p.line(0, 0, 100, 100);
  p.restorecrtmode();
  EXPECT_FALSE(p.inGraphicsMode());
  p.gotoxy(34, 8);
  p.consoleWrite("K O V A I P");
  // Columns count from 1 in gotoxy but from 0 in the string, so column 34 is at index 33.
  EXPECT_EQ(p.textScreenRow(8).substr(33, 11), "K O V A I P");
  // Row 25 is the last, so the line break scrolls the screen and moves the first word up to row
  // 24.
  p.gotoxy(1, 25);
  p.consoleWrite("last\nscrolled");
  EXPECT_EQ(p.textScreenRow(24).substr(0, 4), "last");
  EXPECT_EQ(p.textScreenRow(25).substr(0, 8), "scrolled");
  p.consoleWrite(" NAME - ");
  EXPECT_EQ(p.consoleReadLine(), "Hello");
  // The typed name is echoed after the prompt, and its Enter scrolls once more, so the whole line
  // of 8 + 8 + 5 = 21 characters is now in row 24.
  EXPECT_EQ(p.textScreenRow(24).substr(0, 21), "scrolled NAME - Hello");
  p.clrscr();
  EXPECT_EQ(p.textScreenRow(8), std::string(80, ' '));
  p.setgraphmode(p.getgraphmode());
  EXPECT_TRUE(p.inGraphicsMode());
  EXPECT_TRUE(s.blank()) << "back in graphics the screen starts cleared";
  EXPECT_EQ(p.getcolor(), 15);
  // Console lines in graphics mode are drawn on the graphics screen.
  p.gotoxy(1, 2);
  p.consoleWrite("12345 bytes memory avail");
  EXPECT_TRUE(s.showsText(0, 8, "12345 bytes memory avail", 15));
}

// Backspace takes the x away, F1 adds nothing, and c follows ab. The blank in the fourth column
// shows that the echo on the screen was corrected as well.
TEST(Headless, ConsoleLineEditing) {
  Screen s("type abx\nkey Backspace F1 c Enter\n");
  s.platform->textmode(3);
  EXPECT_EQ(s.platform->consoleReadLine(), "abc");
  EXPECT_EQ(s.platform->textScreenRow(1).substr(0, 4), "abc ");
}

TEST(Headless, ClockIsVirtualAndFixed) {
  Screen s("key a\nclock 2031-11-09 08:07:06\nkey b\n");
  Platform& p = *s.platform;
  // That is 50 minutes of delay in milliseconds, and the date and time read just after are still
  // the starting ones. Only a clock line in the script changes them.
  p.delay(3000000);  // costs nothing
  const DateTime t = p.now();
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 4);
  EXPECT_EQ(t.hour, 9);
  EXPECT_EQ(t.minute, 5);
  EXPECT_EQ(t.second, 6);
  EXPECT_EQ(p.readkey(), 'a');
  // Asking for the key after the clock line is what makes the script pass that line, so the new
  // date is checked only after this read.
  EXPECT_EQ(p.readkey(), 'b');
  EXPECT_EQ(p.now().year, 2031);
  EXPECT_EQ(p.now().second, 6);
}

// Time for a pause passes through delay: 500 ms at 50 ms a frame is 10 frames, and the first frame
// makes 11. The second pause would take 2000 such frames, yet a blocking read gets its key at
// once.
TEST(Headless, WaitLetsAnAnimationRunOnButNotAWaitForAKey) {
  Screen s("wait 500\nkey x\nwait 100000\nkey y\n");
  Platform& p = *s.platform;
  int frames = 0;
  while (!p.keypressed()) {
    ++frames;
    p.delay(50);
  }
  // The pause starts when the program is first seen waiting, after its first frame.
  EXPECT_EQ(frames, 1 + 500 / 50);
  EXPECT_EQ(p.readkey(), 'x');
  EXPECT_EQ(p.readkey(), 'y') << "a program blocked in readkey skips the pause";
}

TEST(Headless, PollingWithoutDelayStillReachesTheNextLine) {
  Screen s("wait 1000\nkey x\nclick left 5 5\n");
  Platform& p = *s.platform;
  // The loop body is empty and nothing calls delay, so polling by itself must bring the script
  // past the pause. Otherwise the loop would never end.
  while (!p.keypressed()) {
  }
  EXPECT_EQ(p.readkey(), 'x');
  int buttons = 0;
  ASSERT_TRUE(p.mouseReset(buttons));
  EXPECT_EQ(buttons, 2);
  MouseReleases r;
  // The result is stored inside the condition, so r still holds the release that ended the loop.
  // The click comes after the key in the script and is reached by polling as well.
  while ((r = p.mouseButtonReleases(kMouseLeft)).count == 0) {
  }
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(r.x, 5);
}

TEST(Headless, NoMouseMeansNoReleases) {
  Screen s("click left 5 5\n", false, false);
  // Starts at 7 so that the check for 0 shows that the call really writes the count when there is
  // no mouse.
  int buttons = 7;
  EXPECT_FALSE(s.platform->mouseReset(buttons));
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(s.platform->mouseButtonReleases(kMouseLeft).count, 0);
}

TEST(Headless, SnapshotsAreExactPalettePngs) {
  const fs::path folder = scratchFolder("snapshots");
  HeadlessOptions options;
  // Script lines run when the program next waits for input. The first picture is therefore taken
  // on the way to key a, and the second on the way to key b, after the switch to the text screen.
  options.script = "snapshot first.png\nkey a\nsnapshot text.png\nkey b\n";
  options.snapshotFolder = folder.string();
  options.throwOnExhausted = true;
  auto platform = CreateHeadlessPlatform(options);
  Platform& p = *platform;
  int driver = kDetect, mode = 0;
  p.initgraph(driver, mode, "");
  // Sixteen bars of 40 pixels fill the 640 columns, so every colour index occurs in the picture.
  // Colour 12, for instance, covers columns 480 to 519.
  for (int c = 0; c < 16; ++c) {
    p.setfillstyle(1, c);
    p.bar(c * 40, 0, c * 40 + 39, 479);
  }
  p.setcolor(0);
  p.outtextxy(3, 3, "KOVA");
  // Taken before the read that triggers the snapshot, as the exact pixels the file has to contain.
  const auto shown = p.framebuffer();
  EXPECT_EQ(p.readkey(), 'a');
  p.restorecrtmode();
  p.consoleWrite("TEXT SCREEN");
  EXPECT_EQ(p.readkey(), 'b');
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels;
  ASSERT_TRUE(readIndexedPng((folder / "first.png").string(), w, h, pixels));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(pixels, shown);
  ASSERT_TRUE(readIndexedPng((folder / "text.png").string(), w, h, pixels));
  int grey = 0;
  for (auto px : pixels) grey += px == 7;
  EXPECT_GT(grey, 50) << "the text screen is drawn light grey";
  // A folder that does not exist is reported by the return value. It is neither created nor a
  // reason to throw.
  EXPECT_FALSE(p.saveSnapshot((folder / "missing" / "x.png").string()));
}

TEST(Headless, F12SavesNumberedScreenshotsAndIsNotPassedOn) {
  const fs::path folder = scratchFolder("f12");
  // Occupies number 2 in advance. The first F12 takes 1, and the second has to step over 2 and
  // take 3.
  std::ofstream(folder / "KOVA0002.PNG") << "taken";
  HeadlessOptions options;
  options.script = "key F12 a\nkey F12\nkey b\n";
  options.snapshotFolder = folder.string();
  options.throwOnExhausted = true;
  auto platform = CreateHeadlessPlatform(options);
  int driver = kDetect, mode = 0;
  platform->initgraph(driver, mode, "");
  ::testing::internal::CaptureStdout();
  // F12 stands before both keys, yet the first read already gives a, so a program never has to
  // know about the screenshot key.
  EXPECT_EQ(platform->readkey(), 'a');
  EXPECT_EQ(platform->readkey(), 'b');
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(fs::exists(folder / "KOVA0001.PNG"));
  EXPECT_TRUE(fs::exists(folder / "KOVA0003.PNG")) << "an existing picture is not overwritten";
  EXPECT_NE(out.find("Screen saved as "), std::string::npos) << out;
  EXPECT_NE(out.find("KOVA0003.PNG"), std::string::npos) << out;
}

TEST(Headless, F12IsNotSeenByKeypressedEither) {
  const fs::path folder = scratchFolder("f12poll");
  HeadlessOptions options;
  options.script = "key F12\n";
  options.snapshotFolder = folder.string();
  options.throwOnExhausted = true;
  auto platform = CreateHeadlessPlatform(options);
  ::testing::internal::CaptureStdout();
  // The only key in the script is F12, so the answer must be false although a key is queued.
  EXPECT_FALSE(platform->keypressed());
  // Nothing else can make keypressed true, so the loop ends only by the exception for a script
  // that has run out.
  EXPECT_THROW(
      {
        while (!platform->keypressed()) {
        }
      },
      ScriptExhausted);
  ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(fs::exists(folder / "KOVA0001.PNG"));
}

// The threadsafe style starts the test program again and runs this body from its top in the child.
// The folder is thus emptied a second time, but before the child saves its picture, so the check
// at the end still finds the file.
TEST(HeadlessDeathTest, RunningOutEndsTheProcessWithItsOwnStatusAndAPicture) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const fs::path picture = fs::absolute(scratchFolder("end") / "demo-end.png");
  // Without throwOnExhausted a script that runs out ends the whole process, which is why this runs
  // in a child. The first readkey takes the key a and the second finds nothing left.
  EXPECT_EXIT(
      {
        HeadlessOptions options;
        options.script = "key a\n";
        options.scriptName = "demo.kvs";
        options.endSnapshot = picture.string();
        auto platform = CreateHeadlessPlatform(options);
        platform->readkey();
        platform->readkey();
      },
      ::testing::ExitedWithCode(kScriptExhaustedStatus),
      "KOVA: demo.kvs has run out while the program waits for input.*the screen is saved as "
      ".*demo-end.png");
  EXPECT_TRUE(fs::exists(picture));
}

TEST(HeadlessDeathTest, BlinkingForEverWithNoScriptLeftEnds) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // This loop never asks for a key by readkey, so the exhausted script has to be noticed while
  // polling. If it were not, a headless run of a blinking cursor would hang.
  EXPECT_EXIT(
      {
        auto platform = CreateHeadlessPlatform(HeadlessOptions{});
        while (!platform->keypressed()) platform->delay(150);
      },
      ::testing::ExitedWithCode(kScriptExhaustedStatus), "has run out");
}

TEST(CreatePlatformDeathTest, EnvironmentChoosesTheHeadlessBackend) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const fs::path folder = scratchFolder("environment");
  const fs::path script = fs::absolute(folder / "run.kvs");
  std::ofstream(script) << "key F3\n";
  // Runs only in the child of the death test, so the variables it sets do not reach the other
  // tests in this process.
  auto chooseHeadless = [&] {
    setenv("KOVA_SCRIPT", script.c_str(), 1);
    setenv("KOVA_VIDEO", "ega", 1);
    setenv("KOVA_MOUSE", "0", 1);
    auto platform = CreatePlatform();
    int driver = kDetect, mode = 0, buttons = 0;
    platform->initgraph(driver, mode, "");
    // The checks run from left to right and stop at the first failure. The two reads must stay in
    // this order, because F3 arrives as 0 and then its scan code, 59 + 2 = 61.
    const bool ok = platform->getmaxy() == 349 && !platform->mouseReset(buttons) &&
                    platform->readkey() == 0 && platform->readkey() == 61;
    // The child can report only through its exit status, so 17 stands for all checks passed and 18
    // for any that failed.
    std::exit(ok ? 17 : 18);
  };
  EXPECT_EXIT(chooseHeadless(), ::testing::ExitedWithCode(17), "");
  // The folder exists but the file does not. CreatePlatform must end the process itself, since a
  // statement that simply returns makes the death test fail.
  EXPECT_EXIT(
      {
        setenv("KOVA_SCRIPT", (folder / "none.kvs").c_str(), 1);
        CreatePlatform();
      },
      ::testing::ExitedWithCode(kScriptErrorStatus), "cannot read the script");
  // The unnamed stream is closed at the end of this statement, so the new text is in the file
  // before the child opens it.
  std::ofstream(script) << "push F3\n";
  EXPECT_EXIT(
      {
        setenv("KOVA_SCRIPT", script.c_str(), 1);
        CreatePlatform();
      },
      ::testing::ExitedWithCode(kScriptErrorStatus), "line 1: unknown command \"push\"");
}

}  // namespace
}  // namespace kova
