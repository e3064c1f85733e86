// Model file names on case-sensitive and case-blind file systems alike.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

namespace kova {

// The typed path with the file's own name (never the folders in front of it) in upper case:
// "models/beam1.ANA" becomes "models/BEAM1.ANA". Used for every file a program creates.
std::filesystem::path UpperCaseFileName(const std::filesystem::path& path);

// The existing file that `path` names, matched case-blind within its folder. An exact match wins;
// otherwise the first entry of the folder whose name equals the file name ignoring case (in
// sorted order, so the choice is stable). When nothing matches, `path` itself is returned so that
// the caller's open fails and reports the name it was asked for.
std::filesystem::path FindExistingFile(const std::filesystem::path& path);

// The model name without one of the `extensions` ("msh", "nvl") that a user may type behind it,
// matched without regard to case: "results/plate.MSH" is the model "results/plate".
std::string WithoutExtension(const std::string& name,
                             std::initializer_list<const char*> extensions);

// A typed model name without the blanks, tabs and carriage returns around it.
std::string TrimmedName(const std::string& typed);

// The file name for `extension` of a model named on a command line: the argument is a path,
// used whole (no length limit, blanks kept), with the file's own name cut at its first "." and
// turned into upper case ("models/beam1.ana", "LST" gives "models/BEAM1.LST").
std::filesystem::path ArgumentFileName(const std::string& argument, const std::string& extension);

}  // namespace kova
