// The SDL2 window backend: the framebuffer (or the text screen) shown in a real window, scaled
// by a whole factor with nearest-neighbour pixels; keys read by scancode for function keys and
// arrows and as text for characters; the mouse mapped back to framebuffer pixels. The program
// never busy-waits: every wait blocks in SDL's event wait. SDL2 itself is loaded when the first
// window is asked for; until then, and where no display can be had, the terminal serves.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <utility>

#include "toolkit/platform/palette.h"
#include "toolkit/platform/sdl_library.h"
#include "toolkit/platform/terminal_platform.h"

namespace kova {
namespace {

constexpr const char* kTitle = "KOVA";
constexpr const char* kCloseAgainTitle = "KOVA - close again to quit without saving";
constexpr Uint64 kFrameMs = 16;           // at most one picture per display frame while drawing
constexpr Uint64 kCloseAgainMs = 5000;    // a second close within this time ends the program
constexpr int kWaitSliceMs = 100;         // longest single wait while the program polls
constexpr int kDecorationAllowance = 64;  // room for the window frame when choosing the scale

// The keys read by their place on the keyboard, by their names in the scripts.
constexpr std::pair<SDL_Scancode, const char*> kPlaceKeys[] = {
    {SDL_SCANCODE_UP, "Up"},
    {SDL_SCANCODE_DOWN, "Down"},
    {SDL_SCANCODE_LEFT, "Left"},
    {SDL_SCANCODE_RIGHT, "Right"},
    {SDL_SCANCODE_HOME, "Home"},
    {SDL_SCANCODE_END, "End"},
    {SDL_SCANCODE_PAGEUP, "PgUp"},
    {SDL_SCANCODE_PAGEDOWN, "PgDn"},
    {SDL_SCANCODE_INSERT, "Insert"},
    {SDL_SCANCODE_DELETE, "Delete"},
    {SDL_SCANCODE_RETURN, "Enter"},
    {SDL_SCANCODE_KP_ENTER, "Enter"},
    {SDL_SCANCODE_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_TAB, "Tab"},
    {SDL_SCANCODE_ESCAPE, "Escape"},
};

class SdlPlatform final : public TerminalPlatform {
 public:
  explicit SdlPlatform(const SdlOptions& options) : TerminalPlatform(options.ega, options.mouse) {}

  // The window and SDL's video are left for the end of the process, which frees them. On X11
  // SDL wakes its own event wait by sending an event to the window over a second connection;
  // when the window is destroyed before the server has delivered the last such event, the
  // server answers with an error that SDL reads only when it closes that connection, and the
  // default X error handler then ends the program with status 1 and an "X Error" message
  // instead of the program's own ending.
  ~SdlPlatform() override = default;

  void delay(int milliseconds) override {
    if (!window_) {
      TerminalPlatform::delay(milliseconds);
      return;
    }
    if (dirty_) present();
    const Uint64 end = sdl_->GetTicks64() + static_cast<Uint64>(std::max(milliseconds, 0));
    // Sleep in the event wait, taking keys and clicks as they come, so that the window stays
    // alive and an animation's frames are shown one by one.
    for (Uint64 now = sdl_->GetTicks64(); now < end; now = sdl_->GetTicks64()) {
      waitForEvents(static_cast<int>(std::min<Uint64>(end - now, 100)));
      if (dirty_) present();
    }
  }

  void setCloseWarning(const std::string& title) override { closeAgainTitle_ = title; }
  void setCloseCheck(std::function<bool()> warnFirst) override {
    closeCheck_ = std::move(warnFirst);
  }

 protected:
  bool openDisplay(std::string& error) override { return ensureWindow(&error); }
  bool hasWindow() override { return ensureWindow(nullptr); }
  bool windowOpen() const override { return window_ != nullptr; }

  void screenChanged() override {
    dirty_ = true;
    ++changes_;
    if ((changes_ & 255) == 0 && window_ && sdl_->GetTicks64() - lastPresent_ >= kFrameMs) {
      drainEvents();
      present();
    }
  }

  void refreshInput() override {
    if (!window_) return;
    drainEvents();
    expireCloseWarning();
    endIfAsked();
    if (dirty_ && sdl_->GetTicks64() - lastPresent_ >= kFrameMs) present();
  }

  void waitForInput() override {
    if (!window_) {
      TerminalPlatform::waitForInput();
      return;
    }
    if (dirty_) present();
    waitForEvents(-1);
  }

  void emptyPoll(Poll source) override {
    const unsigned bit = 1u << static_cast<unsigned>(source);
    if (window_ && (asked_ & bit) && changes_ == changesAtAsk_) {
      // The same question again with nothing drawn in between: the program is waiting, so
      // wait for the next event instead of spinning.
      if (dirty_) present();
      waitForEvents(kWaitSliceMs);
    }
    asked_ |= bit;
    changesAtAsk_ = changes_;
  }

