// kovamsh's child: Gmsh in the sandbox reading (and meshing) the file, the conversion, and the
// files written into the descriptors its parent made; all it has to say goes to the parent as
// records, never to the terminal.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "gmsh/kovamsh.h"

namespace kova::mesh {

// The records the child sends besides the sandbox's own.
inline constexpr char kVersionRecord = 'V';  // Gmsh's version
inline constexpr char kStepRecord = 'S';     // a step starts: one of GmshStep's bytes, or these two
inline constexpr char kConverting = 'C';
inline constexpr char kWriting = 'W';
inline constexpr char kOutRecord = 'O';     // text for the standard output
inline constexpr char kErrorRecord = 'E';   // text for the error stream
inline constexpr char kMemoryRecord = 'N';  // an allocation failed under the limit
inline constexpr char kDoneRecord = 'D';  // the files are written: the map's flag, then the summary

struct MeshRun {
  std::filesystem::path file, ana, map;
  std::string shown;      // FILE as the user wrote it
  bool geometry = false;  // a .geo, to be meshed
  KovamshCommand command;
  std::uint64_t memoryLimit = 0;  // bytes
  std::filesystem::path home;     // the child's temporary folder
};

// The child's work; its exit status. `records` is the descriptor of its records, `ana` and
// `map` those of the temporary files for NAME.ANA and NAME.MAP.
int ConvertInChild(const MeshRun& run, int records, int ana, int map);

}  // namespace kova::mesh
