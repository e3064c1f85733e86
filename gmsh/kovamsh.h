// kovamsh: a Gmsh mesh or geometry made into a KOVA analysis file.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/element_types.h"

namespace kova::mesh {

inline constexpr const char* kKovamshVersion = "1.0";

struct KovamshCommand {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  std::filesystem::path file;
  ElementType elementType = ElementType::kNone;  // kNone: chosen from the mesh
  bool renumber = false;
  std::string problem;  // what is wrong with a command line that is a usage error
};

// FILE, --type TYPE (or --type=TYPE), --renumber, --help (-h) and --version, in any order.
KovamshCommand ParseKovamshCommand(const std::vector<std::string>& arguments);

// The whole program: 0 after NAME.ANA is written, 2 for a file that makes no model (or that
// Gmsh cannot read, or Gmsh crashing on it), 3 for an internal fault, 64 for a usage error.
int RunKovamsh(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace kova::mesh
