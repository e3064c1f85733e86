// The result model as a VTK XML unstructured grid (NAME.vtu) for ParaView: data arrays as text,
// or as raw binary data appended behind the XML, as VTK's readers take it.
#pragma once

#include <iosfwd>
#include <string>

#include "results/result_model.h"

namespace kova {

// VTK cell types of the elements.
inline constexpr int kVtkLine = 3;      // truss and beam elements
inline constexpr int kVtkTriangle = 5;  // a quadrilateral whose third and fourth nodes are equal
inline constexpr int kVtkQuad = 9;

// How the data arrays are written: as text, or as raw little-endian binary appended behind the
// XML (each array a 64-bit byte count and its values), a fifth of the size and read far faster.
enum class VtuEncoding { kText, kAppended };

// Up to this many nodes kovavtk writes text; beyond, appended binary data.
inline constexpr int kTextNodeLimit = 10000;

// The whole .vtu file: the nodes as points (Z from a truss group), the elements of every group
// as cells of their own type, and as point data the displacements (a 3-component vector; its
// Z is the third nodal value unless the model has beams, whose third value is the rotation,
// written as "Rotation"), and for models with 2-D elements the averaged stresses "StressX",
// "StressY", "StressXY", "StressT" and "VonMises". Cell data: each element's "Group" number,
// and the results of truss and beam elements ("TrussForce", "TrussStress", "BeamAxialStress",
// "BeamFlexureStressI", "BeamFlexureStressJ", "BeamShearStress"; 0 on other cells) where the
// model has such groups. Text reals are written in their shortest form that reads back exactly;
// binary reals are the doubles themselves.
void WriteVtu(const ResultModel& model, VtuEncoding encoding, std::ostream& out);

// The same as a string.
std::string VtuText(const ResultModel& model, VtuEncoding encoding = VtuEncoding::kText);

}  // namespace kova
