// Small models filled in code, shared by the tests of the input program.
#pragma once

#include <set>
#include <utility>

#include "input/editing/model_edits.h"
#include "input/model/model_store.h"

namespace kova::input::testing {

// The editor's own edits, so that a test model keeps the counters and flags as the editor does.
inline void AddNode(ModelStore& m, int n, double x, double y) {
  DefineNode(m, n, x, y);
}

inline void AddElement(ModelStore& m, int i, int j, int k = 0, int l = 0, int material = 1) {
  const auto node = [](int n) { return static_cast<std::int16_t>(n); };
  input::AddElement(m, {node(i), node(j), node(k), node(l), node(material)});
  SetElementMaterial(m, m.ElementCount, material);
}

inline void SetMaterial(ModelStore& m, int set, double a, double b, double c = 0, double d = 0) {
  m.Materials[set].value = {a, b, c, d};
  if (set > m.MaterialCount) m.MaterialCount = static_cast<std::int16_t>(set);
}

// Plane stress nodes 1 2 3 / 4 5 6 on a grid `spacing` apart, elements 1-2-5-4 and 2-3-6-5.
inline void AddTwoSquares(ModelStore& m, double spacing = 1) {
  m.ElementType = ElementType::kPlaneStress;
  for (int k = 0; k < 6; ++k) AddNode(m, k + 1, spacing * (k % 3), spacing * (k / 3));
  AddElement(m, 1, 2, 5, 4);
  AddElement(m, 2, 3, 6, 5);
}

// A two-bar truss: nodes 1 (0,0) and 3 (8,0) pinned, node 2 (4,3) loaded; node 4 unused.
inline ModelStore TwoBarTruss() {
  ModelStore m;
  m.ElementType = ElementType::kTruss;
  AddNode(m, 1, 0, 0);
  AddNode(m, 2, 4, 3);
  AddNode(m, 3, 8, 0);
  AddElement(m, 1, 2);
  AddElement(m, 2, 3);
  SetMaterial(m, 1, 2.0e5, 10.0);
  m.RestraintCode[1] = 3;
  m.RestraintCode[3] = 3;
  m.NodeForce[2] = {0, -100, 0};
  return m;
}

// A beam "TITLE: BEAM" of two elements on nodes 1 (0,0), 2 (5,0) and 3 (10,0), E 2E5, A 0.01,
// I 1E-4, c 0.05: node 1 fully fixed, node 2 with its rotation fixed only, no loads.
inline ModelStore ThreeNodeBeam() {
  ModelStore m;
  m.Title = "TITLE: BEAM";
  m.ElementType = ElementType::kBeam;
  AddNode(m, 1, 0, 0);
  AddNode(m, 2, 5, 0);
  AddNode(m, 3, 10, 0);
  AddElement(m, 1, 2);
  AddElement(m, 2, 3);
  SetMaterial(m, 1, 2.0e5, 0.01, 1.0e-4, 0.05);
  m.RestraintCode[1] = 7;
  m.RestraintCode[2] = 4;
  return m;
}

// A model touching every table, for store and recall.
inline ModelStore EveryTable() {
  ModelStore m;
  m.Title = "TITLE: EVERY TABLE";
  m.ElementType = ElementType::kPlaneStress;
  AddNode(m, 1, 0, 0);
  AddNode(m, 2, 2, 0);
  AddNode(m, 3, 2, 1.5);
  AddNode(m, 5, 0, 1.5);  // node 4 left undefined
  AddElement(m, 1, 2, 3, 5, 2);
  SetMaterial(m, 1, 3.0e7, 0.3);
  SetMaterial(m, 2, 2.1e5, 0.25);
  m.CurrentMaterial = 2;
  m.RestraintCode[1] = 3;
  m.RestraintCode[2] = InclinedRestraintCode(30.0);
  m.NodeForce[3] = {12.5, -7.25, 0};
  m.PressureForce[3] = {0, -5, 0};
  m.PressureForce[5] = {0, -5, 0};
  m.Points[1] = {0, 0, 0, 1.0};
  m.Points[2] = {2, 0, 0, 1.0};
  m.Points[3] = {1, 1, 0, 0.0};
  m.NextPoint = 4;
  m.Lines[1] = {1, 2, 1};
  m.NextLine = 2;
  m.Arcs[1] = {1, 3, 2, 3, 1};
  m.ArcGeom[1] = {1.4142135623731, -1.5707963267949};
  m.NextArc = 2;
  m.Edges[1] = {3, 5};
  m.EdgePressure[1] = 10.0;
  m.EdgeCount = 1;
  m.EdgesStale = false;
  m.WinXMin = -0.2;
  m.WinYMin = -0.15;
  m.WinXMax = 2.2;
  m.WinYMax = 1.65;
  m.ForceScale = 12.5;
  m.EntitySwitch[kShowArcs] = false;
  m.LabelSwitch[kNodeNumbers] = true;
  m.LabelSwitch[4] = true;
  m.StatusText = {"PLN STRESS",  "ELEMENT ",    "# NODES   5",
                  "# ELEMS   1", "# MATLS   2", "CUR MATL  2"};
  return m;
}

// A full plane stress model: a grid of 25 x 10 nodes (1 unit apart, numbered along rows), 182
// quadrilaterals and 68 triangles (the first 34 grid cells split in two), every node restrained
// or loaded, node and element numbers shown: 250 nodes, 250 elements.
inline ModelStore FullModel() {
  ModelStore m;
  m.ElementType = ElementType::kPlaneStress;
  SetMaterial(m, 1, 1000, 0.25);
  const int columns = 25, rows = 10;
  const auto node = [&](int column, int row) { return row * columns + column + 1; };
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      AddNode(m, node(column, row), column, row);
    }
  }
  int cell = 0;
  for (int row = 0; row + 1 < rows; ++row) {
    for (int column = 0; column + 1 < columns; ++column, ++cell) {
      const int a = node(column, row), b = node(column + 1, row), c = node(column + 1, row + 1),
                d = node(column, row + 1);
      if (cell < 34) {
        AddElement(m, a, b, c, c);
        AddElement(m, a, c, d, d);
      } else {
        AddElement(m, a, b, c, d);
      }
    }
  }
  for (int k = 1; k <= m.MaxNode; ++k) {
    m.RestraintCode[k] = k % 3 == 0 ? InclinedRestraintCode(30.0) : k % 8;
    m.NodeForce[k] = {static_cast<double>(k % 7) - 3, static_cast<double>(k % 5) - 2, 0};
  }
  m.ForceScale = 3;
  m.WinXMin = -2.5;
  m.WinXMax = 26.5;
  m.WinYMin = -2.5;
  m.WinYMax = 11.5;
  m.LabelSwitch[kNodeNumbers] = true;
  m.LabelSwitch[kElementNumbers] = true;
  return m;
}

// 250 triangles over 250 nodes that share no side: 750 free sides, three times what the
// boundary edge list holds.
inline ModelStore ManyFreeSides() {
  ModelStore m;
  m.ElementType = ElementType::kPlaneStress;
  SetMaterial(m, 1, 1000, 0.25);
  for (int k = 1; k <= kMaxNodes; ++k) AddNode(m, k, k % 25, k / 25);
  std::set<std::pair<int, int>> used;
  const auto fresh = [&](int a, int b) { return !used.count({std::min(a, b), std::max(a, b)}); };
  for (int a = 1; a <= kMaxNodes && m.ElementCount < kMaxElements; ++a) {
    for (int b = a + 1; b <= kMaxNodes && m.ElementCount < kMaxElements; ++b) {
      if (!fresh(a, b)) continue;
      for (int c = b + 1; c <= kMaxNodes; ++c) {
        if (!fresh(a, c) || !fresh(b, c)) continue;
        used.insert({a, b});
        used.insert({a, c});
        used.insert({b, c});
        AddElement(m, a, b, c, c);
        break;
      }
    }
  }
  return m;
}

}  // namespace kova::input::testing
