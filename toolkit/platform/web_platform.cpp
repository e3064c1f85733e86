// The browser backend: the framebuffer (or the text screen) drawn into the page's <canvas>, which
// the page scales by a whole factor with sharp pixels; keys read by their physical codes for
// function keys, arrows and editing keys and as text for characters, exactly as the SDL window
// reads them; the mouse mapped back to framebuffer pixels. Waiting never spins: the program is
// suspended (Asyncify) on a promise that the next key or click resolves, so a program waiting
// for a key costs no CPU, and the browser shows the picture and delivers events meanwhile.
//
// The page that runs the program provides, on the module object:
//   canvas       the <canvas> element (its id is "screen")
//   kovaFit()    called when the screen size changes, to rescale the canvas
//   kovaSync()   returns a promise that stores the files in the browser's storage
//   kovaSaved(p) called after F12 has saved the screen as the file p, to download it
//   kovaState    an object whose `waiting`, `pushed` and `unstored` fields tell the page (and its tests)
//                that the program waits for input having taken every key given so far
#include <emscripten.h>
#include <emscripten/heap.h>
#include <emscripten/html5.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/platform/palette.h"
#include "toolkit/platform/raster_platform.h"

// --- The page side --------------------------------------------------------------------------

// The JavaScript bodies keep their own layout.
// clang-format off

// Puts width x height RGBA pixels on the canvas; resizes its pixel buffer when that changed.
EM_JS(void, kova_web_show, (const unsigned char* rgba, int width, int height), {
  var canvas = Module['canvas'];
  if (!canvas) return;
  var state = Module['kovaState'];
  if (state) {
    if (!state.frames) state.firstFrameAt = performance.now();
    state.frames = (state.frames || 0) + 1;
  }
  if (canvas.width != width || canvas.height != height) {
    canvas.width = width;
    canvas.height = height;
    if (Module['kovaFit']) Module['kovaFit']();
  }
  var context = canvas.getContext('2d');
  var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  context.putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
});

// Suspends the program until an event arrives (wake) or, with a timeout >= 0, until it ends.
// Before the wait the files are stored, so that what the program wrote survives a reload. A
// program the page has stopped never resumes.
EM_ASYNC_JS(void, kova_web_wait, (int timeoutMs, int storeFiles), {
  if (Module['kovaStopped']) await new Promise(function() {});
  // What arrives while the files are stored is not waited for again.
  Module['kovaArrived'] = false;
  if (storeFiles && Module['kovaSync']) {
    try {
      await Module['kovaSync']();
    } catch (e) {
      err('KOVA: the files could not be stored in the browser: ' + e);
    }
  }
  if (!Module['kovaArrived']) await new Promise(function(resolve) {
    var timer = 0;
    var done = function() {
      if (timer) clearTimeout(timer);
      if (Module['kovaWake'] === done) Module['kovaWake'] = null;
      resolve();
    };
    Module['kovaWake'] = done;
    if (timeoutMs >= 0) timer = setTimeout(done, timeoutMs);
  });
  if (Module['kovaStopped']) await new Promise(function() {});
});

// Sleeps for a delay; events that arrive meanwhile are queued, not waited for.
EM_ASYNC_JS(void, kova_web_sleep, (int milliseconds), {
  if (Module['kovaStopped']) await new Promise(function() {});
  await new Promise(function(resolve) { setTimeout(resolve, milliseconds); });
  if (Module['kovaStopped']) await new Promise(function() {});
});

EM_JS(void, kova_web_wake, (void), {
  Module['kovaArrived'] = true;
  if (Module['kovaWake']) Module['kovaWake']();
});

// The program waits (1) having taken every key and click given so far, or it runs (0).
EM_JS(void, kova_web_waiting, (int waiting, int pushed), {
  var state = Module['kovaState'];
  if (!state) return;
  state.waiting = waiting != 0;
  state.pushed = pushed;
  state.waits = (state.waits || 0) + (waiting ? 1 : 0);
});

// Whether stopping the program now would lose unstored work (1), as it tells the page each time
// it starts to wait; a program that says nothing of it counts as having some.
EM_JS(void, kova_web_unstored, (int unstored), {
  var state = Module['kovaState'];
  if (state) state.unstored = unstored != 0;
});

