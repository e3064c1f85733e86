// kovavtk: the results of an analysis (NAME.MSH and NAME.NVL) as NAME.vtu for ParaView.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "common/file_operations.h"

namespace kova {

inline constexpr const char* kKovavtkVersion = "1.0";

// Exit statuses: 0 after NAME.vtu is written; 2 for a result file that is missing or cannot
// be used, or a NAME.vtu that cannot be written; kUsageStatus (common/command_line.h) for a
// command line it does not understand.
inline constexpr int kKovavtkFailure = 2;

// The file kovavtk writes for a model name: the file's own name in upper case, then ".vtu"
// ("models/plate" gives "models/PLATE.vtu").
std::filesystem::path VtuFileName(const std::string& modelName);

// Converts the model `modelName` (as kovaop takes it: NAME, NAME.MSH or NAME.NVL, a folder
// allowed, the files found case-blind), its data arrays as binary data when `binary` or when it
// has more than kTextNodeLimit nodes. Progress goes to `out`, the messages of a failure to
// `errors`. NAME.vtu is written under its temporary name through `files` and put in place.
int ConvertResults(const std::string& modelName, std::ostream& out, std::ostream& errors,
                   bool binary = false, FileOperations& files = RealFileOperations());

// The whole program for the arguments behind its name: none asks for the model name on `in`;
// NAME converts NAME (--binary forces binary data); --help and --version print to `out`;
// anything else prints the usage to `errors` and returns kUsageStatus.
int RunKovavtk(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
               std::ostream& errors);

}  // namespace kova
