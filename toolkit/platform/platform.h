// The one door of the graphical programs to the machine: the 16-colour raster screen, the
// 80 x 25 text screen, the keyboard, the mouse, the clock and delays, in BGI-style names.
//
// Three backends implement it: a real SDL2 window, and a headless twin driven by a script of
// keys, typed text and mouse clicks on a virtual clock, writing PNG snapshots; in the WebAssembly
// build a canvas in a browser page takes the window's place. Nothing outside the toolkit's
// backends includes SDL or the browser's interfaces.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kova {

// Graphics drivers and modes (the numbers the programs see from autodetection).
inline constexpr int kDetect = 0;
inline constexpr int kCga = 1;
inline constexpr int kEga = 3;
inline constexpr int kHercMono = 7;
inline constexpr int kVga = 9;
inline constexpr int kEgaHi = 1;  // 640 x 350
inline constexpr int kVgaHi = 2;  // 640 x 480

// graphresult codes.
inline constexpr int kGrOk = 0;
inline constexpr int kGrNoInitGraph = -1;
inline constexpr int kGrNotDetected = -2;
inline constexpr int kGrInvalidDriver = -4;

// Text justification (settextjustify) and text direction (settextstyle).
inline constexpr int kLeftText = 0;
inline constexpr int kCenterText = 1;
inline constexpr int kRightText = 2;
inline constexpr int kBottomText = 0;
inline constexpr int kTopText = 2;
inline constexpr int kHorizDir = 0;
inline constexpr int kVertDir = 1;

// Scan codes that follow a 0 from readkey.
inline constexpr int kKeyF1 = 59;
inline constexpr int kKeyF10 = 68;
inline constexpr int kKeyUp = 72;
inline constexpr int kKeyLeft = 75;
inline constexpr int kKeyRight = 77;
inline constexpr int kKeyDown = 80;
inline constexpr int kKeyF11 = 133;
inline constexpr int kKeyF12 = 134;  // the screenshot key: handled by the platform itself

inline constexpr int kMouseLeft = 0;
inline constexpr int kMouseRight = 1;

struct DateTime {
  int year = 0;  // calendar year, e.g. 2026
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// A saved screen block (getimage / putimage): its size and its colour indices, row by row.
struct ImageBlock {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// Release data of one mouse button since the last query.
struct MouseReleases {
  int count = 0;
  int x = 0;  // framebuffer pixels, position of the last release
  int y = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // --- Graphics start and modes -----------------------------------------------------------
  // Returns >= 0 when the driver is accepted, a negative graphresult code otherwise.
  virtual int registerbgidriver(int driver) = 0;
  // driver kDetect autodetects; on return driver and mode hold what was found. Sets graphresult.
  virtual void initgraph(int& driver, int& mode, const std::string& path) = 0;
  virtual int graphresult() = 0;  // the last result, then resets it to kGrOk
  virtual std::string grapherrormsg(int code) = 0;
  virtual void closegraph() = 0;
  virtual int getgraphmode() = 0;
  virtual void restorecrtmode() = 0;        // to the text screen, graphics kept for setgraphmode
  virtual void setgraphmode(int mode) = 0;  // back to graphics: screen cleared, settings reset
  virtual bool inGraphicsMode() const = 0;

  // --- Drawing (all clipped to the viewport when its clip flag is on) ---------------------
  virtual int getmaxx() const = 0;
  virtual int getmaxy() const = 0;
  virtual int getmaxcolor() const = 0;
  virtual void getaspectratio(int& xasp, int& yasp) const = 0;
  virtual void setcolor(int colour) = 0;
  virtual int getcolor() const = 0;
  virtual void setfillstyle(int pattern, int colour) = 0;  // pattern 1 = solid, the only one used
  // Coordinates below are relative to the current viewport, as in BGI.
  virtual void moveto(int x, int y) = 0;
  virtual void moverel(int dx, int dy) = 0;
  virtual int getx() const = 0;
  virtual int gety() const = 0;
  virtual void lineto(int x, int y) = 0;
  virtual void linerel(int dx, int dy) = 0;
  virtual void line(int x1, int y1, int x2, int y2) = 0;  // both end points drawn
  virtual void rectangle(int left, int top, int right, int bottom) = 0;
  virtual void putpixel(int x, int y, int colour) = 0;
  virtual int getpixel(int x, int y) const = 0;
  virtual void bar(int left, int top, int right, int bottom) = 0;  // filled, fill colour
  virtual void cleardevice() = 0;
  // Text in the 8 x 8 font. outtext draws at the current position and, for horizontal
  // left-justified text, advances it by 8 pixels a character.
  virtual void settextstyle(int font, int direction, int size) = 0;
  virtual void settextjustify(int horizontal, int vertical) = 0;
  virtual void outtext(const std::string& text) = 0;
  virtual void outtextxy(int x, int y, const std::string& text) = 0;
  virtual int textwidth(const std::string& text) const = 0;
  virtual int textheight(const std::string& text) const = 0;
  // Absolute screen coordinates; clip on or off. The current position moves to (0, 0).
  virtual void setviewport(int left, int top, int right, int bottom, bool clip) = 0;
  virtual void clearviewport() = 0;  // fills the viewport with colour 0
  // Blocks are taken and put in viewport coordinates; putimage copies (COPY_PUT).
  virtual ImageBlock getimage(int left, int top, int right, int bottom) const = 0;
  virtual void putimage(int left, int top, const ImageBlock& block) = 0;

