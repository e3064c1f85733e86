// The messages of the programs that read the result files, when a file is missing, is a folder
// or cannot be used: kovaop and kovavtk say the same.
#pragma once

#include <filesystem>
#include <string>

namespace kova {

// " cannot find mesh file NAME.MSH" and " cannot find nodal values file NAME.NVL".
std::string MissingMeshFileText(const std::filesystem::path& wanted);
std::string MissingNodalValuesFileText(const std::filesystem::path& wanted);

// " run kova NAME first to make the result files" when NAME.ANA is there beside the missing
// result files (NAME as given, the file's own name in upper case); empty otherwise.
std::string RunKovaFirstText(const std::string& modelName);

// " NAME.MSH is a folder, not a file".
std::string FolderNotFileText(const std::filesystem::path& path);

// The reader's message, then "<program>: the result files cannot be used, <consequence>"
// ("KOVAOP", "nothing plotted").
std::string UnusableResultsText(const std::string& problem, const std::string& program,
                                const std::string& consequence);

}  // namespace kova
