// Choosing the backend at run time from the environment.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "toolkit/platform.h"

namespace kova {
namespace {

// Reads the KOVA_ settings and creates either the window platform or, when a script is named, the
// headless one. An unset variable reads as an empty string, so both cases mean the default. A
// script that cannot be opened or is refused with a ScriptError ends the process with
// kScriptErrorStatus.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

bool egaRequested() {
  std::string video = environment("KOVA_VIDEO");
  // Makes "ega" count too; toupper needs the cast because a negative char is outside its range.
  for (char& c : video) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return video == "EGA";
}

}  // namespace

std::unique_ptr<Platform> CreatePlatform() {
  const bool ega = egaRequested();
  const bool mouse = environment("KOVA_MOUSE") != "0";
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
  // Drops folder and extension: "runs/demo.txt" gives "demo-end.png", a path relative to the
  // working folder.
  options.endSnapshot = std::filesystem::path(scriptFile).stem().string() + "-end.png";
  try {
    return CreateHeadlessPlatform(options);
  } catch (const ScriptError& e) {
    std::cerr << "KOVA: " << scriptFile << ": " << e.what() << std::endl;
    std::exit(kScriptErrorStatus);
  }
}

}  // namespace kova
