// The mesher's logical grid: placement, interior marking, fill, smoothing and numbering.
#include "input/editing/mesh_grid.h"

#include <algorithm>
#include <cmath>

#include "input/editing/arc_construction.h"

namespace kova::input {

const std::array<const char*, 9> kGridMessageText = {
    "",
    "EXCEEDS MAX DIMENSION IN I DIRECTION    ",
    "I VALUE MUST BE POSITIVE                ",
    "EXCEEDS MAX DIMENSION IN J DIRECTION    ",
    "J VALUE MUST BE POSITIVE                ",
    "VALUE MUST BE 1, 2, 3, or 4             ",
    "PART DEFINITION DID NOT CLOSE           ",
    "FOUR NODE ELEMENT REQUIRED              ",
    "LINE OR ARC DOES NOT CONNECT            ",
};

// Rows start out empty, with LoI = 15 above HiI = 0, so loops over an untouched row do nothing and
// the min and max in PlaceCurve take over the first real column.
MeshGrid::MeshGrid() {
  for (auto& column : Kind) column.fill(kNoNode);
  LoI.fill(kGridColumns);
}

// From x = 0 to 10 with n = 4 the offsets are 0, 2.5, 5 and 7.5. The end point is not among them;
// PlaceCurve writes it from endX and endY. With n = 0 the loop does not run, so nothing is divided
// by zero.
CurveNodes LineNodes(double sx, double sy, double ex, double ey, int n) {
  CurveNodes c{sx, sy, ex, ey, {}, {}, std::clamp(n, 0, kMaxCurveElements)};
  for (int k = 1; k <= c.n; ++k) {
    c.dx[k] = (k - 1) * (ex - sx) / c.n;
    c.dy[k] = (k - 1) * (ey - sy) / c.n;
  }
  return c;
}

CurveNodes ArcNodes(double sx, double sy, double ex, double ey, double cx, double cy, double radius,
                    double theta, int n) {
  CurveNodes c{sx, sy, ex, ey, {}, {}, std::clamp(n, 0, kMaxCurveElements)};
  double alpha = StartAngle(sx - cx, sy - cy);
  // Starts at 2 because offset 1 stays zero, the start point itself. For a quarter circle with n =
  // 3 the angle advances by 30 degrees, giving nodes at 30 and 60 degrees from the start.
  for (int k = 2; k <= c.n; ++k) {
    alpha = alpha + theta / c.n;
    c.dx[k] = (cx + radius * std::cos(alpha)) - sx;
    c.dy[k] = (cy + radius * std::sin(alpha)) - sy;
  }
  return c;
}

GridMessage PlaceCurve(MeshGrid& grid, const CurveNodes& curve, int direction) {
  const int n = curve.n;
  const int i0 = grid.currentI, j0 = grid.currentJ;
  int stepI = 0, stepJ = 0;
  // The limits are tested before any cell is written, which is what lets a refused curve leave the
  // grid unchanged. From I = 10, five elements end at column 15 and fit; six are refused.
  switch (direction) {
    case kAlongPlusI:
      if (i0 + n > kGridColumns) return kBeyondMaxI;
      stepI = 1;
      break;
    case kAlongMinusI:
      if (i0 - n <= 0) return kINotPositive;
      stepI = -1;
      break;
    case kAlongPlusJ:
      if (j0 + n > kGridRows) return kBeyondMaxJ;
      stepJ = 1;
      break;
    case kAlongMinusJ:
      if (j0 - n <= 0) return kJNotPositive;
      stepJ = -1;
      break;
    default:
      return kBadDirection;
  }
  const int endI = i0 + stepI * n, endJ = j0 + stepJ * n;
  // A curve of n elements covers n + 1 cells. The last has no offset, so its coordinates are set
  // after the loop from the exact end point, free of rounding from the steps.
  for (int k = 1; k <= n + 1; ++k) {
    const int i = i0 + stepI * (k - 1), j = j0 + stepJ * (k - 1);
    grid.Kind[i][j] = kBoundaryNode;
    if (k <= n) {
      grid.X[i][j] = curve.startX + curve.dx[k];
      grid.Y[i][j] = curve.startY + curve.dy[k];
    }
  }
  grid.X[endI][endJ] = curve.endX;
  grid.Y[endI][endJ] = curve.endY;
  if (direction == kAlongPlusJ) {
    for (int j = j0; j <= endJ; ++j) grid.HiI[j] = std::max(grid.HiI[j], i0);
    grid.MinJ = std::min(grid.MinJ, j0);
    grid.MaxJ = std::max(grid.MaxJ, endJ);
  }
  if (direction == kAlongMinusJ) {
    // Walking down the left side: everything to the right up to the right side is inside.
    for (int j = j0; j >= endJ; --j) {
      grid.LoI[j] = std::min(grid.LoI[j], i0);
      // The right side has to be placed before the left one, because its boundary cells stop this
      // run; without them the marking would go on to column 15.
      for (int i = i0 + 1; i <= kGridColumns && grid.Kind[i][j] != kBoundaryNode; ++i) {
        grid.Kind[i][j] = kInteriorNode;
      }
    }
  }
  grid.currentI = endI;
  grid.currentJ = endJ;
  return kGridOk;
}

void FillInterior(MeshGrid& grid) {
  // The lowest and highest rows are left out, as no interior node is placed between boundary nodes
  // there.
  for (int j = grid.MinJ + 1; j <= grid.MaxJ - 1; ++j) {
    int previous = 0;  // the earlier boundary cell of the row, 0 while there is none
    for (int i = grid.LoI[j]; i <= grid.HiI[j]; ++i) {
      if (grid.Kind[i][j] != kBoundaryNode) continue;
      // Adjacent boundary cells have nothing between them. With X = 0 at I = 1 and X = 8 at I = 5
      // the step is 2, and cells 2 to 4 get 2, 4 and 6.
      if (previous > 0 && previous + 1 < i) {
        const double stepX = (grid.X[i][j] - grid.X[previous][j]) / (i - previous);
        const double stepY = (grid.Y[i][j] - grid.Y[previous][j]) / (i - previous);
        for (int k = previous + 1; k <= i - 1; ++k) {
          grid.X[k][j] = grid.X[k - 1][j] + stepX;
          grid.Y[k][j] = grid.Y[k - 1][j] + stepY;
        }
      }
      previous = i;
    }
  }
}

void SmoothSweep(MeshGrid& grid) {
  auto& X = grid.X;
  auto& Y = grid.Y;
  // Staying one cell inside the row and column limits keeps all eight neighbours within the
  // arrays. Boundary nodes never move, so the outline of the part is kept.
  for (int j = grid.MinJ + 1; j <= grid.MaxJ - 1; ++j) {
    for (int i = grid.LoI[j] + 1; i <= grid.HiI[j] - 1; ++i) {
      if (grid.Kind[i][j] != kInteriorNode) continue;
      const double xI = (X[i + 1][j] - X[i - 1][j]) / 2;
      const double yI = (Y[i + 1][j] - Y[i - 1][j]) / 2;
      const double xJ = (X[i][j + 1] - X[i][j - 1]) / 2;
      const double yJ = (Y[i][j + 1] - Y[i][j - 1]) / 2;
      const double a = xI * xI + yI * yI;
      const double b = xJ * xI + yJ * yI;
      const double c = xJ * xJ + yJ * yJ;
      // Neighbours that all coincide leave the equations without a solution: the node stays.
      if (a + c == 0) continue;
      const double xStar =
          (a * (X[i][j + 1] + X[i][j - 1]) + c * (X[i - 1][j] + X[i + 1][j]) +
           b * (X[i - 1][j + 1] + X[i + 1][j - 1] - X[i + 1][j + 1] - X[i - 1][j - 1]) / 2) /
          (2 * (a + c));
      const double yStar =
          (a * (Y[i][j + 1] + Y[i][j - 1]) + c * (Y[i - 1][j] + Y[i + 1][j]) +
           b * (Y[i - 1][j + 1] + Y[i + 1][j - 1] - Y[i + 1][j + 1] - Y[i - 1][j - 1]) / 2) /
          (2 * (a + c));
      // The step goes half as far again as the solution: from 2 with xStar = 4 the node moves to
      // 5. It is stored at once, so the following cells already use it.
      X[i][j] = X[i][j] + 1.5 * (xStar - X[i][j]);
      Y[i][j] = Y[i][j] + 1.5 * (yStar - Y[i][j]);
    }
  }
}

NumberingResult NumberMesh(MeshGrid& grid, int material, MeshPreview& preview) {
  for (auto& column : grid.Num) column.fill(0);
  preview.nodeCount = 0;
  preview.elementCount = 0;
  int count = 0;
  for (int j = grid.MinJ; j <= grid.MaxJ; ++j) {
    for (int i = grid.LoI[j]; i <= grid.HiI[j]; ++i) {
      if (grid.Kind[i][j] == kNoNode) continue;
      // The limit is tested before the node is stored, so nodeCount never exceeds the table, even
      // when the mesh is refused and the preview holds only part of it.
      if (++count > kMaxNodes) return NumberingResult::kTooManyNodes;
      grid.Num[i][j] = count;
      preview.nodes[count] = {grid.X[i][j], grid.Y[i][j], 0};
      preview.nodeCount = count;
    }
  }
  int e = 0;
  for (int j = grid.MinJ; j <= grid.MaxJ - 1; ++j) {
    // Only columns present in both rows can carry an element. With row J spanning 1 to 6 and the
    // next 2 to 5, the left corners run from 2 to 4.
    const int first = std::max(grid.LoI[j], grid.LoI[j + 1]);
    const int last = std::min(grid.HiI[j], grid.HiI[j + 1]) - 1;
    for (int i = first; i <= last; ++i) {
      const int n1 = grid.Num[i][j], n2 = grid.Num[i + 1][j];
      const int n3 = grid.Num[i + 1][j + 1], n4 = grid.Num[i][j + 1];
      // Num was cleared at the start, so 0 marks a cell without a node.
      if (n1 == 0 || n2 == 0 || n3 == 0 || n4 == 0) continue;
      if (++e > kMaxElements) return NumberingResult::kTooManyElements;
      preview.elements[e] = {static_cast<std::int16_t>(n1), static_cast<std::int16_t>(n2),
                             static_cast<std::int16_t>(n3), static_cast<std::int16_t>(n4),
                             static_cast<std::int16_t>(material)};
      preview.elementCount = e;
    }
  }
  return NumberingResult::kNumbered;
}

}  // namespace kova::input
