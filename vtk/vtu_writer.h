// The result model as a VTK XML unstructured grid (NAME.vtu, ASCII) for ParaView.
#pragma once

#include <string>

#include "vtk/result_model.h"

namespace kova {

// VTK cell types of the elements.
inline constexpr int kVtkLine = 3;      // truss and beam elements
inline constexpr int kVtkTriangle = 5;  // a quadrilateral whose third and fourth nodes are equal
inline constexpr int kVtkQuad = 9;

// The whole .vtu file: the nodes as points (Z from a truss group), the elements of every group
// as cells of their own type, and as point data the displacements (a 3-component vector; its
// Z is the third nodal value unless the model has beams, whose third value is the rotation,
// written as "Rotation"), and for models with 2-D elements the averaged stresses "StressX",
// "StressY", "StressXY", "StressT" and "VonMises". Cell data: each element's "Group" number,
// and the results of truss and beam elements ("TrussForce", "TrussStress", "BeamAxialStress",
// "BeamFlexureStressI", "BeamFlexureStressJ", "BeamShearStress"; 0 on other cells) where the
// model has such groups. Reals are written in their shortest form that reads back exactly.
std::string VtuText(const ResultModel& model);

}  // namespace kova
