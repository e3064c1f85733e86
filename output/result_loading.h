// Result loading: the counts, the nodes, elements, displacements and results of the two result
// files, the nodal averages of 2-D models, the outline of a 2-D mesh, the home window and the
// displacement scale factor.
#pragma once

#include "output/result_store.h"
#include "results/nodal_averages.h"
#include "results/result_reader.h"

namespace kova {

struct WorldView;

// The title line and the line of the three counts. Counts beyond the tables and element types
// outside 1 to 5 are refused with a ResultFileError.
void ReadCounts(ResultFileReader& mesh, ResultStore& store);

// Everything after the counts from both files, then the nodal averages and von Mises stresses of
// 2-D models. Element lines naming a node outside 1 to NodeCount are refused.
void LoadResults(ResultFileReader& mesh, ResultFileReader& nodalValues, ResultStore& store);

// The sides that belong to one element only, in element order (2-D types). More than the table's
// 600 edges is refused with a ResultFileError naming `meshName`.
void FindOutline(ResultStore& store, const std::string& meshName);

// Model size, home window (fitted into the view), largest displacements and DispScale. A home
// window that the screen mapping cannot hold is refused with a ResultFileError naming
// `meshName`.
void ScaleGeometry(ResultStore& store, WorldView& view, const std::string& meshName);

}  // namespace kova
