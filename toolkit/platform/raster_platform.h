// What both backends share: the framebuffer and its drawing, the text screen and the console,
// the graphics modes, the key queue with the screenshot key, and the mouse driver's bookkeeping.
// A backend adds only how input arrives, how time passes and how the screen is shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "toolkit/platform/keys.h"
#include "toolkit/platform/platform.h"
#include "toolkit/platform/raster.h"
#include "toolkit/platform/text_screen.h"

namespace kova {

// The machine's local date and time: the clock of both window backends.
DateTime LocalDateTime();

class RasterPlatform : public Platform {
 public:
  RasterPlatform(bool ega, bool mouse);

  int registerbgidriver(int driver) override;
  void initgraph(int& driver, int& mode, const std::string& path) override;
  int graphresult() override;
  std::string grapherrormsg(int code) override;
  void closegraph() override;
  int getgraphmode() override { return mode_; }
  void restorecrtmode() override;
  void setgraphmode(int mode) override;
  bool inGraphicsMode() const override { return graphics_; }

  int getmaxx() const override { return raster_.width() - 1; }
  int getmaxy() const override { return raster_.height() - 1; }
  int getmaxcolor() const override { return 15; }
  void getaspectratio(int& xasp, int& yasp) const override;
  void setcolor(int colour) override { raster_.setColour(colour); }
  int getcolor() const override { return raster_.colour(); }
  void setfillstyle(int pattern, int colour) override { raster_.setFill(pattern, colour); }
  void moveto(int x, int y) override { raster_.moveTo(x, y); }
  void moverel(int dx, int dy) override { raster_.moveRel(dx, dy); }
  int getx() const override { return raster_.x(); }
  int gety() const override { return raster_.y(); }
  void lineto(int x, int y) override;
  void linerel(int dx, int dy) override;
  void line(int x1, int y1, int x2, int y2) override;
  void rectangle(int left, int top, int right, int bottom) override;
  void putpixel(int x, int y, int colour) override;
  int getpixel(int x, int y) const override { return raster_.getPixel(x, y); }
  void bar(int left, int top, int right, int bottom) override;
  void cleardevice() override;
  void settextstyle(int font, int direction, int size) override;
  void settextjustify(int horizontal, int vertical) override;
  void outtext(const std::string& text) override;
  void outtextxy(int x, int y, const std::string& text) override;
  int textwidth(const std::string& text) const override { return raster_.textWidth(text); }
  int textheight(const std::string& text) const override { return raster_.textHeight(text); }
  void setviewport(int left, int top, int right, int bottom, bool clip) override;
  void clearviewport() override;
  ImageBlock getimage(int left, int top, int right, int bottom) const override;
  void putimage(int left, int top, const ImageBlock& block) override;

  void textmode(int mode) override;
  void clrscr() override;
  void gotoxy(int column, int row) override;
  void consoleWrite(const std::string& text) override;
  std::string consoleReadLine() override;

  bool keypressed() override;
  int readkey() override;

  bool mouseReset(int& buttons) override;
  void mouseShow() override;
  void mouseHide() override;
  MouseReleases mouseButtonReleases(int button) override;
  void mouseXRange(int a, int b) override;
  void mouseYRange(int a, int b) override;

  bool saveSnapshot(const std::string& path) const override;
  const std::vector<std::uint8_t>& framebuffer() const override { return raster_.pixels(); }
  std::string textScreenRow(int row) const override { return text_.row(row); }

 protected:
  enum class Poll { kKeys, kLeftButton, kRightButton };

  // Backend hooks.
  virtual bool openDisplay(std::string& error) = 0;  // before the first screen is shown
  virtual void screenChanged() {}                    // after anything visible changed
  virtual void refreshInput() {}                     // collect what has arrived, never blocks
  virtual void waitForInput() = 0;                   // block until more input may be there
  virtual void emptyPoll(Poll source) = 0;           // a poll found nothing waiting
  virtual void inputTaken() {}                       // a poll or read found something
  virtual void pointerVisible(bool /*visible*/) {}
  virtual void screenshotSaved(const std::string& /*path*/) {}  // F12 wrote this file

  void pushKey(const KeyEvent& key) { keys_.push_back(key); }
  bool keysWaiting() const { return !keys_.empty() || pendingScan_ >= 0; }
  // A release of a button at framebuffer pixel (x, y), limited to the driver's ranges.
  void recordRelease(int button, int x, int y);
  bool mouseShown() const { return mouseShown_; }
  // What the screen shows now: the framebuffer in graphics mode, the rendered text screen in
  // text mode; same size either way.
  void composeScreen(std::vector<std::uint8_t>& out) const;
  // The F12 picture: the next free KOVAnnnn.PNG in the folder, announced on stdout.
  void saveNumberedScreenshot();
  void setScreenshotFolder(const std::string& folder) { screenshotFolder_ = folder; }
  void setErrorDetail(const std::string& detail) { errorDetail_ = detail; }
  const Raster& raster() const { return raster_; }

 private:
  void takeScreenshotKeys();
  void consoleNewLine();

  bool ega_;
  bool mousePresent_;
  Raster raster_;
  TextScreen text_;
  bool graphics_ = false;
  bool graphicsOpen_ = false;
  int mode_ = 0;
  int result_ = kGrOk;
  std::string errorDetail_;
  int consoleColumn_ = 0, consoleRow_ = 0;  // graphics-mode console cursor, in 8 x 8 cells
  bool readingLine_ = false;                // the text cursor shows while a line is typed

  std::deque<KeyEvent> keys_;
  int pendingScan_ = -1;
  std::string screenshotFolder_;
  int nextScreenshot_ = 1;

  bool mouseShown_ = false;
  int releaseCount_[2] = {0, 0};
  int releaseX_[2] = {0, 0}, releaseY_[2] = {0, 0};
  int rangeXMin_ = 0, rangeXMax_ = 639, rangeYMin_ = 0, rangeYMax_ = 479;
};

}  // namespace kova
