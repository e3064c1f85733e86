// The element types, the same in kovaip's model store, the analysis file, the mesh file and
// kovaop: 1 truss, 2 beam, 3 plane stress, 4 plane strain and 5 axisymmetric quadrilateral.
// kovaip's model has no type (kNone, code 0) until one is chosen. A program holds the type as
// an ElementType; the integer code appears only where a file is read or written.
#pragma once

#include <cstdint>
#include <optional>

namespace kova {

enum class ElementType : std::int32_t {
  kNone = 0,
  kTruss = 1,
  kBeam = 2,
  kPlaneStress = 3,
  kPlaneStrain = 4,
  kAxisymmetric = 5,
};

inline constexpr int kMaxElementTypeCode = 5;

// The code a file holds for the type.
constexpr std::int32_t CodeOf(ElementType type) {
  return static_cast<std::int32_t>(type);
}

// The type of a code 0 to 5 as a file holds it; nothing for any other code.
constexpr std::optional<ElementType> ElementTypeOfCode(std::int64_t code) {
  if (code < 0 || code > kMaxElementTypeCode) return std::nullopt;
  return static_cast<ElementType>(code);
}

// The two-node bar types and the four-node quadrilateral types.
constexpr bool IsTwoNodeType(ElementType type) {
  return type == ElementType::kTruss || type == ElementType::kBeam;
}
constexpr bool IsQuadrilateralType(ElementType type) {
  return type == ElementType::kPlaneStress || type == ElementType::kPlaneStrain ||
         type == ElementType::kAxisymmetric;
}

// The number of nodes of an element of the type: 4 for the 2-D types, otherwise 2.
constexpr int NodesPerElement(ElementType type) {
  return IsQuadrilateralType(type) ? 4 : 2;
}

}  // namespace kova
