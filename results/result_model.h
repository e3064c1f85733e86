// The whole result of an analysis as the two files hold it: every element group of the mesh file,
// the displacements and element results of the nodal values file, and the corner stresses of
// the 2-D elements averaged at the nodes. The tables grow with the files; there is no limit of
// their own.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/element_types.h"
#include "results/nodal_averages.h"
#include "results/result_items.h"
#include "results/result_reader.h"
#include "results/result_records.h"

namespace kova {

struct ResultGroup {
  ElementType elementType = ElementType::kTruss;
  // Elements 1 to n in slots 0 to n - 1; truss and beam elements use NodeI and NodeJ.
  std::vector<ElementNodes> elements;
  // Truss: force, stress; beam: axial stress, flexure stress at I and at J, shear stress. Empty
  // for 2-D groups, whose corner values go into the nodal averages.
  std::vector<LineResults> lineResults;

  bool isTwoD() const { return IsQuadrilateralType(elementType); }
};

struct ResultModel {
  std::string title;
  int nodeCount = 0;
  // Nodes 1 to NodeCount in slots 1 to NodeCount (slot 0 unused), as in kovaop's result store.
  std::vector<double> x, y, z;  // z from a truss group, 0 without one
  std::vector<NodeDisplacement> displacement;
  std::vector<ResultGroup> groups;
  // The nodal averages over the 2-D elements of every group; all 0 at a node without one.
  std::vector<int> elementsAtNode;
  std::vector<NodalStressRow> nodalStress;

  int ElementCount() const;
  bool Has(ElementType elementType) const;
  bool HasTwoD() const;
};

// Reads both files to their ends: the title, then every group block of the mesh file (its
// counts, NodeCount node lines, its element lines) until the file ends, and from the nodal
// values file the displacements and every group's element results in group order. Refuses
// with a ResultFileError whatever it cannot use: counts outside 1 to 100000000, a group whose node
// count differs from the first, an element type outside 1 to 5, a node number outside 1 to
// NodeCount, a file that ends early or holds something that is not its numbers.
ResultModel LoadResultModel(ResultFileReader& mesh, ResultFileReader& nodalValues);

}  // namespace kova
