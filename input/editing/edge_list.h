// The boundary edge list of a 2-D mesh and the nodal shares of an edge pressure, from numbers
// alone.
#pragma once

#include <vector>

#include "input/model/model_store.h"

namespace kova::input {

// The number of corners of a 2-D element: 3 when NodeK = NodeL (a triangle), else 4.
int CornerCount(const Element& element);

// The free sides of the elements 1 .. ElementCount, each in its element's node order: a side is
// free when no other element has a side with the same two nodes, in either order. Every free
// side is found, however many there are.
std::vector<Edge> FreeSides(const ModelStore& model);

// The free sides as the boundary edge list: at most kMaxEdges sides are written to `edges`; the
// return value is the number of free sides found, which may be larger (the caller then refuses
// the list).
int BuildEdgeList(const ModelStore& model, Table<Edge, kMaxEdges>& edges);

// The load of pressure p on the side from A to B: p (YA - YB) in X and p (XB - XA) in Y, so a
// positive pressure pushes to the left of A to B; axisymmetric models multiply both by the mean
// radius (XA + XB) / 2. Each end node takes half.
struct EdgeShare {
  double x = 0, y = 0;  // the half that goes to each end node
};
EdgeShare PressureShare(const ModelStore& model, const Edge& edge, double pressure);

}  // namespace kova::input
