// A kovaip session on the headless backend for the tests: the platform behind a recorder of
// every text drawn, the state after the graphics start, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "input/program/shell.h"
#include "input/screen/input_state.h"
#include "input/screen/model_steps.h"
#include "tests/toolkit/screen_checks.h"
#include "toolkit/platform/platform.h"

namespace kova::input::testing {

struct DrawnText {
  int x, y, colour;
  std::string text;
};

// Forwards every call to the headless platform and records the texts drawn.
class RecordingPlatform : public Platform {
 public:
  explicit RecordingPlatform(std::unique_ptr<Platform> inner) : p_(std::move(inner)) {}
  std::vector<DrawnText> texts;
  std::vector<std::string> console;
  // Each console text with the text-screen cursor it was written at (0, 0 in graphics).
  std::vector<std::pair<std::pair<int, int>, std::string>> placedConsole;

  int registerbgidriver(int d) override { return p_->registerbgidriver(d); }
  void initgraph(int& d, int& m, const std::string& path) override { p_->initgraph(d, m, path); }
  int graphresult() override { return p_->graphresult(); }
  std::string grapherrormsg(int c) override { return p_->grapherrormsg(c); }
  void closegraph() override { p_->closegraph(); }
  int getgraphmode() override { return p_->getgraphmode(); }
  void restorecrtmode() override { p_->restorecrtmode(); }
  void setgraphmode(int m) override { p_->setgraphmode(m); }
  bool inGraphicsMode() const override { return p_->inGraphicsMode(); }
  int getmaxx() const override { return p_->getmaxx(); }
  int getmaxy() const override { return p_->getmaxy(); }
  int getmaxcolor() const override { return p_->getmaxcolor(); }
  void getaspectratio(int& x, int& y) const override { p_->getaspectratio(x, y); }
  void setcolor(int c) override { p_->setcolor(c); }
  int getcolor() const override { return p_->getcolor(); }
  void setfillstyle(int pattern, int c) override { p_->setfillstyle(pattern, c); }
  void moveto(int x, int y) override { p_->moveto(x, y); }
  void moverel(int dx, int dy) override { p_->moverel(dx, dy); }
  int getx() const override { return p_->getx(); }
  int gety() const override { return p_->gety(); }
  void lineto(int x, int y) override { p_->lineto(x, y); }
  void linerel(int dx, int dy) override { p_->linerel(dx, dy); }
  void line(int a, int b, int c, int d) override { p_->line(a, b, c, d); }
  void rectangle(int a, int b, int c, int d) override { p_->rectangle(a, b, c, d); }
  void putpixel(int x, int y, int c) override { p_->putpixel(x, y, c); }
  int getpixel(int x, int y) const override { return p_->getpixel(x, y); }
  void bar(int a, int b, int c, int d) override { p_->bar(a, b, c, d); }
  void cleardevice() override { p_->cleardevice(); }
  void settextstyle(int f, int d, int s) override { p_->settextstyle(f, d, s); }
  void settextjustify(int h, int v) override { p_->settextjustify(h, v); }
  void outtext(const std::string& t) override {
    texts.push_back({p_->getx(), p_->gety(), p_->getcolor(), t});
    p_->outtext(t);
  }
  void outtextxy(int x, int y, const std::string& t) override {
    texts.push_back({x, y, p_->getcolor(), t});
    p_->outtextxy(x, y, t);
  }
  int textwidth(const std::string& t) const override { return p_->textwidth(t); }
  int textheight(const std::string& t) const override { return p_->textheight(t); }
  void setviewport(int a, int b, int c, int d, bool clip) override {
    p_->setviewport(a, b, c, d, clip);
  }
  void clearviewport() override { p_->clearviewport(); }
  ImageBlock getimage(int a, int b, int c, int d) const override {
    return p_->getimage(a, b, c, d);
  }
  void putimage(int x, int y, const ImageBlock& b) override { p_->putimage(x, y, b); }
  void textmode(int m) override { p_->textmode(m); }
  void clrscr() override { p_->clrscr(); }
  void gotoxy(int c, int r) override {
    cursor_ = {c, r};
    p_->gotoxy(c, r);
  }
  void consoleWrite(const std::string& t) override {
    console.push_back(t);
    placedConsole.push_back({cursor_, t});
    cursor_ = {0, 0};
    p_->consoleWrite(t);
  }
  std::string consoleReadLine() override { return p_->consoleReadLine(); }
  bool keypressed() override { return p_->keypressed(); }
  int readkey() override { return p_->readkey(); }
  void delay(int ms) override { p_->delay(ms); }
  DateTime now() const override { return p_->now(); }
  long freeMemory() const override { return p_->freeMemory(); }
  bool mouseReset(int& b) override { return p_->mouseReset(b); }
  void mouseShow() override { p_->mouseShow(); }
  void mouseHide() override { p_->mouseHide(); }
  MouseReleases mouseButtonReleases(int b) override { return p_->mouseButtonReleases(b); }
  void mouseXRange(int a, int b) override { p_->mouseXRange(a, b); }
  void mouseYRange(int a, int b) override { p_->mouseYRange(a, b); }
  bool saveSnapshot(const std::string& path) const override { return p_->saveSnapshot(path); }
  const std::vector<std::uint8_t>& framebuffer() const override { return p_->framebuffer(); }
  std::string textScreenRow(int r) const override { return p_->textScreenRow(r); }
  // As the browser page's backend says, when set.
  bool filesInFolderOnly = false;
  bool filesStayInFolder() const override { return filesInFolderOnly; }

