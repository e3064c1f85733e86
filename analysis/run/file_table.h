// The file names of one model: NAME.ELM, NAME.LOD, NAME.ANA, NAME.LST, NAME.MSH, NAME.NVL.
#pragma once

#include <filesystem>
#include <string>

#include "common/file_names.h"

namespace kova {

// Only this many characters of the typed model name are used.
constexpr std::size_t kModelNameLength = 20;

// The part of a typed model name that is used: its first 20 characters, from the first
// character that is not a blank up to the next blank.
std::string UsedModelName(const std::string& typed);

// The file name for `extension` (three letters) from the typed model name: the name ends at
// the first blank, and anything from the first "." of the file's own name on is replaced by
// "." and the extension. The file's own name is turned into upper case; folders typed in front
// of it keep their case ("models/beam1.ana" gives "models/BEAM1.LST").
std::filesystem::path ModelFileName(const std::string& typed, const std::string& extension);

// For a model name given on the command line see ArgumentFileName (common/file_names.h).

}  // namespace kova
