// kovamsh: a Gmsh mesh or geometry made into a KOVA analysis file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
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
  std::optional<std::string> title;  // the analysis file's title; unset: "TITLE: " and FILE's name
  std::uint64_t memoryMib = 0;       // Gmsh's address-space limit; 0: by the file's size
  std::string problem;               // what is wrong with a command line that is a usage error
};

// FILE, --type TYPE, --title TEXT, --memory MIB (each also as --type=TYPE and so on),
// --renumber, --help (-h) and --version, in any order.
KovamshCommand ParseKovamshCommand(const std::vector<std::string>& arguments);

// The address space Gmsh gets for a file of `fileSize` bytes on a machine of `machineMemory`
// bytes: a base that meshes of a few million nodes fit in, and more for a larger file, but never
// more than the machine has.
std::uint64_t MemoryLimit(std::uint64_t fileSize, std::uint64_t machineMemory);

// The whole program: 0 after NAME.ANA is written, 2 for a file that makes no model (or that
// Gmsh cannot read, or Gmsh crashing on it, or the file trying what the sandbox does not allow,
// or needing more memory than its limit), 3 for an internal fault, 64 for a usage error.
int RunKovamsh(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace kova::mesh
