// The one door to Gmsh's library: opens a mesh (.msh) or a geometry (.geo, meshed in 2-D by
// Gmsh) and hands over its nodes, elements and physical groups.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gmsh/mesh_data.h"

namespace kova::mesh {

// Gmsh could not read or mesh the file; the text is Gmsh's own.
class GmshError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The steps of a read, so that a crash inside Gmsh can be told by where it happened.
enum class GmshStep : char { kReading = 'R', kMeshing = 'M', kTaking = 'T' };

struct GmshRead {
  MeshData mesh;
  std::vector<std::string> notes;  // what kovamsh changed about the meshing, for the user
};

struct GmshHooks {
  // Gmsh has started, with its version, and the file has not been opened yet.
  std::function<void(const std::string& version)> started;
  // Told each step before it starts.
  std::function<void(GmshStep)> step;
  // Gmsh's end tidies its files; a process that ends right after the read may leave it out
  // (the model is freed all the same).
  bool finalize = true;
};

// Reads `file` through Gmsh; `geometry` meshes it in 2-D first.
GmshRead ReadWithGmsh(const std::filesystem::path& file, bool geometry, const GmshHooks& hooks);
inline GmshRead ReadWithGmsh(const std::filesystem::path& file, bool geometry,
                             const std::function<void(GmshStep)>& step) {
  return ReadWithGmsh(file, geometry, GmshHooks{nullptr, step, true});
}

// Gmsh's version, "4.8.4".
std::string GmshVersion();

}  // namespace kova::mesh
