// The mesher's logical grid: boundary placement of lines and arcs, interior marking, linear
// fill, Winslow smoothing and the numbering of nodes and elements. No screen: every step works
// on numbers alone.
#pragma once

#include <array>

#include "input/model/model_store.h"

namespace kova::input {

inline constexpr int kGridColumns = 15;  // I = 1 .. 15
inline constexpr int kGridRows = 25;     // J = 1 .. 25
inline constexpr int kMaxCurveElements = 25;

// Kind of a grid cell.
inline constexpr int kNoNode = -1;
inline constexpr int kInteriorNode = 0;
inline constexpr int kBoundaryNode = 1;

// Grid directions: 1 = +I, 2 = +J, 3 = -I, 4 = -J.
inline constexpr int kAlongPlusI = 1;
inline constexpr int kAlongPlusJ = 2;
inline constexpr int kAlongMinusI = 3;
inline constexpr int kAlongMinusJ = 4;

// The entries of the grid message table; 0 means no message.
enum GridMessage {
  kGridOk = 0,
  kBeyondMaxI = 1,
  kINotPositive = 2,
  kBeyondMaxJ = 3,
  kJNotPositive = 4,
  kBadDirection = 5,
  kNotClosed = 6,
  kFourNodeRequired = 7,
  kNotConnected = 8,
};

// The texts of the grid message table, each padded to 40 characters; [0] is empty.
extern const std::array<const char*, 9> kGridMessageText;

struct MeshGrid {
  template <class T>
  using Cells = std::array<std::array<T, kGridRows + 1>, kGridColumns + 1>;  // [I][J], 1-based
  Cells<int> Kind;
  Cells<double> X{}, Y{};
  Cells<int> Num{};
  std::array<int, kGridRows + 1> LoI;
  std::array<int, kGridRows + 1> HiI{};
  int MinJ = kGridRows;
  int MaxJ = 1;
  int currentI = 1, currentJ = 1;

  MeshGrid();
  bool closed() const { return currentI == 1 && currentJ == 1; }
};

// The node positions of a curve of n elements, relative to its start point: offset[k] for
// k = 1 .. n, offset[1] = (0, 0), and its two end points.
struct CurveNodes {
  double startX = 0, startY = 0, endX = 0, endY = 0;
  std::array<double, kMaxCurveElements + 1> dx{}, dy{};
  int n = 0;
};

// Evenly along a straight line from S to E.
CurveNodes LineNodes(double sx, double sy, double ex, double ey, int n);
// Evenly in angle along an arc from S to E about the centre C with radius R and signed angle
// theta, starting at the angle of S - C.
CurveNodes ArcNodes(double sx, double sy, double ex, double ey, double cx, double cy, double radius,
                    double theta, int n);

// Places a curve of n elements in direction d from the current cell: its cells become boundary
// nodes, the end cell the current cell. Direction 2 widens the row ends HiI and the row range;
// direction 4 widens LoI and marks the cells to its right as interior up to the first boundary
// cell. A refused placement (the grid message returned) changes nothing.
GridMessage PlaceCurve(MeshGrid& grid, const CurveNodes& curve, int direction);

// First positions of the interior: every run of cells between two boundary cells of a row is
// filled linearly between them.
void FillInterior(MeshGrid& grid);

// One sweep of point over-relaxation (factor 1.5) of Winslow's equations over the interior
// nodes, row by row upward, each row left to right, with the newest neighbour values.
void SmoothSweep(MeshGrid& grid);
inline constexpr int kSweepsPerRound = 5;

// The nodes and elements of a mesh, before they replace the model.
struct MeshPreview {
  int nodeCount = 0;
  Table<Triple, kMaxNodes> nodes{};
  int elementCount = 0;
  Table<Element, kMaxElements> elements{};
};

enum class NumberingResult { kNumbered, kTooManyNodes, kTooManyElements };

// Numbers the nodes row by row upward and within a row from left to right, then makes an
// element, counter-clockwise in the grid, of every cell whose four corners have nodes.
NumberingResult NumberMesh(MeshGrid& grid, int material, MeshPreview& preview);

}  // namespace kova::input
