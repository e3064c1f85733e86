// The backend-independent half of the platform: modes, drawing, text screen, console, keys,
// mouse bookkeeping and pictures.
#include "toolkit/platform/raster_platform.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "toolkit/font/font.h"
#include "toolkit/platform/png_file.h"

namespace kova {

// Keeps a raster and a text screen side by side and lets graphics_ decide which one console
// output, clrscr, gotoxy and saved pictures use. Calls that alter the picture change the raster or
// text first and then call screenChanged; calls that only alter drawing settings do not. Key and
// button queries start with refreshInput, report a fruitless poll through emptyPoll and report
// input handed to the program through inputTaken. Screenshot keys are taken off the front of the
// queue before the program can read them. Start-up errors wait in result_ until graphresult
// fetches them.
DateTime LocalDateTime() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes year 2024,
  // month 1.
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
}
namespace {

constexpr int kScreenWidth = 640;
constexpr int kVgaHeight = 480;
constexpr int kEgaHeight = 350;
constexpr std::size_t kConsoleLineLimit = 255;

}  // namespace

// The raster gets its size here, before any initgraph, because composeScreen uses its dimensions
// for the text screen too. The lowest mouse row follows from it: 349 on an EGA, 479 on a VGA.
RasterPlatform::RasterPlatform(bool ega, bool mouse) : ega_(ega), mousePresent_(mouse) {
  raster_.reset(kScreenWidth, ega ? kEgaHeight : kVgaHeight);
  rangeYMax_ = raster_.height() - 1;
}

// --- Graphics start and modes ---------------------------------------------------------------

int RasterPlatform::registerbgidriver(int driver) {
  if (driver == kCga || driver == kEga || driver == kHercMono) return driver;
  result_ = kGrInvalidDriver;
  return kGrInvalidDriver;
}

// Both driver and mode are rewritten for the caller. Failure is reported twice, as kGrNotDetected
// in driver and as the result that graphresult returns.
void RasterPlatform::initgraph(int& driver, int& mode, const std::string& /*path*/) {
  // The screen is a VGA (or, when asked for, an EGA): autodetection finds it, an explicit EGA
  // request is served in EGA's 640 x 350 mode, anything else is not there.
  int height = 0;
  if (driver == kDetect) {
    driver = ega_ ? kEga : kVga;
    mode = ega_ ? kEgaHi : kVgaHi;
    height = ega_ ? kEgaHeight : kVgaHeight;
  } else if (driver == kVga && !ega_) {
    mode = kVgaHi;
    height = kVgaHeight;
  } else if (driver == kEga) {
    mode = kEgaHi;
    height = kEgaHeight;
  } else {
    result_ = kGrNotDetected;
    // Drops the detail of an earlier failed openDisplay, which grapherrormsg would otherwise
    // append to this error.
    errorDetail_.clear();
    driver = kGrNotDetected;
    return;
  }
  std::string error;
  // The display is opened before mode_, the raster and the graphics flags are touched, so a
  // failure leaves the current screen as it was.
  if (!openDisplay(error)) {
    result_ = kGrNotDetected;
    errorDetail_ = error;
    driver = kGrNotDetected;
    return;
  }
  mode_ = mode;
  raster_.reset(kScreenWidth, height);
  graphics_ = graphicsOpen_ = true;
  consoleColumn_ = consoleRow_ = 0;
  result_ = kGrOk;
  screenChanged();
}

// Reading the result resets it, so a second call in a row returns kGrOk; a caller that needs the
// code again must keep it.
int RasterPlatform::graphresult() {
  const int r = result_;
  result_ = kGrOk;
  return r;
}

std::string RasterPlatform::grapherrormsg(int code) {
  std::string text;
  switch (code) {
    case kGrOk:
      return "No error";
    case kGrNoInitGraph:
      return "Graphics not initialized (use initgraph)";
    case kGrNotDetected:
      text = "Graphics hardware not detected";
      break;
    case -3:
      return "Device driver file not found";
    case kGrInvalidDriver:
      return "Invalid device driver file";
    default:
      return "Graphics error (" + std::to_string(code) + ")";
  }
  // Only the "not detected" case breaks out of the switch to get here; the other codes return
  // their text without the detail.
  if (!errorDetail_.empty()) text += " (" + errorDetail_ + ")";
  return text;
}

