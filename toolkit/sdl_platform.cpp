// The SDL2 window backend: the framebuffer (or the text screen) shown in a real window, scaled
// by a whole factor with nearest-neighbour pixels; keys read by scancode for function keys and
// arrows and as text for characters; the mouse mapped back to framebuffer pixels. The program
// never busy-waits: every wait blocks in SDL's event wait.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <ctime>
#include <iostream>
#include <thread>

#include "toolkit/palette.h"
#include "toolkit/raster_platform.h"

namespace kova {
namespace {

constexpr const char* kTitle = "KOVA";
constexpr const char* kCloseAgainTitle = "KOVA - close again to quit without saving";
constexpr Uint64 kFrameMs = 16;           // at most one picture per display frame while drawing
constexpr Uint64 kCloseAgainMs = 5000;    // a second close within this time ends the program
constexpr int kWaitSliceMs = 100;         // longest single wait while the program polls
constexpr int kDecorationAllowance = 64;  // room for the window frame when choosing the scale

// Scan codes of the extended keys, plain and with Shift, Ctrl and Alt (F1 to F10).
int functionKeyScan(int number, Uint16 mods) {
  int base = kKeyF1;
  if (mods & KMOD_ALT) {
    base = 104;
  } else if (mods & KMOD_CTRL) {
    base = 94;
  } else if (mods & KMOD_SHIFT) {
    base = 84;
  }
  return base + number - 1;
}

class SdlPlatform final : public RasterPlatform {
 public:
  explicit SdlPlatform(const SdlOptions& options) : RasterPlatform(options.ega, options.mouse) {
    for (std::size_t k = 0; k < kPalette.size(); ++k) {
      argb_[k] = 0xFF000000u | (Uint32{kPalette[k].r} << 16) | (Uint32{kPalette[k].g} << 8) |
                 kPalette[k].b;
    }
  }

