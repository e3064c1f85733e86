// A mesh as kovamsh takes it from Gmsh: the nodes, the elements per entity and element kind, and
// the physical groups with their names and entities. Nothing here knows Gmsh's library, so the
// conversion to a KOVA model can be built and tested without it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kova::mesh {

struct MeshNodes {
  std::vector<std::size_t> tags;  // Gmsh's node tags, unique and positive
  std::vector<double> xyz;        // x, y, z of each node, three per tag
};

// The elements of one kind on one entity, in Gmsh's order.
struct ElementBlock {
  int entityDim = 0;
  int entityTag = 0;
  int kind = 0;          // Gmsh's element type: 1 two-node line, 2 triangle, 3 quadrangle
  std::string kindName;  // Gmsh's name of the kind ("Triangle 6")
  int dim = 0;           // the kind's own dimension
  int order = 1;
  int nodesPerElement = 0;
  std::vector<std::size_t> elementTags;
  std::vector<std::size_t> nodeTags;  // nodesPerElement per element
};

struct PhysicalGroup {
  int dim = 0;
  int tag = 0;
  std::string name;
  std::vector<int> entities;  // the entities of dimension `dim` it holds
};

// Surface elements that Gmsh holds but does not hand over: one entity's triangles or
// quadrilaterals of two orders, of which Gmsh gives only the first order's.
struct LostElements {
  std::size_t count = 0;
  std::size_t firstTag = 0;  // 0 when Gmsh could not name one
  std::string kindName;      // the kind of the first
};

struct MeshData {
  MeshNodes nodes;
  std::vector<ElementBlock> blocks;
  std::vector<PhysicalGroup> groups;
  LostElements lost;
};

// Gmsh's element types that a KOVA model takes.
inline constexpr int kGmshPoint = 15;
inline constexpr int kGmshLine = 1;
inline constexpr int kGmshTriangle = 2;
inline constexpr int kGmshQuadrangle = 3;

}  // namespace kova::mesh