  void inputTaken() override { asked_ = 0; }

  void pointerVisible(bool visible) override {
    if (window_) sdl_->ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }

 private:
  bool ensureWindow(std::string* error) {
    if (window_) return true;
    if (!failure_.empty()) {
      if (error) *error = failure_;
      return false;
    }
    std::string problem;
    sdl_ = LoadSdlLibrary(problem);
    if (!sdl_) return fail("no display: " + problem, error);
    sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the terminal stays a kill
    if (!startVideo()) return fail(std::string("no display: ") + sdl_->GetError(), error);
    videoStarted_ = true;
    // SDL quietly falls back to drivers that show nothing; those are no display for us.
    const char* driver = sdl_->GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev") {
      return fail("no display: SDL offers only its \"" + name + "\" video driver", error);
    }
    const int width = raster().width(), height = raster().height();
    scale_ = 1;
    SDL_Rect usable;
    if (sdl_->GetDisplayUsableBounds(0, &usable) == 0) {
      while (width * (scale_ + 1) <= usable.w &&
             shownHeight(scale_ + 1) <= usable.h - kDecorationAllowance) {
        ++scale_;
      }
    }
    window_ = sdl_->CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width * scale_, shownHeight(scale_), SDL_WINDOW_RESIZABLE);
    windowFor_ = SDL_Rect{0, 0, width, height};
    if (!window_) return fail(std::string("cannot open a window: ") + sdl_->GetError(), error);
    sdl_->SetWindowMinimumSize(window_, width, shownHeight(1));
    // The system's own window framebuffer (shared memory on X11) where there is one: sending
    // a few changed pixels costs next to nothing, where a GL texture would run a whole
    // software renderer on machines without a graphics card. Elsewhere SDL's GL path serves.
    sdl_->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!sdl_->GetWindowSurface(window_)) {
      sdl_->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
      if (!sdl_->GetWindowSurface(window_)) {
        return fail(std::string("cannot draw in the window: ") + sdl_->GetError(), error);
      }
    }
    sdl_->ShowCursor(mouseShown() ? SDL_ENABLE : SDL_DISABLE);
    sdl_->StartTextInput();
    dirty_ = true;
    present();
    return true;
  }

  // SDL's video start tries its drivers one after the other, and those that find no display
  // (Wayland's library among them) print their own complaints on the error stream. Those are
  // kept off the terminal: the reason that counts reaches the program's one message.
  bool startVideo() {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int quiet = open("/dev/null", O_WRONLY);
    if (saved >= 0 && quiet >= 0) dup2(quiet, STDERR_FILENO);
    if (quiet >= 0) close(quiet);
    const bool started = sdl_->InitSubSystem(SDL_INIT_VIDEO) == 0;
    std::fflush(stderr);
    if (saved >= 0) {
      dup2(saved, STDERR_FILENO);
      close(saved);
    }
    return started;
  }

  bool fail(const std::string& why, std::string* error) {
    failure_ = why;
    if (window_) sdl_->DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) sdl_->QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    if (error) *error = failure_;
    return false;
  }

  // The height of the picture in the window at whole factor s: the screen's rows stretched by
  // its pixel shape, so that EGA's 350 tall-pixel rows fill the 4:3 shape of a real screen
  // as VGA's 480 do. Rows are repeated whole (nearest neighbour), so pixels stay sharp.
  int shownHeight(int s) const {
    int xasp = 1, yasp = 1;
    getaspectratio(xasp, yasp);
    return static_cast<int>(std::lround(static_cast<double>(raster().height()) * s * yasp / xasp));
  }
  // The first window row of framebuffer row y, for a picture `shown` rows high.
  int rowStart(int y, int shown) const {
    const int height = raster().height();
    return static_cast<int>((static_cast<long long>(y) * shown + height - 1) / height);
  }

  // Shows what changed since the last picture: the smallest rectangle holding every changed
  // pixel is scaled by the whole factor into the window and only that part is sent to the
  // display, so a blinking cursor costs a few hundred pixels, not the whole window.
  void present() {
    if (!window_) return;
    const int width = raster().width(), height = raster().height();
    if (width != windowFor_.w || height != windowFor_.h) {
      // A mode with another screen size: the window follows at the same whole factor.
      if (windowFor_.w != 0) {
        sdl_->SetWindowMinimumSize(window_, width, shownHeight(1));
        sdl_->SetWindowSize(window_, width * scale_, shownHeight(scale_));
      }
      windowFor_ = SDL_Rect{0, 0, width, height};
      fullRefresh_ = true;
    }
    SDL_Surface* surface = sdl_->GetWindowSurface(window_);
    if (!surface) return;
    composeScreen(picture_);
    // Centred at the largest whole factor that fits; a window made smaller than the picture
    // shows its top left part (header and menu column) at factor 1.
    int s = 1;
    while (width * (s + 1) <= surface->w && shownHeight(s + 1) <= surface->h) ++s;
    const int shownRows = shownHeight(s);
    const SDL_Rect placed{std::max(0, (surface->w - width * s) / 2),
                          std::max(0, (surface->h - shownRows) / 2), width * s, shownRows};
    const bool whole = fullRefresh_ || shownPicture_.size() != picture_.size() ||
                       placed.x != shown_.x || placed.y != shown_.y || s != shownScale_ ||
                       surface != shownSurface_;
    int x0 = 0, y0 = 0, x1 = width - 1, y1 = height - 1;
    if (!whole && !changedRectangle(width, height, x0, y0, x1, y1)) {
      dirty_ = false;
      lastPresent_ = sdl_->GetTicks64();
      return;
    }
    // Only the framebuffer pixels that land inside the surface are copied.
    x1 = std::min(x1, (surface->w - placed.x) / s - 1);
    y1 = std::min(
        y1,
        static_cast<int>(static_cast<long long>(surface->h - placed.y) * height / shownRows) - 1);
    if (SDL_MUSTLOCK(surface) && sdl_->LockSurface(surface) != 0) return;
    if (whole) sdl_->FillRect(surface, nullptr, sdl_->MapRGB(surface->format, 0, 0, 0));
    std::array<Uint32, 16> mapped{};
    for (std::size_t k = 0; k < mapped.size(); ++k) {
      mapped[k] = sdl_->MapRGB(surface->format, kPalette[k].r, kPalette[k].g, kPalette[k].b);
    }
    const int bytes = surface->format->BytesPerPixel;
    for (int y = y0; y <= y1; ++y) {
      const std::uint8_t* source = picture_.data() + static_cast<std::size_t>(y) * width;
      for (int r = rowStart(y, shownRows); r < rowStart(y + 1, shownRows); ++r) {
        auto* row = static_cast<Uint8*>(surface->pixels) +
                    static_cast<std::ptrdiff_t>(placed.y + r) * surface->pitch;
        for (int x = x0; x <= x1; ++x) {
          const Uint32 colour = mapped[source[x] & 15];
          Uint8* target = row + static_cast<std::ptrdiff_t>(placed.x + x * s) * bytes;
          for (int k = 0; k < s; ++k, target += bytes) storePixel(target, bytes, colour);
        }
      }
    }
    if (SDL_MUSTLOCK(surface)) sdl_->UnlockSurface(surface);
    if (whole) {
      sdl_->UpdateWindowSurface(window_);
    } else if (x0 <= x1 && y0 <= y1) {
      const int top = rowStart(y0, shownRows);
      const SDL_Rect changed{placed.x + x0 * s, placed.y + top, (x1 - x0 + 1) * s,
                             rowStart(y1 + 1, shownRows) - top};
      sdl_->UpdateWindowSurfaceRects(window_, &changed, 1);
    }
    shownPicture_ = picture_;
    shown_ = placed;
    shownScale_ = s;
    shownSurface_ = surface;
    fullRefresh_ = false;
    lastPresent_ = sdl_->GetTicks64();
    dirty_ = false;
  }

  static void storePixel(Uint8* target, int bytes, Uint32 colour) {
    switch (bytes) {
      case 4:
        std::memcpy(target, &colour, 4);
        break;
      case 2: {
        const auto c16 = static_cast<Uint16>(colour);
        std::memcpy(target, &c16, 2);
        break;
      }
      case 3:
        if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
          target[0] = colour & 0xFF, target[1] = (colour >> 8) & 0xFF, target[2] = colour >> 16;
        } else {
          target[2] = colour & 0xFF, target[1] = (colour >> 8) & 0xFF, target[0] = colour >> 16;
        }
        break;
      default:
        *target = static_cast<Uint8>(colour);
        break;
    }
  }

  // The bounding box of the pixels that differ from the picture last shown; false if none.
  bool changedRectangle(int width, int height, int& x0, int& y0, int& x1, int& y1) const {
    x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* now = picture_.data() + static_cast<std::size_t>(y) * width;
      const std::uint8_t* was = shownPicture_.data() + static_cast<std::size_t>(y) * width;
      if (std::memcmp(now, was, static_cast<std::size_t>(width)) == 0) continue;
      int left = 0, right = width - 1;
      while (now[left] == was[left]) ++left;
      while (now[right] == was[right]) --right;
      x0 = std::min(x0, left), x1 = std::max(x1, right);
      y0 = std::min(y0, y), y1 = y;
    }
    return x1 >= 0;
  }

  void drainEvents() {
    SDL_Event event;
    while (sdl_->PollEvent(&event)) handle(event);
  }

  // The close warning's time is up: the title is the program's own again, and the next close
  // warns anew.
  void expireCloseWarning() {
    if (closeAskedAt_ != 0 && sdl_->GetTicks64() - closeAskedAt_ > kCloseAgainMs) {
      closeAskedAt_ = 0;
      if (window_) sdl_->SetWindowTitle(window_, kTitle);
    }
  }

  // How long a wait for events may last so that the close warning ends on time.
  int waitLimit(int longest) const {
    if (closeAskedAt_ == 0) return longest;
    const Uint64 end = closeAskedAt_ + kCloseAgainMs + 1, now = sdl_->GetTicks64();
    const Uint64 left = end > now ? end - now : 0;
    return longest < 0 ? static_cast<int>(left) : static_cast<int>(std::min<Uint64>(left, longest));
  }

  // Waits for the next event (at most `longest` ms, or without limit when negative) and takes
  // it and every event behind it.
  void waitForEvents(int longest) {
    SDL_Event event;
    const int limit = waitLimit(longest);
    if (limit < 0 ? sdl_->WaitEvent(&event) : sdl_->WaitEventTimeout(&event, limit)) handle(event);
    drainEvents();
    expireCloseWarning();
    endIfAsked();
  }

  void handle(const SDL_Event& event) {
    expireCloseWarning();
    switch (event.type) {
      case SDL_QUIT:
        closeRequested();
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_RESTORED:
            // The window's contents are gone or moved: the whole picture is sent again.
            fullRefresh_ = true;
            dirty_ = true;
            break;
          default:
            break;
        }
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
            std::clamp(static_cast<int>(static_cast<long long>(event.button.y - shown_.y) *
                                        raster().height() / std::max(1, shown_.h)),
                       0, raster().height() - 1);
        recordRelease(button, x, y);
        break;
      }
      default:
        break;
    }
  }

  void keyDown(const SDL_Keysym& key) {
    const SDL_Scancode code = key.scancode;
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
      pushKey(*FunctionKey(code - SDL_SCANCODE_F1 + 1, key.mod & KMOD_SHIFT, key.mod & KMOD_CTRL,
                           key.mod & KMOD_ALT));
      return;
    }
    for (const auto& [place, name] : kPlaceKeys) {
      if (code == place) {
        pushKey(*KeyByName(name));
        return;
      }
    }
    // Printable characters come as text input (so the keyboard layout is respected); Ctrl
    // with a letter gives its control code.
    if ((key.mod & KMOD_CTRL) && key.sym >= SDLK_a && key.sym <= SDLK_z) {
      pushKey(CharacterKey(static_cast<char>(key.sym - SDLK_a + 1)));
    }
  }

  // A second close within kCloseAgainMs ends the program, but only where it waits for input
  // or delays (endIfAsked), never in the middle of drawing or of writing a file.
  void closeRequested() {
    const Uint64 now = sdl_->GetTicks64();
    if (closeAskedAt_ != 0 && now - closeAskedAt_ <= kCloseAgainMs) {
      quitAsked_ = true;
      return;
    }
    // Nothing to lose: the first close ends the program.
    if (closeCheck_ && !closeCheck_()) {
      quitAsked_ = true;
      return;
    }
    // The first close only warns, in the title bar so that the picture is left alone: the
    // program has no way to ask whether to save.
    closeAskedAt_ = now;
    if (window_) sdl_->SetWindowTitle(window_, closeAgainTitle_.c_str());
  }

  void endIfAsked() {
    if (!quitAsked_) return;
    std::cout.flush();
    std::exit(0);
  }

  const SdlLibrary* sdl_ = nullptr;  // loaded at the first window asked for
  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  bool quitAsked_ = false;
  std::string failure_;
  std::string closeAgainTitle_ = kCloseAgainTitle;
  std::function<bool()> closeCheck_;
  int scale_ = 1;
  SDL_Rect shown_{0, 0, 640, 480};
  int shownScale_ = 1;
  std::vector<std::uint8_t> picture_;       // what the screen shows now
  std::vector<std::uint8_t> shownPicture_;  // what the window shows
  SDL_Surface* shownSurface_ = nullptr;
  SDL_Rect windowFor_{0, 0, 0, 0};  // the screen size the window was made for
  bool fullRefresh_ = true;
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
