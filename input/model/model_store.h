// The input program's one model: fixed-capacity 1-based tables, counters and display settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/element_types.h"

namespace kova::input {

inline constexpr int kMaxNodes = 250;
inline constexpr int kMaxElements = 250;
inline constexpr int kMaxMaterials = 10;
inline constexpr int kMaxPoints = 100;
inline constexpr int kMaxLines = 30;
inline constexpr int kMaxArcs = 20;
inline constexpr int kMaxEdges = 250;
inline constexpr std::size_t kMaxTitle = 70;
inline constexpr std::size_t kMaxStatusText = 12;
inline constexpr int kStatusLines = 6;
inline constexpr int kEntitySwitches = 7;
inline constexpr int kLabelSwitches = 5;

inline const std::string kTitlePrefix = "TITLE: ";

// Entity switch numbers.
inline constexpr int kShowPoints = 1;
inline constexpr int kShowLines = 2;
inline constexpr int kShowArcs = 3;
inline constexpr int kShowNodes = 4;
inline constexpr int kShowElements = 5;
inline constexpr int kShowRestraints = 6;
inline constexpr int kShowLoads = 7;
// Label switch numbers.
inline constexpr int kNodeNumbers = 1;
inline constexpr int kElementNumbers = 2;

// A table indexed 1 .. N; entry 0 exists, stays zero and is never part of the model, so that a
// reference 0 (an unset node of a truss element, say) reads harmless zeros.
template <class T, int N>
using Table = std::array<T, N + 1>;

struct Triple {
  double x = 0, y = 0, z = 0;
  bool operator==(const Triple&) const = default;
};

struct Element {
  std::int16_t NodeI = 0, NodeJ = 0, NodeK = 0, NodeL = 0, Material = 0;
  bool operator==(const Element&) const = default;
};

// Truss: E, A; beam: E, A, I, c; plane and axisymmetric: E, Nu. Unused values stay 0.
struct MaterialSet {
  std::array<double, 4> value{0, 0, 0, 0};
  double E() const { return value[0]; }
  bool operator==(const MaterialSet&) const = default;
};

struct Point {
  double x = 0, y = 0, z = 0, Active = 0;
  bool operator==(const Point&) const = default;
};

struct Line {
  std::int16_t StartPoint = 0, EndPoint = 0, Active = 0;
  bool operator==(const Line&) const = default;
};

struct Arc {
  std::int16_t StartPoint = 0, MidPoint = 0, EndPoint = 0, CenterPoint = 0, Active = 0;
  bool operator==(const Arc&) const = default;
};

struct ArcGeometry {
  double radius = 0, angle = 0;  // R, and the signed included angle in radians
  bool operator==(const ArcGeometry&) const = default;
};

struct Edge {
  std::int16_t Node1 = 0, Node2 = 0;
  bool operator==(const Edge&) const = default;
};

struct ModelStore {
  // Counters and settings.
  std::int16_t MaxNode = 0;
  std::int16_t ElementCount = 0;
  std::int16_t MaterialCount = 0;
  kova::ElementType ElementType = kova::ElementType::kNone;
  std::int16_t CurrentMaterial = 1;
  std::int16_t NextPoint = 1;
  std::int16_t NextLine = 1;
  std::int16_t NextArc = 1;
  std::int16_t EdgeCount = 0;
  bool EdgesStale = true;
  std::int16_t FormatFlag = 1;
  double WinXMin = -0.5, WinYMin = -0.5, WinXMax = 10.5, WinYMax = 10.5;
  double ForceScale = 1.0;
  std::string Title = kTitlePrefix;
  std::string OldTitle = kTitlePrefix;
  std::array<std::string, kStatusLines> StatusText{" ", " ", " ", " ", " ", " "};
  Table<bool, kEntitySwitches> EntitySwitch{false, true, true, true, true, true, true, true};
  Table<bool, kLabelSwitches> LabelSwitch{};  // [1] .. [5], all off

  // Tables.
  Table<bool, kMaxNodes> NodeDefined{};
  Table<Triple, kMaxNodes> NodeXY{};
  Table<Triple, kMaxNodes> NodeForce{};      // FX, FY, MZ
  Table<Triple, kMaxNodes> PressureForce{};  // FX, FY, 0
  Table<double, kMaxNodes> NodeSpare{};
  Table<std::int32_t, kMaxNodes> RestraintCode{};
  Table<Element, kMaxElements> Elements{};
  Table<MaterialSet, kMaxMaterials> Materials{};
  Table<Point, kMaxPoints> Points{};
  Table<Line, kMaxLines> Lines{};
  Table<Arc, kMaxArcs> Arcs{};
  Table<ArcGeometry, kMaxArcs> ArcGeom{};
  Table<Edge, kMaxEdges> Edges{};
  Table<double, kMaxEdges> EdgePressure{};
};

// Counters and settings to their initial values, every table to zero over its whole capacity,
// the titles to "TITLE: ", the status texts to one blank, all entities shown and no labels.
void ClearModel(ModelStore& model);

// Whether the model holds nothing to store but its title and settings: no node, element,
// material set, point, line or arc.
bool ModelIsEmpty(const ModelStore& model);

// The restraint code of an inclined roller at `angle` degrees, and the angle back from a code.
std::int32_t InclinedRestraintCode(double angle);
double InclinedAngle(std::int32_t code);
// The same angle in radians, as the drawing of the roller turns it.
double InclinedAngleRadians(std::int32_t code);

// What a restraint code fixes: a positive code is the sum of 1 (X fixed), 2 (Y fixed) and
// 4 (Z fixed), a negative one an inclined roller, 0 nothing. A code above 7, which a model file
// may hold, fixes Z only, as the export and the drawing have always read it.
struct RestraintDirections {
  bool x = false, y = false, z = false, inclined = false;
};
RestraintDirections DecodeRestraint(std::int32_t code);

}  // namespace kova::input
