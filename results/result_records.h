// The records of the mesh and nodal values files one at a time, as kovaop and kovavtk read
// them: a group's counts and element type, a node's coordinates, an element's nodes, a node's
// displacements, an element's results; and the count of the element groups behind the first.
#pragma once

#include <array>
#include <istream>
#include <string>
#include <vector>

#include "common/element_types.h"
#include "results/nodal_averages.h"
#include "results/result_items.h"
#include "results/result_reader.h"

namespace kova {

// A count of a group's header line ("node", "element") from 1 to `most`. Any other is refused
// as "the node count 0 is outside 1 to 600", or, with `holder` and above `most`, as "the node
// count 700 is beyond the 600 " + holder.
int ReadCount(ResultFileReader& mesh, const std::string& what, int most,
              const std::string& holder = "");

// The element type of a group's header line, the one place where the file's code becomes an
// ElementType; a code outside 1 to 5 is refused.
ElementType ReadElementType(ResultFileReader& mesh);

// The results of a truss (force, stress) or beam element (axial stress, flexure stress at I
// and at J, shear stress): 2 or 4.
int LineResultCount(ElementType type);

// The coordinates of one node line; Z is 0 where the line has none.
struct NodePoint {
  double x = 0, y = 0, z = 0;
};

// Node n's X and Y, and its Z `withZ` (a truss group's lines), each at most `largest` in
// magnitude; the rest of its line is passed over.
NodePoint ReadNode(ResultFileReader& mesh, int n, bool withZ, double largest);

// The `corners` node numbers of element e of a group of `nodeCount` nodes, each from 1 to
// nodeCount; the rest of its line is passed over.
ElementNodes ReadElementNodes(ResultFileReader& mesh, int e, int corners, int nodeCount);

// Node n's displacements, any finite values; the rest of its line is passed over.
NodeDisplacement ReadDisplacement(ResultFileReader& values, int n);

// The 16 corner values of 2-D element e, each at most `largest` in magnitude.
void ReadCornerStresses(ResultFileReader& values, int e, double largest, CornerStresses& corners);

// The LineResultCount(type) results of line element e, each at most `largest` in magnitude;
// the slots behind them 0.
using LineResults = std::array<double, 4>;
LineResults ReadLineResults(ResultFileReader& values, int e, ElementType type, double largest);

// The element groups after the first in a mesh file read up to the end of the first group's
// element lines: each a header line of three counts, its node lines and its element lines.
// Anything that does not read so ends the count.
int CountFurtherGroups(std::istream& mesh);
// The element types of those groups, in order (kNone for a code outside 1 to 5).
std::vector<ElementType> FurtherGroupTypes(std::istream& mesh);

}  // namespace kova
