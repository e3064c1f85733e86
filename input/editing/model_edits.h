// Edits of the model store without a screen: each keeps the counters, flags and pressure
// forces right, so that a command only has to prompt, pick, call an edit and draw.
#pragma once

#include <cstdint>
#include <vector>

#include "input/model/model_store.h"

namespace kova::input {

bool NodeNumberInRange(long long node);
// Whether the element names the node among the nodes its type uses (two, or four for 2-D).
bool ElementUsesNode(const ModelStore& model, const Element& element, int node);

// Nodes. A node's coordinates change only here, and every change recomputes the pressure
// forces, which follow the present coordinates.
void DefineNode(ModelStore& model, int node, double x, double y);
void MoveNodeTo(ModelStore& model, int node, double x, double y);
// Marks the node undefined and removes every element that uses it (later elements move down).
// The node's values stay in the tables and MaxNode is kept. Returns the elements removed.
int DeleteNode(ModelStore& model, int node);

// A row of nodes between two existing ones: from the lower number a to the higher b in steps
// of `increment` (at least 1).
enum class NodeRowCheck { kOk, kNotEvenlyDivided };
NodeRowCheck CheckNodeRow(int a, int b, int increment);
// Nodes a + i increment, i = 1 .. n - 1, evenly spaced between a and b (a, b in either order).
void GenerateNodes(ModelStore& model, int a, int b, int increment);

// Elements. Every change of the elements marks the boundary edge list stale.
// Appends an element with the given nodes and the current material; false when 250 exist.
bool AddElement(ModelStore& model, const Element& nodes);
void DeleteElement(ModelStore& model, int element);
void SetElementNodes(ModelStore& model, int element, const Element& nodes);
void SetElementMaterial(ModelStore& model, int element, int material);
// Elements made from the lead element, each node the previous element's plus the increment.
struct ElementRow {
  int made = 0;
  bool undefinedNode = false;  // the row stopped at a node that is not defined
};
ElementRow GenerateElements(ModelStore& model, int lead, int count, int increment);

// The model's element type. Pressure shares depend on it (an axisymmetric model multiplies them
// by the mean radius), so the pressure forces are computed again for the new type.
void SetElementType(ModelStore& model, ElementType type);

// Restraints: the code of the X, Y and Z menus (1 free, 2 fixed) and of an inclined roller.
std::int32_t RestraintFromChoices(int x, int y, int z);
inline constexpr double kLowestInclined = -89.99;
inline constexpr double kHighestInclined = 89.99;
bool InclinedAngleAllowed(double angle);
void SetRestraint(ModelStore& model, int node, std::int32_t code);

// Forces. The force scale for a force about to be entered: the largest of 1 and the sizes of
// FX and FY over nodes 1 .. MaxNode and of the new force.
double NewForceScale(const ModelStore& model, double fx, double fy);
void ApplyForce(ModelStore& model, int node, const Triple& force);
void RemoveForce(ModelStore& model, int node);

// Pressures. PressureForce is always the sum of the shares of the pressures on the edge list,
// from the present coordinates.
void RecomputePressureForces(ModelStore& model);
// False when the edge already has a pressure.
bool ApplyEdgePressure(ModelStore& model, int edge, double pressure);
void RemoveEdgePressure(ModelStore& model, int edge);

// The pressures of the edge list carried over to a new list of free sides: entry k is the
// pressure of sides[k], 0 for none. Each pressure goes to the first side not yet taken with the
// same two nodes, in either order; `removed` counts the pressures whose side is not among them.
std::vector<double> CarryPressures(const ModelStore& model, const std::vector<Edge>& sides,
                                   int& removed);
// The nodal forces of pressures on the given sides, summed per node in the order of the sides,
// from the present coordinates.
Table<Triple, kMaxNodes> PressureForcesOn(const ModelStore& model, const std::vector<Edge>& sides,
                                          const std::vector<double>& pressures);

// Rebuilds the boundary edge list. Each pressure moves to its side's new entry (found by its
// two nodes, in either order); pressures whose side is no longer free are removed with their
// forces. A mesh with more than kMaxEdges free sides is refused: the list and the pressures
// stay as they were, and the list stays stale.
struct EdgeRebuild {
  bool refused = false;
  int freeSides = 0;
  int pressuresRemoved = 0;
};
EdgeRebuild RebuildEdgeList(ModelStore& model);

}  // namespace kova::input
