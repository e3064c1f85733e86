// The result files of a model as kovaop and kovavtk find them: the model name a user gives,
// the file names made from it, and the opening of an existing file found case-blind.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace kova {

// The model names a user may give for the result files: NAME, NAME.MSH or NAME.NVL.
std::string ResultModelName(const std::string& given);

// The mesh and nodal values file names for a model name: the file's own name in upper case
// with its extension, the folders in front of it as typed.
std::filesystem::path MeshFileName(const std::string& modelName);
std::filesystem::path NodalValuesFileName(const std::string& modelName);

// A folder opens like a file on some systems and then reads as an empty file; it is named for
// what it is instead.
bool IsFolder(const std::filesystem::path& path);

// Opens the existing file `wanted`, found case-blind (`found` is the name found), into `file`.
// Empty when it is open; otherwise the message: FolderNotFileText(found) for a folder, which is
// not opened, or missingText(wanted).
std::string OpenResultFile(const std::filesystem::path& wanted, std::ifstream& file,
                           std::filesystem::path& found,
                           std::string (*missingText)(const std::filesystem::path&));

}  // namespace kova
