// Reading meshes and geometries through Gmsh's C++ API (Debian's libgmsh-dev, GPL).
#include "gmsh/gmsh_reader.h"

#include <gmsh.h>

#include <map>

namespace kova::mesh {
namespace {

// Gmsh keeps one global session; this starts it quietly (no terminal output, no user settings
// file) and ends it whatever happens in between.
class GmshSession {
 public:
  GmshSession() {
    // The order matters: an option can only be set once the session exists.
    gmsh::initialize(0, nullptr, false);
    gmsh::option::setNumber("General.Terminal", 0);
  }
  ~GmshSession() { gmsh::finalize(); }
  GmshSession(const GmshSession&) = delete;
  GmshSession& operator=(const GmshSession&) = delete;
};

// "Frontal-Delaunay for Quads" (8) crashes Gmsh 4.8 on plain surfaces such as an annulus;
// Frontal-Delaunay (6) with every surface recombined gives a quadrilateral mesh as well.
void avoidCrashingAlgorithm(const std::string& version, std::vector<std::string>& notes) {
  double algorithm = 0;
  // The option is read after the file has been opened, because a .geo file sets its mesh options
  // while it is being read.
  gmsh::option::getNumber("Mesh.Algorithm", algorithm);
  // Matches the start of the text, with the dot behind the 8 included: "4.8.4" passes, "4.10.1"
  // and "4.80" do not.
  if (algorithm != 8 || version.rfind("4.8.", 0) != 0) return;
  gmsh::option::setNumber("Mesh.Algorithm", 6);
  gmsh::option::setNumber("Mesh.RecombineAll", 1);
  notes.push_back(
      "the file asks for Mesh.Algorithm = 8 (Frontal-Delaunay for Quads), which"
      " crashes in Gmsh " +
      version +
      "; meshed with Mesh.Algorithm = 6"
      " (Frontal-Delaunay) and Mesh.RecombineAll = 1 instead, which gives"
      " quadrilaterals too");
}

struct KindProperties {
  std::string name;
  int dim = 0, order = 1, nodes = 0;
};

// Copies everything out of Gmsh's current model, so the result stays valid after the session ends.
// It has to run while the session is open and, for a geometry, after the meshing.
MeshData takeMesh() {
  MeshData mesh;
  std::vector<double> parametric;
  // The two -1 ask for the nodes of all entities at once; the last false leaves `parametric`
  // empty. `xyz` holds three coordinates for each tag, in the same order.
  gmsh::model::mesh::getNodes(mesh.nodes.tags, mesh.nodes.xyz, parametric, -1, -1, false, false);

  std::map<int, KindProperties> kinds;
  gmsh::vectorpair entities;
  gmsh::model::getEntities(entities);
  for (const auto& [dim, tag] : entities) {
    std::vector<int> types;
    std::vector<std::vector<std::size_t>> elementTags, nodeTags;
    // The three lists run in parallel: elementTags[t] and nodeTags[t] belong to types[t], the node
    // tags of one element standing in a row.
    gmsh::model::mesh::getElements(types, elementTags, nodeTags, dim, tag);
    for (std::size_t t = 0; t < types.size(); ++t) {
      auto known = kinds.find(types[t]);
      // Gmsh is asked once for each element type; later blocks of that type take the answer from
      // the map.
      if (known == kinds.end()) {
        KindProperties p;
        std::vector<double> local;
        int primary = 0;
        gmsh::model::mesh::getElementProperties(types[t], p.name, p.dim, p.order, p.nodes, local,
                                                primary);
        known = kinds.emplace(types[t], p).first;
      }
      ElementBlock block;
      block.entityDim = dim;
      block.entityTag = tag;
      block.kind = types[t];
      block.kindName = known->second.name;
      block.dim = known->second.dim;
      block.order = known->second.order;
      block.nodesPerElement = known->second.nodes;
      block.elementTags = std::move(elementTags[t]);
      block.nodeTags = std::move(nodeTags[t]);
      mesh.blocks.push_back(std::move(block));
    }
  }

  gmsh::vectorpair groups;
  gmsh::model::getPhysicalGroups(groups);
  for (const auto& [dim, tag] : groups) {
    PhysicalGroup g;
    g.dim = dim;
    g.tag = tag;
    gmsh::model::getPhysicalName(dim, tag, g.name);
    // These entity tags, with the group's dimension, are what link a group to its blocks through
    // entityDim and entityTag.
    gmsh::model::getEntitiesForPhysicalGroup(dim, tag, g.entities);
    mesh.groups.push_back(std::move(g));
  }
  return mesh;
}

}  // namespace

// Starts and ends a session of its own. As Gmsh has just one, calling this from `step` would end
// the session of the read in progress.
std::string GmshVersion() {
  GmshSession session;
  std::string version;
  gmsh::option::getString("General.Version", version);
  return version;
}

GmshRead ReadWithGmsh(const std::filesystem::path& file, bool geometry,
                      const std::function<void(GmshStep)>& step) {
  GmshSession session;
  GmshRead read;
  try {
    std::string version;
    gmsh::option::getString("General.Version", version);
    step(GmshStep::kReading);
    gmsh::open(file.string());
    if (geometry) {
      avoidCrashingAlgorithm(version, read.notes);
      step(GmshStep::kMeshing);
      gmsh::model::mesh::generate(2);
    }
    step(GmshStep::kTaking);
    read.mesh = takeMesh();
  } catch (const std::string& message) {
    throw GmshError(message);
  } catch (const std::exception& e) {
    throw GmshError(e.what());
  }
  return read;
}

}  // namespace kova::mesh
