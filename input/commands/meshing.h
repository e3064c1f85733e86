// GENMESH: automatic 2-D mesh generation over a region outlined by lines and arcs.
#pragma once

#include "input/editing/mesh_grid.h"
#include "input/screen/input_state.h"

namespace kova::input {

// Asks for the element type and material where needed, walks the boundary counter-clockwise
// from a start point (each line or arc with its number of elements and grid direction), fills
// and smooths the interior, and shows the mesh until the user keeps or discards it. The finite
// element model stays exactly as it was unless the user keeps the mesh, which then replaces
// it. Lines and arcs picked against their stored sense are reversed for good.
void GenerateMesh(InputState& state);

// The preview of a mesh: the drawing area cleared, a "*" at every node and the outline of
// every element.
void ShowMeshPreview(InputState& state, const MeshPreview& mesh);

}  // namespace kova::input
