// kovaop: the output program of KOVA, showing the results of an analysis.
#include <memory>

#include "output/shell.h"

int main() {
  auto platform = kova::CreatePlatform();
  auto state = std::make_unique<kova::OutputState>(*platform);
  return kova::RunKovaop(*state);
}
