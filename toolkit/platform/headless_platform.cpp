// The headless backend: no window; input comes from a script, time is virtual, pictures are
// PNG files. A program driven by it behaves exactly as in the window, only repeatably.
//
// When input arrives: the script moves on by one input line whenever the program waits,
// that is when it blocks in readkey with nothing queued, or when it polls (keypressed or a
// mouse button) and asks the same empty question a second time since the last input line.
// Everything on one line arrives at once, as if typed ahead.
#include <filesystem>
#include <iostream>

#include "common/printable_bytes.h"
#include "toolkit/platform/headless_script.h"
#include "toolkit/platform/raster_platform.h"

namespace kova {
namespace {

// A program that only delays, with no input left to give it, is stopped after this much
// virtual time rather than left running for ever.
constexpr long long kIdleLimitMs = 3600LL * 1000;

class HeadlessPlatform final : public RasterPlatform {
 public:
  explicit HeadlessPlatform(const HeadlessOptions& options)
      : RasterPlatform(options.ega, options.mouse),
        options_(options),
        steps_(ParseScript(options.script)) {
    setScreenshotFolder(options.snapshotFolder);
  }

  void delay(int milliseconds) override {
    if (milliseconds <= 0) return;
    clockMs_ += milliseconds;
    delayedSincePoll_ = true;
    if (next_ >= steps_.size() && !keysWaiting()) {
      idleMs_ += milliseconds;
      if (idleMs_ > kIdleLimitMs) exhausted();
    }
  }
  DateTime now() const override { return when_; }
  long freeMemory() const override { return 393216; }

 protected:
  bool openDisplay(std::string& /*error*/) override { return true; }

  void waitForInput() override {
    // Blocked in readkey: the user's pauses pass at once.
    advance(true);
  }

  void emptyPoll(Poll source) override {
    const unsigned bit = 1u << static_cast<unsigned>(source);
    const bool timed = delayedSincePoll_;
    delayedSincePoll_ = false;
    if (askedEmpty_ & bit) {
      // Asked again without getting anything: the program is waiting. A program that delays
      // between its polls lets its own delays run out a pause; one that polls flat out
      // skips it.
      advance(!timed);
    } else {
      askedEmpty_ |= bit;
    }
  }

  void inputTaken() override {
    askedEmpty_ = 0;
    idleMs_ = 0;
  }

  // Showing the pointer starts a new question: polls made before it (a button asked after the
  // other one gave a click) say nothing about this one. Otherwise the first look at the
  // buttons, which throws away earlier releases, would count as waiting and take the script's
  // next click only to throw it away.
  void pointerVisible(bool visible) override {
    if (visible) askedEmpty_ = 0;
  }

 private:
  // Runs the script up to and including its next input line.
  void advance(bool skipPauses) {
    for (;;) {
      if (next_ >= steps_.size()) exhausted();
      ScriptStep& step = steps_[next_];
      switch (step.kind) {
        case ScriptStep::Kind::kWait:
          if (!waiting_) {
            waiting_ = true;
            waitEndMs_ = clockMs_ + step.milliseconds;
          }
          if (clockMs_ < waitEndMs_) {
            if (!skipPauses) return;
            clockMs_ = waitEndMs_;
          }
          waiting_ = false;
          ++next_;
          continue;
        case ScriptStep::Kind::kSnapshot: {
          const std::string path = snapshotPath(step.path);
          if (!saveSnapshot(path)) {
            std::cerr << scriptName() << " line " << step.line << ": could not write "
                      << PrintableBytes(path) << "\n";
          }
          ++next_;
          continue;
        }
        case ScriptStep::Kind::kClock:
          when_ = step.when;
          ++next_;
          continue;
        case ScriptStep::Kind::kKeys:
          for (const KeyEvent& key : step.keys) pushKey(key);
          break;
        case ScriptStep::Kind::kClick:
          for (const auto& click : step.clicks) recordRelease(click.button, click.x, click.y);
          break;
      }
      ++next_;
      askedEmpty_ = 0;
      idleMs_ = 0;
      return;
    }
  }

  std::string snapshotPath(const std::string& path) const {
    if (options_.snapshotFolder.empty() || std::filesystem::path(path).is_absolute()) return path;
    return (std::filesystem::path(options_.snapshotFolder) / path).string();
  }

  std::string scriptName() const {
    return options_.scriptName.empty() ? std::string("the script") : options_.scriptName;
  }

  [[noreturn]] void exhausted() {
    const std::string message = "KOVA: " + scriptName() +
                                " has run out while the program waits for input (after " +
                                std::to_string(steps_.size()) + " steps)";
    std::string saved;
    if (!options_.endSnapshot.empty()) {
      const std::string path = snapshotPath(options_.endSnapshot);
      saved = saveSnapshot(path) ? "; the screen is saved as " + path : "; could not write " + path;
    }
    if (options_.throwOnExhausted) throw ScriptExhausted(message + saved);
    std::cout.flush();
    std::cerr << message << saved << std::endl;
    std::exit(kScriptExhaustedStatus);
  }

  HeadlessOptions options_;
  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
  long long clockMs_ = 0;
  bool waiting_ = false;
  long long waitEndMs_ = 0;
  bool delayedSincePoll_ = false;
  unsigned askedEmpty_ = 0;
  long long idleMs_ = 0;
  DateTime when_{2026, 3, 4, 9, 5, 6};
};

}  // namespace

std::unique_ptr<Platform> CreateHeadlessPlatform(const HeadlessOptions& options) {
  return std::make_unique<HeadlessPlatform>(options);
}

}  // namespace kova