void RasterPlatform::closegraph() {
  graphics_ = graphicsOpen_ = false;
  screenChanged();
}

// Unlike closegraph, this leaves graphicsOpen_ set and clears the text screen. The raster's pixels
// survive until setgraphmode or initgraph resets them.
void RasterPlatform::restorecrtmode() {
  graphics_ = false;
  text_.clear();
  screenChanged();
}

void RasterPlatform::setgraphmode(int mode) {
  // EGA's mode is 640 x 350; VGA's 640 x 480 exists only on a VGA.
  const int height = mode == kEgaHi || ega_ ? kEgaHeight : kVgaHeight;
  mode_ = mode;
  raster_.reset(kScreenWidth, height);
  graphics_ = graphicsOpen_ = true;
  consoleColumn_ = consoleRow_ = 0;
  screenChanged();
}

void RasterPlatform::getaspectratio(int& xasp, int& yasp) const {
  // Square pixels on 640 x 480; on 640 x 350 a pixel is 350/480 as wide as it is high.
  yasp = 10000;
  // 10000 * 350 / 480 is 7291.67, rounded to 7292. The raster's height is tested rather than ega_
  // because a VGA can also run the 350-line mode.
  xasp = raster_.height() == kEgaHeight ? 7292 : 10000;
}

// --- Drawing --------------------------------------------------------------------------------

void RasterPlatform::lineto(int x, int y) {
  raster_.lineTo(x, y);
  screenChanged();
}
void RasterPlatform::linerel(int dx, int dy) {
  raster_.lineRel(dx, dy);
  screenChanged();
}
void RasterPlatform::line(int x1, int y1, int x2, int y2) {
  raster_.line(x1, y1, x2, y2);
  screenChanged();
}
void RasterPlatform::rectangle(int left, int top, int right, int bottom) {
  raster_.rectangle(left, top, right, bottom);
  screenChanged();
}
void RasterPlatform::putpixel(int x, int y, int colour) {
  raster_.putPixel(x, y, colour);
  screenChanged();
}
void RasterPlatform::bar(int left, int top, int right, int bottom) {
  raster_.bar(left, top, right, bottom);
  screenChanged();
}
void RasterPlatform::cleardevice() {
  raster_.clearDevice();
  screenChanged();
}
void RasterPlatform::settextstyle(int font, int direction, int size) {
  raster_.setTextStyle(font, direction, size);
}
void RasterPlatform::settextjustify(int horizontal, int vertical) {
  raster_.setTextJustify(horizontal, vertical);
}
void RasterPlatform::outtext(const std::string& text) {
  raster_.outText(text);
  screenChanged();
}
void RasterPlatform::outtextxy(int x, int y, const std::string& text) {
  raster_.outTextXY(x, y, text);
  screenChanged();
}
void RasterPlatform::setviewport(int left, int top, int right, int bottom, bool clip) {
  raster_.setViewport(left, top, right, bottom, clip);
}
void RasterPlatform::clearviewport() {
  raster_.clearViewport();
  screenChanged();
}
ImageBlock RasterPlatform::getimage(int left, int top, int right, int bottom) const {
  return raster_.getImage(left, top, right, bottom);
}
void RasterPlatform::putimage(int left, int top, const ImageBlock& block) {
  raster_.putImage(left, top, block);
  screenChanged();
}

// --- Text screen and console ----------------------------------------------------------------

void RasterPlatform::textmode(int /*mode*/) {
  std::string error;
  openDisplay(error);  // a failure shows later, at initgraph
  graphics_ = false;
  text_.clear();
  screenChanged();
}

void RasterPlatform::clrscr() {
  if (graphics_) {
    raster_.clearDevice();
    consoleColumn_ = consoleRow_ = 0;
  } else {
    text_.clear();
  }
  screenChanged();
}

// Callers count from 1 and the graphics console from 0, hence the final subtraction. Positions
// outside the screen are clamped to the nearest edge cell.
void RasterPlatform::gotoxy(int column, int row) {
  if (graphics_) {
    consoleColumn_ = std::clamp(column, 1, TextScreen::kColumns) - 1;
    consoleRow_ = std::clamp(row, 1, std::max(1, raster_.height() / kGlyphSize)) - 1;
  } else {
    text_.gotoXY(column, row);
  }
}

