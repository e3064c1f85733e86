// Choosing the backend at run time from the environment.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "toolkit/platform/platform.h"

namespace kova {
namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// A setting the programs do not know is refused rather than taken as the default, so that a
// mistyped value never passes for the screen or mouse the user asked for.
[[noreturn]] void refuseSetting(const char* name, const std::string& value, const char* known) {
  std::cerr << "KOVA: " << name << "=" << value << " is not a setting the programs know (" << known
            << ")" << std::endl;
  std::exit(kSettingErrorStatus);
}

bool egaRequested() {
  const std::string given = environment("KOVA_VIDEO");
  std::string video = given;
  for (char& c : video) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (video.empty() || video == "VGA") return false;
  if (video == "EGA") return true;
  refuseSetting("KOVA_VIDEO", given, "use VGA or EGA");
}

bool mouseRequested() {
  const std::string mouse = environment("KOVA_MOUSE");
  if (mouse.empty() || mouse == "1") return true;
  if (mouse == "0") return false;
  refuseSetting("KOVA_MOUSE", mouse, "use 1 or 0");
}

}  // namespace

std::unique_ptr<Platform> CreatePlatform() {
  const bool ega = egaRequested();
  const bool mouse = mouseRequested();
  const std::string scriptFile = environment("KOVA_SCRIPT");
  if (scriptFile.empty()) return CreateWindowPlatform(SdlOptions{ega, mouse});

  std::ifstream in(scriptFile, std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf())) {
    // An empty file reads as nothing; only a file that cannot be opened is an error.
    if (!in.is_open()) {
      std::cerr << "KOVA: cannot read the script " << scriptFile << " (KOVA_SCRIPT)" << std::endl;
      std::exit(kScriptErrorStatus);
    }
  }
  HeadlessOptions options;
  options.script = text.str();
  options.ega = ega;
  options.mouse = mouse;
  options.scriptName = scriptFile;
  options.endSnapshot = std::filesystem::path(scriptFile).stem().string() + "-end.png";
  try {
    return CreateHeadlessPlatform(options);
  } catch (const ScriptError& e) {
    std::cerr << "KOVA: " << scriptFile << ": " << e.what() << std::endl;
    std::exit(kScriptErrorStatus);
  }
}

}  // namespace kova
