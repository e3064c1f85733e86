// A KOVA model, as kova reads it from NAME.ANA, written as a CalculiX input deck NAME.inp, so
// that ccx analyses the same structure under the same loads.
//
// - Trusses are T3D2 with the area on the solid section; plane stress is CPE4 (CPE3 for a
//   triangle) with the plane strain constants that give plane stress exactly,
//   E* = E (1 + 2 nu) / (1 + nu)^2 and nu* = nu / (1 + nu), since ccx builds its 2-D elements
//   from a layer of bricks; plane strain is CPE4 (CPE3); axisymmetric is CAX4 (CAX3), with
//   every load times 2 pi, as ccx takes loads for the whole circumference and KOVA per radian.
//   Beams are refused: ccx expands them to 3-D and would not match KOVA's plane frames.
// - Every material set of every group is an element set with its own material and section.
// - Boundary codes become *BOUNDARY; an inclined roller becomes an *EQUATION with kova's own
//   choice of slave direction and factor, and a load on the slave direction moves to the master
//   direction times the factor, as kova moves it.
// - Every load case is a step whose loads replace the previous step's, printing the
//   displacements of all nodes to NAME.dat and writing them to NAME.frd.
// Nodes that no element uses carry no stiffness and are left out, with their loads.
#pragma once

#include <stdexcept>
#include <string>

#include "common/analysis_model.h"

namespace kova {

// A model that kovainp does not write, with the reason.
class InpRefusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct InpDeck {
  std::string text;
  std::size_t nodes = 0;     // written (used by an element)
  std::size_t elements = 0;  // of all groups
  std::size_t steps = 0;     // one per load case
  // Axisymmetric triangles, written as CAX3: a different element from kova's (a quadrilateral
  // with its last node repeated, integrated at four points), whose results differ a little.
  std::size_t axisymmetricTriangles = 0;
};

// The deck for `model`, read from the file `sourceName` (named in its first comment line). The
// title and the name reach the deck with their control and non-ASCII bytes written out as \xNN
// (common/printable_bytes.h), so that neither can start a line of its own.
InpDeck CalculixInput(const AnalysisModel& model, const std::string& sourceName);

// A real as the deck writes it: 13 significant digits, at most 20 characters (ccx reads no more
// of a field, and a longer one silently loses its exponent).
std::string InpReal(double value);

}  // namespace kova
