// The element type codes, the same in kovaip's model store, the analysis file, the mesh file and
// kovaop: 1 truss, 2 beam, 3 plane stress, 4 plane strain and 5 axisymmetric quadrilateral.
// kovaip's model has no type (0) until one is chosen.
#pragma once

namespace kova {

inline constexpr int kNoType = 0;
inline constexpr int kTruss = 1;
inline constexpr int kBeam = 2;
inline constexpr int kPlaneStress = 3;
inline constexpr int kPlaneStrain = 4;
inline constexpr int kAxisymmetric = 5;
inline constexpr int kMaxElementType = kAxisymmetric;

// The two-node bar types and the four-node quadrilateral types.
constexpr bool IsTwoNodeType(int type) {
  return type == kTruss || type == kBeam;
}
constexpr bool IsQuadrilateralType(int type) {
  return type >= kPlaneStress && type <= kAxisymmetric;
}

}  // namespace kova
