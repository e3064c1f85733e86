// A Gmsh mesh turned into a KOVA model: one element group of the mesh's highest dimension, the
// supports, forces, pressures and materials its physical groups name, one load case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/element_types.h"
#include "gmsh/mesh_data.h"

namespace kova::mesh {

// Why a mesh makes no model; the text names what is wrong ("physical group ... fits no rule").
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ConvertOptions {
  ElementType elementType = ElementType::kNone;  // kNone: chosen from the mesh
  bool renumber = false;                         // reverse Cuthill-McKee instead of Gmsh's order
};

// The largest coordinate a model takes, either way: the elements multiply two coordinates.
inline constexpr double kLargestCoordinate = 1e150;

inline constexpr std::uint8_t kFixX = 1, kFixY = 2, kFixZ = 4;

// The model by KOVA node number: entry i of each node array belongs to node i + 1.
struct KovaModel {
  ElementType elementType = ElementType::kNone;
  int nodesPerElement = 0;  // 2 for bars, 4 for quadrilaterals (a triangle repeats its third)

  std::vector<std::size_t> gmshTag;
  std::vector<double> x, y;
  std::vector<std::uint8_t> fixed;  // kFixX | kFixY | kFixZ
  std::vector<double> rollerAngle;  // degrees; NaN for a node on no roller
  std::vector<double> fx, fy, mz;   // the one load case

  std::vector<std::vector<double>> materials;  // constants of set 1, 2, ...
  std::vector<std::int32_t> elementNodes;      // 0-based node indexes, nodesPerElement each
  std::vector<std::int32_t> elementMaterial;   // set number, from 1

  std::int64_t turnedElements = 0;  // elements that ran clockwise in the mesh
  std::int64_t pressureSides = 0;   // element sides that carry a pressure

  std::int64_t nodeCount() const { return static_cast<std::int64_t>(x.size()); }
  std::int64_t elementCount() const {
    return nodesPerElement == 0 ? 0
                                : static_cast<std::int64_t>(elementNodes.size()) / nodesPerElement;
  }
  bool onRoller(std::size_t node) const { return rollerAngle[node] == rollerAngle[node]; }
  // Some KOVA number differs from its node's Gmsh tag.
  bool numbersDiffer() const;
};

// Builds the model or refuses the mesh with a ConversionError.
KovaModel ConvertMesh(const MeshData& mesh, const ConvertOptions& options);

// "plane stress", "truss", ... for messages.
std::string ElementTypeName(ElementType elementType);

}  // namespace kova::mesh
