// The file names of one model: NAME.ELM, NAME.LOD, NAME.ANA, NAME.LST, NAME.MSH, NAME.NVL.
#include "analysis/run/file_table.h"

namespace kova {

std::string UsedModelName(const std::string& typed) {
  std::string name = typed.substr(0, kModelNameLength);
  const std::size_t first = name.find_first_not_of(" \t");
  name = first == std::string::npos ? std::string() : name.substr(first);
  const std::size_t blank = name.find_first_of(" \t\r");
  if (blank != std::string::npos) name.resize(blank);
  return name;
}

std::filesystem::path ModelFileName(const std::string& typed, const std::string& extension) {
  return ArgumentFileName(UsedModelName(typed), extension);
}

}  // namespace kova