void RasterPlatform::consoleNewLine() {
  consoleColumn_ = 0;
  // With 350 lines and 8-pixel cells there are 43 full rows, 0 to 42. Moving on from row 42 gives
  // 43, so the raster scrolls and the cursor returns to row 42.
  if (++consoleRow_ < raster_.height() / kGlyphSize) return;
  raster_.scrollUpOneRow();
  consoleRow_ = raster_.height() / kGlyphSize - 1;
}

void RasterPlatform::consoleWrite(const std::string& text) {
  if (!graphics_) {
    text_.write(text);
  } else {
    // Teletype output on the graphics screen: white glyphs on black cells, the whole screen
    // scrolling up when the cursor passes the bottom cell row.
    for (char c : text) {
      if (c == '\n') {
        consoleNewLine();
      } else if (c == '\r') {
        consoleColumn_ = 0;
      } else if (c == '\b') {
        // Only the cursor moves; the glyph stays until another character is drawn over it.
        if (consoleColumn_ > 0) --consoleColumn_;
      } else {
        raster_.drawCell(consoleColumn_, consoleRow_, c, 15);
        if (++consoleColumn_ == TextScreen::kColumns) consoleNewLine();
      }
    }
  }
  screenChanged();
}

// Blocks in readkey until Enter and returns the line without its line end. readingLine_ is passed
// to the text screen's render while typing lasts, and is cleared before the newline is written.
std::string RasterPlatform::consoleReadLine() {
  std::string line;
  readingLine_ = true;
  screenChanged();
  for (;;) {
    const int key = readkey();
    if (key == 0) {
      // readkey delivers an extended key as 0 followed by its scan code; without this second read
      // the scan code would be taken for a typed character.
      readkey();  // an extended key has no place in a typed line
    } else if (key == 13) {
      readingLine_ = false;
      consoleWrite("\n");
      return line;
    } else if (key == 8) {
      if (!line.empty()) {
        line.pop_back();
        // Steps back, overwrites the character with a space and steps back again, since a
        // backspace alone erases nothing.
        consoleWrite("\b \b");
      }
    } else if (key >= 32 && key <= 126 && line.size() < kConsoleLineLimit) {
      line += static_cast<char>(key);
      consoleWrite(std::string(1, static_cast<char>(key)));
    }
  }
}

// --- Keys -------------------------------------------------------------------------------------

void RasterPlatform::takeScreenshotKeys() {
  // Only the front of the queue is examined, so a screenshot key behind an ordinary key waits
  // until that key has been read. This keeps the pictures in step with the typed order.
  while (!keys_.empty() && keys_.front().isScreenshotKey()) {
    keys_.pop_front();
    saveNumberedScreenshot();
  }
}

bool RasterPlatform::keypressed() {
  // The scan code half of an extended key is still owed to the program, so a key counts as waiting
  // even with an empty queue.
  if (pendingScan_ >= 0) return true;
  refreshInput();
  takeScreenshotKeys();
  if (keys_.empty()) {
    emptyPoll(Poll::kKeys);
    // Repeated because keys may have been queued during emptyPoll, and a screenshot key among them
    // must not be reported to the program.
    takeScreenshotKeys();
  }
  if (keys_.empty()) return false;
  inputTaken();
  return true;
}

// Waits until a key is available. A key without an ASCII code takes two calls: the first returns 0
// and stores the scan code, the second returns that code without touching the queue.
int RasterPlatform::readkey() {
  if (pendingScan_ >= 0) {
    const int scan = pendingScan_;
    pendingScan_ = -1;
    return scan;
  }
  for (;;) {
    refreshInput();
    takeScreenshotKeys();
    if (!keys_.empty()) break;
    waitForInput();
  }
  const KeyEvent key = keys_.front();
  keys_.pop_front();
  inputTaken();
  if (key.ascii == 0) {
    pendingScan_ = key.scan;
    return 0;
  }
  return key.ascii;
}

// --- Mouse ------------------------------------------------------------------------------------

