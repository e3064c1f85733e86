// Reading meshes and geometries through Gmsh's C++ API (Debian's libgmsh-dev, GPL).
#include "gmsh/gmsh_reader.h"

#include <gmsh.h>

#include <algorithm>
#include <map>
#include <new>
#include <unordered_set>

namespace kova::mesh {
namespace {

// Gmsh keeps one global session; this starts it quietly (no terminal output, no user settings
// file) and ends it whatever happens in between; a process that is to end without Gmsh's end
// only frees the model.
class GmshSession {
 public:
  explicit GmshSession(bool finalize = true) : finalize_(finalize) {
    gmsh::initialize(0, nullptr, false);
    gmsh::option::setNumber("General.Terminal", 0);
  }
  ~GmshSession() {
    try {
      if (finalize_) {
        gmsh::finalize();
      } else {
        gmsh::model::remove();
      }
    } catch (...) {
    }
  }
  GmshSession(const GmshSession&) = delete;
  GmshSession& operator=(const GmshSession&) = delete;

 private:
  bool finalize_;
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

// The physical groups and their entities, from each entity's groups: asking for each group's
// entities would go through every entity once a group.
void takeGroups(const gmsh::vectorpair& entities, MeshData& mesh) {
  gmsh::vectorpair groups;
  gmsh::model::getPhysicalGroups(groups);
  std::map<std::pair<int, int>, std::size_t> position;
  for (const auto& [dim, tag] : groups) {
    PhysicalGroup g;
    g.dim = dim;
    g.tag = tag;
    gmsh::model::getPhysicalName(dim, tag, g.name);
    position.emplace(std::make_pair(dim, tag), mesh.groups.size());
    mesh.groups.push_back(std::move(g));
  }
  std::vector<int> tags;
  for (const auto& [dim, entity] : entities) {
    gmsh::model::getPhysicalGroupsForEntity(dim, entity, tags);
    for (const int tag : tags) {
      const auto it = position.find({dim, tag});
      if (it != position.end()) mesh.groups[it->second].entities.push_back(entity);
    }
  }
}

// Gmsh keeps one order of triangles and of quadrilaterals per surface: elements of a second
// order on the same surface are counted but not handed over. Finds how many, and the first of
// them by its tag (the tags Gmsh has but did not hand over).
void findLostElements(MeshData& mesh) {
  std::size_t triangles = 0, quadrilaterals = 0;
  std::unordered_set<std::size_t> known;
  std::size_t largest = 0;
  for (const ElementBlock& b : mesh.blocks) {
    if (b.dim == 2 && b.kindName.rfind("Triangle", 0) == 0) triangles += b.elementTags.size();
    if (b.dim == 2 && b.kindName.rfind("Quadrilateral", 0) == 0) {
      quadrilaterals += b.elementTags.size();
    }
  }
  double heldTriangles = 0, heldQuadrilaterals = 0;
  gmsh::option::getNumber("Mesh.NbTriangles", heldTriangles);
  gmsh::option::getNumber("Mesh.NbQuadrangles", heldQuadrilaterals);
  const double lost = std::max(0.0, heldTriangles - static_cast<double>(triangles)) +
                      std::max(0.0, heldQuadrilaterals - static_cast<double>(quadrilaterals));
  if (lost < 1) return;
  mesh.lost.count = static_cast<std::size_t>(lost);
  for (const ElementBlock& b : mesh.blocks) {
    for (const std::size_t tag : b.elementTags) {
      known.insert(tag);
      largest = std::max(largest, tag);
    }
  }
  for (std::size_t tag = 1; tag <= largest + mesh.lost.count; ++tag) {
    if (known.count(tag)) continue;
    int type = 0;
    std::vector<std::size_t> nodes;
    try {
      gmsh::model::mesh::getElement(tag, type, nodes);
    } catch (...) {
      continue;
    }
    KindProperties p;
    std::vector<double> local;
    int primary = 0;
    gmsh::model::mesh::getElementProperties(type, p.name, p.dim, p.order, p.nodes, local, primary);
    if (p.dim != 2) continue;
    mesh.lost.firstTag = tag;
    mesh.lost.kindName = p.name;
    return;
  }
}

MeshData takeMesh() {
  MeshData mesh;
  std::vector<double> parametric;
  gmsh::model::mesh::getNodes(mesh.nodes.tags, mesh.nodes.xyz, parametric, -1, -1, false, false);

  std::map<int, KindProperties> kinds;
  gmsh::vectorpair entities;
  gmsh::model::getEntities(entities);
  for (const auto& [dim, tag] : entities) {
    std::vector<int> types;
    std::vector<std::vector<std::size_t>> elementTags, nodeTags;
    gmsh::model::mesh::getElements(types, elementTags, nodeTags, dim, tag);
    for (std::size_t t = 0; t < types.size(); ++t) {
      auto known = kinds.find(types[t]);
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

  takeGroups(entities, mesh);
  findLostElements(mesh);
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

GmshRead ReadWithGmsh(const std::filesystem::path& file, bool geometry, const GmshHooks& hooks) {
  GmshSession session(hooks.finalize);
  GmshRead read;
  const auto step = [&](GmshStep s) {
    if (hooks.step) hooks.step(s);
  };
  try {
    std::string version;
    gmsh::option::getString("General.Version", version);
    if (hooks.started) hooks.started(version);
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
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    throw GmshError(e.what());
  }
  return read;
}

}  // namespace kova::mesh
