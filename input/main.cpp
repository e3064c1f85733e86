// kovaip: the interactive model editor of KOVA.
#include "input/shell.h"
#include "toolkit/platform.h"

int main() {
  // Headless over a script when KOVA_SCRIPT is set, otherwise an SDL window.
  std::unique_ptr<kova::Platform> platform = kova::CreatePlatform();
  return kova::input::RunInputProgram(*platform);
}
