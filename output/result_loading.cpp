// Reading the mesh and nodal values files into the result store, and the derived values.
#include "output/result_loading.h"

#include <cmath>
#include <span>
#include <vector>

#include "results/mesh_outline.h"
#include "results/result_records.h"
#include "toolkit/interaction/world.h"

namespace kova {
namespace {

// Where results beyond kovaop's tables can be seen, on a line of its own.
const char* const kLargerResultsText = "\n kovavtk writes results of any size for ParaView";

// A count beyond kovaop's tables.
const std::string kHoldsText = std::string("kovaop holds") + kLargerResultsText;

// Two passes over the elements: the first counts how many meet at each node, the second adds every
// element's corner stresses into the rows of its nodes. The counts must be complete before the
// second pass, which hands them to AddCornerStresses for the nodal averages.
void loadTwoD(ResultFileReader& values, ResultStore& store) {
  store.elementsAtNode.fill(0);
  for (int e = 1; e <= store.elementCount; ++e) {
    CountCorners(store.elementNodes[e], store.elementsAtNode);
  }
  for (int e = 1; e <= store.elementCount; ++e) {
    CornerStresses corners;
    ReadCornerStresses(values, e, kLargestResultValue, corners);
    AddCornerStresses(store.elementNodes[e], corners, store.elementsAtNode, store.resultValues);
  }
  // Von Mises goes into a node's row only after the last element has added its share; earlier it
  // would be worked out from partial stresses.
  for (int n = 1; n <= store.nodeCount; ++n) SetVonMises(store.resultValues[n]);
}

// Rows are elements here, not nodes. The table is sized by kMaxResultNodes, so this holds only
// while kMaxResultElements is no larger; both are 600.
void loadLine(ResultFileReader& values, ResultStore& store) {
  for (int e = 1; e <= store.elementCount; ++e) {
    const LineResults results = ReadLineResults(values, e, store.elementType, kLargestResultValue);
    // LineResults counts from 0, the store's columns from 1.
    for (int c = 1; c <= store.valuesPerElement; ++c) store.resultValues[e][c] = results[c - 1];
  }
}

}  // namespace

void ReadCounts(ResultFileReader& mesh, ResultStore& store) {
  std::string title = mesh.readLine("the title line");
  if (title.size() > kMaxTitleLength) title.resize(kMaxTitleLength);
  store.meshTitle = title;
  store.nodeCount = ReadCount(mesh, "node", kMaxResultNodes, kHoldsText);
  store.elementCount = ReadCount(mesh, "element", kMaxResultElements, kHoldsText);
  store.elementType = ReadElementType(mesh);
  // Drops what is left of the counts line, so that LoadResults starts at the line after it.
  mesh.skipLine();
  store.nodesPerElement = NodesPerElement(store.elementType);
  store.valuesPerElement =
      IsTwoNodeType(store.elementType) ? LineResultCount(store.elementType) : 5;
}

// Needs the counts, type and sizes set by ReadCounts. The order of the loops is the order of the
// data in each file: nodes then elements in the mesh, displacements then stresses in the nodal
// values.
void LoadResults(ResultFileReader& mesh, ResultFileReader& nodalValues, ResultStore& store) {
  for (int n = 1; n <= store.nodeCount; ++n) {
    const NodePoint point = ReadNode(mesh, n, false, kLargestResultValue);
    store.nodeX[n] = point.x;
    store.nodeY[n] = point.y;
  }
  for (int e = 1; e <= store.elementCount; ++e) {
    store.elementNodes[e] = ReadElementNodes(mesh, e, store.nodesPerElement, store.nodeCount);
  }
  // Cleared before loading because loadTwoD adds into these rows instead of setting them.
  for (auto& row : store.resultValues) row.fill(0.0);
  for (int n = 1; n <= store.nodeCount; ++n) store.nodeDisp[n] = ReadDisplacement(nodalValues, n);
  if (store.isTwoD()) {
    loadTwoD(nodalValues, store);
  } else {
    loadLine(nodalValues, store);
  }
}

void FindOutline(ResultStore& store, const std::string& meshName) {
  store.outlineCount = 0;
  // Row 0 of the element table is unused, so the span starts at element 1.
  const std::vector<MeshSide> sides = OutlineSides(
      std::span(store.elementNodes).subspan(1, static_cast<std::size_t>(store.elementCount)),
      store.nodeCount);
  if (sides.size() > static_cast<std::size_t>(kMaxOutlineEdges)) {
    throw ResultFileError(meshName + ": the mesh has more than the " +
                          std::to_string(kMaxOutlineEdges) + " outline edges kovaop holds" +
                          kLargerResultsText);
  }
  for (const MeshSide& side : sides) {
    // The count is raised first, so edges fill 1 to outlineCount and entry 0 stays unused.
    store.outlineEdges[++store.outlineCount] = {side.node1, side.node2};
  }
}

void ScaleGeometry(ResultStore& store, WorldView& view, const std::string& meshName) {
  double xmin = 1.0E20, ymin = 1.0E20, xmax = -1.0E20, ymax = -1.0E20;
  for (int n = 1; n <= store.nodeCount; ++n) {
    if (store.nodeX[n] < xmin) xmin = store.nodeX[n];
    if (store.nodeX[n] > xmax) xmax = store.nodeX[n];
    if (store.nodeY[n] < ymin) ymin = store.nodeY[n];
    if (store.nodeY[n] > ymax) ymax = store.nodeY[n];
  }
  const double dx = xmax - xmin;
  const double dy = ymax - ymin;
  store.modelSize = dy > dx ? dy : dx;
  const double cx = (xmax + xmin) / 2;
  const double cy = (ymax + ymin) / 2;
  // 0.6 of the extent on both sides of the centre leaves a margin of a tenth at each edge: x from
  // 0 to 10 gives a window from -1 to 11.
  store.homeXMin = cx - 0.6 * dx;
  store.homeXMax = cx + 0.6 * dx;
  store.homeYMin = cy - 0.6 * dy;
  store.homeYMax = cy + 0.6 * dy;
  view.AspectFit(store.homeXMin, store.homeYMin, store.homeXMax, store.homeYMax);
  // Nodes far from the origin and very close together give a window that the doubles round to
  // nothing: the screen mapping would divide by zero.
  if (!(view.viewXMax > view.viewXMin && view.viewYMax > view.viewYMin)) {
    throw ResultFileError(meshName +
                          ": the nodes lie too close together for their distance from the "
                          "origin to be mapped to the screen");
  }

  // Starting from 0 keeps the largest at or above zero and the smallest at or below it, whatever
  // the signs in the file.
  double largestX = 0, smallestX = 0, largestY = 0, smallestY = 0;
  for (int n = 1; n <= store.nodeCount; ++n) {
    const NodeDisplacement& d = store.nodeDisp[n];
    if (d.ux > largestX) largestX = d.ux;
    if (d.ux < smallestX) smallestX = d.ux;
    if (d.uy > largestY) largestY = d.uy;
    if (d.uy < smallestY) smallestY = d.uy;
  }
  // Keeps the sign of the larger magnitude: -0.3 and 0.2 give -0.3. A tie takes the positive one.
  store.maxDispX = std::fabs(smallestX) > std::fabs(largestX) ? smallestX : largestX;
  store.maxDispY = std::fabs(smallestY) > std::fabs(largestY) ? smallestY : largestY;
  // The factor draws the largest displacement at 9 % of the model size: size 100 and m 0.5 give
  // 18, and 0.5 times 18 is 9.
  const double m = std::fmax(std::fabs(store.maxDispX), std::fabs(store.maxDispY));
  // Without any displacement the formula has nothing to scale by, and displacements so small
  // that the factor leaves the range of a double cannot be shown either; 1 keeps the plot
  // drawable.
  store.dispScale = m > 0 ? 0.09 * store.modelSize / m : 1.0;
  if (!std::isfinite(store.dispScale)) store.dispScale = 1.0;
}

}  // namespace kova