bool RasterPlatform::mouseReset(int& buttons) {
  releaseCount_[0] = releaseCount_[1] = 0;
  rangeXMin_ = 0, rangeXMax_ = raster_.width() - 1;
  rangeYMin_ = 0, rangeYMax_ = raster_.height() - 1;
  if (mouseShown_) pointerVisible(false);
  mouseShown_ = false;
  buttons = mousePresent_ ? 2 : 0;
  return mousePresent_;
}

void RasterPlatform::mouseShow() {
  if (!mousePresent_) return;
  mouseShown_ = true;
  pointerVisible(true);
  // A new question for the pointer: the empty polls of the question before do not count
  // towards the program waiting, so that the reads that discard earlier clicks never wait
  // for (and swallow) the click that answers this one.
  inputTaken();
}

void RasterPlatform::mouseHide() {
  if (!mousePresent_) return;
  mouseShown_ = false;
  pointerVisible(false);
}

void RasterPlatform::recordRelease(int button, int x, int y) {
  // The button number indexes the release arrays, so other buttons are turned away before any
  // access.
  if (button != kMouseLeft && button != kMouseRight) return;
  ++releaseCount_[button];
  releaseX_[button] = std::clamp(x, rangeXMin_, rangeXMax_);
  releaseY_[button] = std::clamp(y, rangeYMin_, rangeYMax_);
}

MouseReleases RasterPlatform::mouseButtonReleases(int button) {
  if (!mousePresent_ || (button != kMouseLeft && button != kMouseRight)) return {};
  refreshInput();
  if (releaseCount_[button] == 0) {
    emptyPoll(button == kMouseLeft ? Poll::kLeftButton : Poll::kRightButton);
  }
  // The count is read only after emptyPoll, so a release recorded during that call is returned at
  // once. With several releases the position is that of the latest one.
  MouseReleases r{releaseCount_[button], releaseX_[button], releaseY_[button]};
  releaseCount_[button] = 0;
  if (r.count > 0) inputTaken();
  return r;
}

void RasterPlatform::mouseXRange(int a, int b) {
  // Accepts the limits in either order; recordRelease hands them to std::clamp, which requires the
  // lower bound not to exceed the upper.
  rangeXMin_ = std::min(a, b);
  rangeXMax_ = std::max(a, b);
}

void RasterPlatform::mouseYRange(int a, int b) {
  rangeYMin_ = std::min(a, b);
  rangeYMax_ = std::max(a, b);
}

// --- Pictures ---------------------------------------------------------------------------------

void RasterPlatform::composeScreen(std::vector<std::uint8_t>& out) const {
  if (graphics_) {
    out = raster_.pixels();
    return;
  }
  // The text picture takes the raster's size, so saveSnapshot can pass the raster's width and
  // height in both modes.
  out.resize(raster_.pixels().size());
  text_.render(raster_.width(), raster_.height(), out.data(), readingLine_);
}

bool RasterPlatform::saveSnapshot(const std::string& path) const {
  std::vector<std::uint8_t> picture;
  composeScreen(picture);
  return WriteIndexedPng(path, raster_.width(), raster_.height(), picture);
}

// Takes the first unused number. With the counter at 1 and KOVA0001.PNG and KOVA0002.PNG present,
// it writes KOVA0003.PNG and leaves the counter at 4, so later calls do not test the earlier names
// again.
void RasterPlatform::saveNumberedScreenshot() {
  namespace fs = std::filesystem;
  for (; nextScreenshot_ <= 9999; ++nextScreenshot_) {
    char name[32];
    std::snprintf(name, sizeof name, "KOVA%04d.PNG", nextScreenshot_);
    const fs::path path =
        screenshotFolder_.empty() ? fs::path(name) : screenshotFolder_ / fs::path(name);
    std::error_code ec;
    // With the error_code overload a failed lookup does not throw; it yields false, and the save
    // is then attempted under that name.
    if (fs::exists(path, ec)) continue;
    // Advanced before saving, so a failed save uses up its number as well.
    ++nextScreenshot_;
    if (saveSnapshot(path.string())) {
      std::cout << "Screen saved as " << path.string() << std::endl;
      screenshotSaved(path.string());
    } else {
      std::cout << "Could not save the screen as " << path.string() << std::endl;
    }
    return;
  }
  std::cout << "Could not save the screen: KOVA0001.PNG to KOVA9999.PNG all exist" << std::endl;
}

}  // namespace kova