  ~SdlPlatform() override {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void delay(int milliseconds) override {
    if (!window_) {
      if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
      return;
    }
    if (dirty_) present();
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max(milliseconds, 0));
    // Sleep in the event wait, taking keys and clicks as they come, so that the window stays
    // alive and an animation's frames are shown one by one.
    for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<Uint64>(end - now, 100)))) {
        handle(event);
        drainEvents();
      }
      if (dirty_) present();
    }
  }

  DateTime now() const override {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
  }

  long freeMemory() const override {
    const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? pages * size : 0;
  }

  // Without a display, console lines go to the terminal so that the graphics error a program
  // reports is still seen.
  void consoleWrite(const std::string& text) override {
    if (!ensureWindow(nullptr)) {
      std::cout << text << std::flush;
      return;
    }
    RasterPlatform::consoleWrite(text);
  }

  std::string consoleReadLine() override {
    if (!ensureWindow(nullptr)) {
      std::string line;
      if (!std::getline(std::cin, line)) std::exit(1);
      return line;
    }
    return RasterPlatform::consoleReadLine();
  }

 protected:
  bool openDisplay(std::string& error) override { return ensureWindow(&error); }

  void screenChanged() override {
    dirty_ = true;
    ++changes_;
    if ((changes_ & 255) == 0 && window_ && SDL_GetTicks64() - lastPresent_ >= kFrameMs) {
      drainEvents();
      present();
    }
  }

  void refreshInput() override {
    if (!window_) return;
    drainEvents();
    if (dirty_ && SDL_GetTicks64() - lastPresent_ >= kFrameMs) present();
  }

  void waitForInput() override {
    if (!window_) {
      const int c = std::cin.get();
      if (c == EOF) std::exit(1);
      pushKey(CharacterKey(c == '\n' ? '\r' : static_cast<char>(c)));
      return;
    }
    if (dirty_) present();
    SDL_Event event;
    if (SDL_WaitEvent(&event)) handle(event);
    drainEvents();
  }

  void emptyPoll(Poll source) override {
    const unsigned bit = 1u << static_cast<unsigned>(source);
    if (window_ && (asked_ & bit) && changes_ == changesAtAsk_) {
      // The same question again with nothing drawn in between: the program is waiting, so
      // wait for the next event instead of spinning.
      if (dirty_) present();
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, kWaitSliceMs)) handle(event);
      drainEvents();
    }
    asked_ |= bit;
    changesAtAsk_ = changes_;
  }

  void inputTaken() override { asked_ = 0; }

  void pointerVisible(bool visible) override {
    if (window_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }

 private:
  bool ensureWindow(std::string* error) {
    if (window_) return true;
    if (!failure_.empty()) {
      if (error) *error = failure_;
      return false;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the terminal stays a kill
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      return fail(std::string("no display: ") + SDL_GetError(), error);
    }
    videoStarted_ = true;
    // SDL quietly falls back to drivers that show nothing; those are no display for us.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev") {
      return fail("no display: SDL offers only its \"" + name + "\" video driver", error);
    }
    const int width = raster().width(), height = raster().height();
    scale_ = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      scale_ = std::max(1, std::min(usable.w / width, (usable.h - kDecorationAllowance) / height));
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour: sharp pixels
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width * scale_, height * scale_, SDL_WINDOW_RESIZABLE);
    if (!window_) return fail(std::string("cannot open a window: ") + SDL_GetError(), error);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      return fail(std::string("cannot draw in the window: ") + SDL_GetError(), error);
    }
    SDL_ShowCursor(mouseShown() ? SDL_ENABLE : SDL_DISABLE);
    SDL_StartTextInput();
    dirty_ = true;
    present();
    return true;
  }

  bool fail(const std::string& why, std::string* error) {
    failure_ = why;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    if (error) *error = failure_;
    return false;
  }

  void present() {
    if (!window_) return;
    const int width = raster().width(), height = raster().height();
    if (!texture_ || textureWidth_ != width || textureHeight_ != height) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   width, height);
      if (!texture_) return;
      if (textureWidth_ != 0) SDL_SetWindowSize(window_, width * scale_, height * scale_);
      textureWidth_ = width;
      textureHeight_ = height;
    }
    composeScreen(picture_);
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &target, &pitch) != 0) return;
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target) + y * pitch);
      const std::uint8_t* source = picture_.data() + static_cast<std::size_t>(y) * width;
      for (int x = 0; x < width; ++x) row[x] = argb_[source[x] & 15];
    }
    SDL_UnlockTexture(texture_);
    // The largest whole factor that fits the window, centred on black.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const int s = std::max(1, std::min(outW / width, outH / height));
    shown_ = SDL_Rect{(outW - width * s) / 2, (outH - height * s) / 2, width * s, height * s};
    shownScale_ = s;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &shown_);
    SDL_RenderPresent(renderer_);
    lastPresent_ = SDL_GetTicks64();
    dirty_ = false;
  }

  void drainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
  }

  void handle(const SDL_Event& event) {
    if (closeAskedAt_ != 0 && SDL_GetTicks64() - closeAskedAt_ > kCloseAgainMs) {
      closeAskedAt_ = 0;
      if (window_) SDL_SetWindowTitle(window_, kTitle);
    }
    switch (event.type) {
      case SDL_QUIT:
        closeRequested();
        break;
      case SDL_WINDOWEVENT:
        dirty_ = true;
        break;
      case SDL_KEYDOWN:
        keyDown(event.key.keysym);
        break;
      case SDL_TEXTINPUT:
        for (const char* c = event.text.text; *c; ++c) {
          if (*c >= 32 && *c <= 126) pushKey(CharacterKey(*c));
        }
        break;
      case SDL_MOUSEBUTTONUP: {
        const int button = event.button.button == SDL_BUTTON_LEFT    ? kMouseLeft
                           : event.button.button == SDL_BUTTON_RIGHT ? kMouseRight
                                                                     : -1;
        if (button < 0) break;
        const int x =
            std::clamp((event.button.x - shown_.x) / shownScale_, 0, raster().width() - 1);
        const int y =
            std::clamp((event.button.y - shown_.y) / shownScale_, 0, raster().height() - 1);
        recordRelease(button, x, y);
        break;
      }
      default:
        break;
    }
  }

  void keyDown(const SDL_Keysym& key) {
    const SDL_Scancode code = key.scancode;
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) {
      pushKey(ExtendedKey(functionKeyScan(code - SDL_SCANCODE_F1 + 1, key.mod)));
      return;
    }
    const bool plain = !(key.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT));
    switch (code) {
      case SDL_SCANCODE_F11:
        pushKey(ExtendedKey(plain ? kKeyF11 : 135));
        return;
      case SDL_SCANCODE_F12:
        pushKey(ExtendedKey(plain ? kKeyF12 : 136));
        return;
      case SDL_SCANCODE_UP:
        pushKey(ExtendedKey(kKeyUp));
        return;
      case SDL_SCANCODE_DOWN:
        pushKey(ExtendedKey(kKeyDown));
        return;
      case SDL_SCANCODE_LEFT:
        pushKey(ExtendedKey(kKeyLeft));
        return;
      case SDL_SCANCODE_RIGHT:
        pushKey(ExtendedKey(kKeyRight));
        return;
      case SDL_SCANCODE_HOME:
        pushKey(ExtendedKey(71));
        return;
      case SDL_SCANCODE_END:
        pushKey(ExtendedKey(79));
        return;
      case SDL_SCANCODE_PAGEUP:
        pushKey(ExtendedKey(73));
        return;
      case SDL_SCANCODE_PAGEDOWN:
        pushKey(ExtendedKey(81));
        return;
      case SDL_SCANCODE_INSERT:
        pushKey(ExtendedKey(82));
        return;
      case SDL_SCANCODE_DELETE:
        pushKey(ExtendedKey(83));
        return;
      case SDL_SCANCODE_RETURN:
      case SDL_SCANCODE_KP_ENTER:
        pushKey(CharacterKey(13));
        return;
      case SDL_SCANCODE_BACKSPACE:
        pushKey(CharacterKey(8));
        return;
      case SDL_SCANCODE_TAB:
        pushKey(CharacterKey(9));
        return;
      case SDL_SCANCODE_ESCAPE:
        pushKey(CharacterKey(27));
        return;
      default:
        break;
    }
    // Printable characters come as text input (so the keyboard layout is respected); Ctrl
    // with a letter gives its control code.
    if ((key.mod & KMOD_CTRL) && key.sym >= SDLK_a && key.sym <= SDLK_z) {
      pushKey(CharacterKey(static_cast<char>(key.sym - SDLK_a + 1)));
    }
  }

  void closeRequested() {
    const Uint64 now = SDL_GetTicks64();
    if (closeAskedAt_ != 0 && now - closeAskedAt_ <= kCloseAgainMs) {
      std::cout.flush();
      std::exit(0);
    }
    // The first close only warns, in the title bar so that the picture is left alone: the
    // program has no way to ask whether to save.
    closeAskedAt_ = now;
    if (window_) SDL_SetWindowTitle(window_, kCloseAgainTitle);
  }

  std::array<Uint32, 16> argb_{};
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  bool videoStarted_ = false;
  std::string failure_;
  int scale_ = 1;
  SDL_Rect shown_{0, 0, 640, 480};
  int shownScale_ = 1;
  std::vector<std::uint8_t> picture_;
  bool dirty_ = true;
  unsigned long changes_ = 0;
  unsigned long changesAtAsk_ = 0;
  unsigned asked_ = 0;
  Uint64 lastPresent_ = 0;
  Uint64 closeAskedAt_ = 0;
};

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform() {
  return CreateSdlPlatform(SdlOptions{});
}

std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options) {
  return std::make_unique<SdlPlatform>(options);
}

}  // namespace kova
