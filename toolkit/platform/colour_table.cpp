// Building the colour table for colour or mono mode.
#include "toolkit/platform/colour_table.h"

namespace kova {

void ColourTable::build(bool mono) {
  monoMode = mono;
  for (int k = 0; k < 16; ++k) {
    entry[static_cast<std::size_t>(k)] = (mono && k != 0) ? 15 : k;
  }
}

}  // namespace kova
