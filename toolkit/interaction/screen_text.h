// Small text helpers shared by the screen headers of both programs.
#pragma once

#include <string>

#include "toolkit/platform/platform.h"

namespace kova {

// "m-dd-yyyy   h:mm:ss": month and hour without a leading zero, the year in four digits.
std::string HeaderDateTime(const DateTime& when);

}  // namespace kova
