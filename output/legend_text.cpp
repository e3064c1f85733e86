// Fixed-point fields of the legends.
#include "output/legend_text.h"

#include <cstdio>

namespace kova {

std::string FixedPoint(double value, int width, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}

}  // namespace kova