EM_JS(void, kova_web_saved, (const char* path), {
  if (Module['kovaSaved']) Module['kovaSaved'](UTF8ToString(path));
});

EM_JS(void, kova_web_block_context_menu, (void), {
  var canvas = Module['canvas'];
  if (canvas) canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
});

// clang-format on

namespace kova {
namespace {

constexpr const char* kTarget = "#screen";
constexpr double kFrameMs = 16;    // while a program polls flat out, it yields this often
constexpr int kWaitSliceMs = 100;  // longest single wait while the program polls

// The keys read by their physical code (KeyboardEvent.code), by their names in the scripts.
constexpr std::pair<const char*, const char*> kCodeKeys[] = {
    {"ArrowUp", "Up"},          {"ArrowDown", "Down"}, {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},    {"Home", "Home"},      {"End", "End"},
    {"PageUp", "PgUp"},         {"PageDown", "PgDn"},  {"Insert", "Insert"},
    {"Delete", "Delete"},       {"Enter", "Enter"},    {"NumpadEnter", "Enter"},
    {"Backspace", "Backspace"}, {"Tab", "Tab"},        {"Escape", "Escape"},
};

class WebPlatform final : public RasterPlatform {
 public:
  explicit WebPlatform(const SdlOptions& options) : RasterPlatform(options.ega, options.mouse) {
    emscripten_set_keydown_callback(kTarget, this, true, &WebPlatform::onKeyDown);
    emscripten_set_mouseup_callback(kTarget, this, true, &WebPlatform::onMouseUp);
    kova_web_block_context_menu();
  }

  void delay(int milliseconds) override {
    if (dirty_) present();
    lastYield_ = emscripten_get_now();
    kova_web_sleep(std::max(milliseconds, 0));
  }

  DateTime now() const override { return LocalDateTime(); }

  // The page keeps the files of its folder in the browser's storage, and nothing else.
  bool filesStayInFolder() const override { return true; }

  long freeMemory() const override {
    // What the heap may still grow by.
    const auto used = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::size_t max = emscripten_get_heap_max();
    return max > used ? static_cast<long>(std::min<std::size_t>(max - used, 0x7fffffff)) : 0;
  }

 protected:
  bool openDisplay(std::string& /*error*/) override { return true; }

  void screenChanged() override {
    dirty_ = true;
    ++changes_;
  }

  void waitForInput() override {
    // readkey with nothing queued: show the picture and sleep until a key or a click.
    if (dirty_) present();
    announceWaiting();
    kova_web_wait(-1, 1);
    lastYield_ = emscripten_get_now();
  }

  void emptyPoll(Poll source) override {
    const unsigned bit = 1u << static_cast<unsigned>(source);
    // The same question asked again without an answer: the program waits for the user (it
    // may blink a cursor meanwhile).
    const bool first = (asked_ & bit) && !waiting_;
    if (asked_ & bit) announceWaiting();
    if ((asked_ & bit) && changes_ == changesAtAsk_) {
      // Nothing drawn in between either: sleep until the next event (or a slice, as the
      // program may have more to do).
      if (dirty_) present();
      kova_web_wait(kWaitSliceMs, first ? 1 : 0);
      lastYield_ = emscripten_get_now();
    } else if (first || emscripten_get_now() - lastYield_ >= kFrameMs) {
      // A program that polls while it draws still lets the browser show its frames and
      // deliver the user's keys; its files are stored when it starts to wait.
      if (dirty_) present();
      if (first) {
        kova_web_wait(0, 1);
      } else {
        kova_web_sleep(0);
      }
      lastYield_ = emscripten_get_now();
    }
    asked_ |= bit;
    changesAtAsk_ = changes_;
  }

  void inputTaken() override {
    asked_ = 0;
    if (waiting_) {
      waiting_ = false;
      kova_web_waiting(0, pushed_);
    }
  }

  void screenshotSaved(const std::string& path) override { kova_web_saved(path.c_str()); }

  // The window's close check (has the model changed?) also tells the page whether a start of
  // another program would lose unstored work.
  void setCloseCheck(std::function<bool()> warnFirst) override {
    unstored_ = std::move(warnFirst);
    announceUnstored();
  }

 private:
  void announceUnstored() { kova_web_unstored(unstored_ ? (unstored_() ? 1 : 0) : 1); }

