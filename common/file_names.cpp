// Model file names on case-sensitive and case-blind file systems alike.
#include "common/file_names.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

namespace kova {
namespace {

// Maps typed model names to file names, with upper case as the common form for both creating and
// comparing. The conversion changes only the letters a to z, so it does not depend on the locale,
// and other characters must match exactly. Names to be created have their last path component
// converted, while the search for an existing file converts both sides and returns the spelling
// found on disk.
std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

std::filesystem::path UpperCaseFileName(const std::filesystem::path& path) {
  if (!path.has_filename()) return path;
  return path.parent_path() / upper(path.filename().string());
}

std::string WithoutExtension(const std::string& name,
                             std::initializer_list<const char*> extensions) {
  const std::string fileName = std::filesystem::path(name).filename().string();
  for (const char* extension : extensions) {
    const std::string dotted = upper(std::string(".") + extension);
    // The strict comparison keeps a file called just ".MSH" from losing its whole name. For
    // "results/plate.MSH" the last 4 of 17 characters match, which leaves the 13 of
    // "results/plate".
    if (fileName.size() > dotted.size() &&
        upper(fileName.substr(fileName.size() - dotted.size())) == dotted) {
      return name.substr(0, name.size() - dotted.size());
    }
  }
  return name;
}

std::filesystem::path FindExistingFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!path.has_filename() || std::filesystem::is_regular_file(path, error)) return path;
  // An empty path cannot be listed, so "." stands in for it. The result is built from the original
  // parent, so no "./" appears in front of it.
  const std::filesystem::path folder =
      path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  const std::string wanted = upper(path.filename().string());
  std::vector<std::string> matches;
  // The error code overloads do not throw for a folder that cannot be read; the loop just ends.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (upper(name) == wanted && it->is_regular_file(error)) matches.push_back(name);
  }
  if (matches.empty()) return path;
  std::sort(matches.begin(), matches.end());
  return path.parent_path() / matches.front();
}

std::filesystem::path ArgumentFileName(const std::string& argument, const std::string& extension) {
  std::string name = argument;
  const std::size_t slash = name.find_last_of('/');
  // The search for the dot starts behind the last slash, so dots in folders survive:
  // "../run.2/beam1.x" with "LST" gives "../run.2/BEAM1.LST".
  const std::size_t own = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = name.find('.', own);
  if (dot != std::string::npos) name.resize(dot);
  return UpperCaseFileName(std::filesystem::path(name + "." + extension));
}

std::string TrimmedName(const std::string& typed) {
  const auto first = typed.find_first_not_of(" \t\r");
  // A name of blanks alone has no first character to cut from.
  if (first == std::string::npos) return "";
  const auto last = typed.find_last_not_of(" \t\r");
  return typed.substr(first, last - first + 1);
}

}  // namespace kova