 private:
  std::unique_ptr<Platform> p_;
  std::pair<int, int> cursor_{0, 0};
};

struct SessionOptions {
  bool ega = false;
  bool mouse = true;
};

// The state right after the graphics start and the screen frame, over a script.
class Session {
 public:
  explicit Session(const std::string& script, SessionOptions options = {}) {
    platform_ = std::make_unique<RecordingPlatform>(
        kova::testing::HeadlessForTest(script, options.ega, options.mouse));
    state_ = std::make_unique<InputState>(*platform_);
    keys_ = std::make_unique<EditorKeys>(*state_);
    GraphicsStart(*state_);
    DrawScreenFrame(*state_);
    platform_->texts.clear();
  }

  // The model as it is now counts as stored, with no steps to undo: for a model a test filled in
  // directly.
  void takeAsStored() { state_->history.reset(state_->model); }

  InputState& state() { return *state_; }
  ModelStore& model() { return state_->model; }
  RecordingPlatform& platform() { return *platform_; }
  const Layout& layout() const { return state_->ui.layout; }

  // Runs a command until it returns or the script runs out; true when it returned.
  template <class Command>
  bool run(Command command) {
    try {
      command(*state_);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  // The texts drawn on the prompt line in the prompt colour, in order: prompts and messages
  // (typed characters, drawn one at a time after a prompt, are left out).
  std::vector<std::string> promptLine() const {
    std::vector<std::string> out;
    for (const DrawnText& t : platform_->texts) {
      if (t.y == state_->ui.layout.promptY && t.colour == 12 && t.x == 0) out.push_back(t.text);
    }
    return out;
  }
  bool shown(const std::string& text) const {
    for (const std::string& s : promptLine()) {
      if (s == text) return true;
    }
    return false;
  }

  int pixel(int x, int y) const { return kova::testing::PixelAt(*platform_, x, y); }
  // Whether `text` is on the screen with its top left corner at (x, y): every set pixel of its
  // glyphs in `colour`, every other pixel of the cells in colour 0.
  bool textAt(int x, int y, const std::string& text, int colour) const {
    return kova::testing::TextAt(*platform_, x, y, text, colour);
  }
  // Whether every set pixel of the glyphs is in `colour` (the rest of the cells may hold other
  // drawing).
  bool inkAt(int x, int y, const std::string& text, int colour) const {
    return kova::testing::TextAt(*platform_, x, y, text, colour, kova::testing::Cells::kInk);
  }
  // The number of pixels of `colour` in a rectangle (corners inclusive).
  int count(int left, int top, int right, int bottom, int colour) const {
    return kova::testing::CountColour(*platform_, left, top, right, bottom, colour);
  }

 private:
  std::unique_ptr<RecordingPlatform> platform_;
  std::unique_ptr<InputState> state_;
  std::unique_ptr<EditorKeys> keys_;  // undo and redo at the menus, as in the program
};

}  // namespace kova::input::testing