  void announceWaiting() {
    waiting_ = true;
    announceUnstored();
    kova_web_waiting(1, pushed_);
  }

  void present() {
    composeScreen(picture_);
    const int width = raster().width(), height = raster().height();
    rgba_.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t k = 0; k < picture_.size() && 4 * k + 3 < rgba_.size(); ++k) {
      const Rgb& c = kPalette[picture_[k] & 15];
      rgba_[4 * k] = c.r;
      rgba_[4 * k + 1] = c.g;
      rgba_[4 * k + 2] = c.b;
      rgba_[4 * k + 3] = 255;
    }
    kova_web_show(rgba_.data(), width, height);
    dirty_ = false;
  }

  void arrived(const KeyEvent& key) {
    pushKey(key);
    ++pushed_;
    kova_web_waiting(0, pushed_);
    waiting_ = false;
    kova_web_wake();
  }

  static EM_BOOL onKeyDown(int /*type*/, const EmscriptenKeyboardEvent* e, void* self) {
    return static_cast<WebPlatform*>(self)->keyDown(*e) ? EM_TRUE : EM_FALSE;
  }

  static EM_BOOL onMouseUp(int /*type*/, const EmscriptenMouseEvent* e, void* self) {
    return static_cast<WebPlatform*>(self)->mouseUp(*e) ? EM_TRUE : EM_FALSE;
  }

  // True when the key is the program's (the browser then does nothing with it).
  bool keyDown(const EmscriptenKeyboardEvent& e) {
    const std::string code = e.code;
    if (code.size() >= 2 && code[0] == 'F' && code.find_first_not_of("0123456789", 1) == npos) {
      const std::optional<KeyEvent> key =
          FunctionKey(std::atoi(code.c_str() + 1), e.shiftKey, e.ctrlKey, e.altKey);
      if (!key) return false;
      arrived(*key);
      return true;
    }
    for (const auto& [place, name] : kCodeKeys) {
      if (code == place) {
        arrived(*KeyByName(name));
        return true;
      }
    }
    const std::string key = e.key;
    // Ctrl with a letter gives its control code.
    if (e.ctrlKey && !e.altKey && key.size() == 1 &&
        std::isalpha(static_cast<unsigned char>(key[0]))) {
      arrived(CharacterKey(
          static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])) - 'a' + 1)));
      return true;
    }
    // Printable characters as the keyboard layout gives them (AltGr reports Ctrl and Alt).
    if ((!e.ctrlKey || e.altKey) && !e.metaKey && key.size() == 1 && key[0] >= 32 &&
        key[0] <= 126) {
      arrived(CharacterKey(key[0]));
      return true;
    }
    return false;
  }

  bool mouseUp(const EmscriptenMouseEvent& e) {
    const int button = e.button == 0 ? kMouseLeft : e.button == 2 ? kMouseRight : -1;
    if (button < 0) return false;
    // The canvas is shown scaled: its CSS size maps back to framebuffer pixels.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kTarget, &cssWidth, &cssHeight);
    const int width = raster().width(), height = raster().height();
    const double sx = cssWidth > 0 ? width / cssWidth : 1.0;
    const double sy = cssHeight > 0 ? height / cssHeight : 1.0;
    const int x = std::clamp(static_cast<int>(e.targetX * sx), 0, width - 1);
    const int y = std::clamp(static_cast<int>(e.targetY * sy), 0, height - 1);
    recordRelease(button, x, y);
    ++pushed_;
    kova_web_waiting(0, pushed_);
    waiting_ = false;
    kova_web_wake();
    return true;
  }

  static constexpr std::size_t npos = std::string::npos;

  std::vector<std::uint8_t> picture_;
  std::vector<unsigned char> rgba_;
  bool dirty_ = true;
  bool waiting_ = false;
  int pushed_ = 0;  // keys and clicks given so far
  std::function<bool()> unstored_;  // whether the model holds unstored work; none: it may
  unsigned long changes_ = 0;
  unsigned long changesAtAsk_ = 0;
  unsigned asked_ = 0;
  double lastYield_ = 0;
};

}  // namespace

std::unique_ptr<Platform> CreateWindowPlatform(const SdlOptions& options) {
  return std::make_unique<WebPlatform>(options);
}

}  // namespace kova
