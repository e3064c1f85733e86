// kovainp: a KOVA analysis file NAME.ANA written as NAME.inp for CalculiX ccx.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace kova {

inline constexpr const char* kKovainpVersion = "1.0";

// Exit statuses: 0 after NAME.inp is written; 2 for an analysis file that is missing, cannot
// be read or holds a model kovainp does not write, or a NAME.inp that cannot be written;
// kUsageStatus (common/command_line.h) for a command line it does not understand.
inline constexpr int kKovainpFailure = 2;

// The deck kovainp writes for a model name: NAME.ANA's name with ".inp", the extension ccx
// looks for ("models/plate" gives "models/PLATE.inp").
std::filesystem::path InpFileName(const std::string& modelName);

// Converts the model `modelName` (as kova takes a name on its command line: a folder allowed,
// an extension ignored, NAME.ANA found case-blind). Progress goes to `out`, the message of a
// failure to `errors`.
int ConvertToCalculix(const std::string& modelName, std::ostream& out, std::ostream& errors);

// The whole program for the arguments behind its name: none asks for the model name on `in`;
// NAME converts NAME; --help and --version print to `out`; anything else prints the usage to
// `errors` and returns kUsageStatus.
int RunKovainp(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
               std::ostream& errors);

}  // namespace kova