  // --- Text screen (80 x 25) and console lines --------------------------------------------
  virtual void textmode(int mode) = 0;  // leaves graphics, clears the text screen
  virtual void clrscr() = 0;
  virtual void gotoxy(int column, int row) = 0;  // 1-based
  // Console output: on the text screen in text mode, on the graphics screen (8 x 8 cells, colour
  // 15) in graphics mode. "\n" starts a new line; the screen scrolls at its bottom.
  virtual void consoleWrite(const std::string& text) = 0;
  // Reads one line typed at the console with echo; Enter ends it, Backspace edits.
  virtual std::string consoleReadLine() = 0;

  // --- Keys and time -----------------------------------------------------------------------
  virtual bool keypressed() = 0;  // a key is waiting (also the BIOS key-waiting status)
  // Waits for a key: printable characters as themselves, Enter 13, Backspace 8, Escape 27;
  // F1-F10 and the arrows as 0 followed by the scan code on the next call.
  virtual int readkey() = 0;
  virtual void delay(int milliseconds) = 0;
  virtual DateTime now() const = 0;
  virtual long freeMemory() const = 0;  // bytes

  // --- Mouse ---------------------------------------------------------------------------------
  // Returns true when a mouse is present; buttons receives the button count.
  virtual bool mouseReset(int& buttons) = 0;
  virtual void mouseShow() = 0;
  virtual void mouseHide() = 0;
  virtual MouseReleases mouseButtonReleases(int button) = 0;  // kMouseLeft or kMouseRight
  virtual void mouseXRange(int a, int b) = 0;
  virtual void mouseYRange(int a, int b) = 0;

  // --- Pictures --------------------------------------------------------------------------
  // Writes what the screen shows now (graphics or text screen) as a PNG; false on failure.
  virtual bool saveSnapshot(const std::string& path) const = 0;
  // The framebuffer of the graphics screen, getmaxx()+1 by getmaxy()+1 colour indices, row by
  // row; for tests and snapshots.
  virtual const std::vector<std::uint8_t>& framebuffer() const = 0;
  // One row of the 80 x 25 text screen (1-based), trailing blanks kept; for tests.
  virtual std::string textScreenRow(int row) const = 0;

  // --- The window ------------------------------------------------------------------------
  // The title that a first click on the window's close button shows, warning that a second
  // one within 5 seconds ends the program (by default "KOVA - close again to quit without
  // saving"). Backends without a window have nothing to warn about.
  virtual void setCloseWarning(const std::string& title) { (void)title; }
  // Whether a first click on the close button warns at all: asked at every first click. When it
  // answers no, that click ends the program (status 0) as a second click would. Without a check
  // (or an empty one) every first click warns.
  virtual void setCloseCheck(std::function<bool()> warnFirst) { (void)warnFirst; }

  // --- Files -----------------------------------------------------------------------------
  // Whether the programs' files must stay in the current folder: the browser page keeps that
  // folder only, and a file written outside it would be lost when the program ends.
  virtual bool filesStayInFolder() const { return false; }
};

// Options of the headless backend.
struct HeadlessOptions {
  std::string script;          // the script text itself (see the README's script format)
  bool ega = false;            // 640 x 350 with EGA's aspect ratio instead of VGA 640 x 480
  bool mouse = true;           // whether mouseReset reports a mouse
  std::string snapshotFolder;  // where snapshots with relative names go ("" = current folder)
  std::string scriptName;      // named in messages ("" = "the script")
  // Where the screen is saved when the script runs out while the program waits ("" = nowhere),
  // so that a batch run always leaves a picture of where it stopped.
  std::string endSnapshot;
  // Tests: throw ScriptExhausted instead of ending the process when the script runs out.
  bool throwOnExhausted = false;
};

// Thrown (only with HeadlessOptions::throwOnExhausted) when the program waits for input that
// the script no longer has.
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A script line that cannot be read; what() names the line.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The headless backend over a script. When the script runs out while the program waits for
// input, it writes a message to stderr and ends the process with kScriptExhaustedStatus.
// Throws ScriptError for a script it cannot read.
std::unique_ptr<Platform> CreateHeadlessPlatform(const HeadlessOptions& options);
inline constexpr int kScriptExhaustedStatus = 3;
// CreatePlatform's exit status when KOVA_SCRIPT names a file that cannot be read or is wrong.
inline constexpr int kScriptErrorStatus = 4;
// CreatePlatform's exit status when KOVA_VIDEO or KOVA_MOUSE holds a value it does not know:
// the graphics cannot start as asked.
inline constexpr int kSettingErrorStatus = 1;

// Options of the SDL2 window backend.
struct SdlOptions {
  bool ega = false;   // 640 x 350 instead of 640 x 480
  bool mouse = true;  // whether mouseReset reports a mouse
};

// The SDL2 window backend.
std::unique_ptr<Platform> CreateSdlPlatform();
std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options);

// The window of this build: the SDL2 window natively, the page's canvas in the WebAssembly
// build (chosen when the toolkit is built, toolkit/CMakeLists.txt).
std::unique_ptr<Platform> CreateWindowPlatform(const SdlOptions& options);

// The backend the environment asks for: headless when KOVA_SCRIPT names a script file
// (KOVA_VIDEO=EGA selects 640 x 350, KOVA_MOUSE=0 removes the mouse), the window otherwise
// (which takes KOVA_VIDEO and KOVA_MOUSE as well). KOVA_VIDEO takes VGA or EGA in any case,
// KOVA_MOUSE 1 or 0; any other value ends the process with kSettingErrorStatus and a message.
std::unique_ptr<Platform> CreatePlatform();

}  // namespace kova
