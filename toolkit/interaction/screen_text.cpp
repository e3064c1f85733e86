// The date and time of the screen headers.
#include "toolkit/interaction/screen_text.h"

#include <cstdio>

namespace kova {

std::string HeaderDateTime(const DateTime& when) {
  char text[64];
  std::snprintf(text, sizeof text, "%d-%02d-%04d   %d:%02d:%02d", when.month, when.day,
                when.year, when.hour, when.minute, when.second);
  return text;
}

}  // namespace kova
