// Generated analysis files for the benchmark: the largest trusses, frames and quad meshes.
#include "models.h"

#include <cstdio>

namespace kova::bench {
namespace {

// Records in the layout the input program writes, each field with a blank in front so that the
// free-format reading still tells the numbers apart when one is wider than its column.
std::string node(int n, int cx, int cy, int cz, double x, double y) {
  // The three codes follow the node number, then x, y and a z that is zero for these plane models.
  char line[128];
  std::snprintf(line, sizeof line, " %4d%3d%3d%3d  %12.5E  %12.5E  %12.5E%5d\n", n, cx, cy, cz, x,
                y, 0.0, 0);
  return line;
}

// Writes one record of integers, a blank and at least four columns for each: {12, 1} becomes "
// 12    1". The field buffer has room for the widest int, which takes 11 characters.
std::string ints(std::initializer_list<int> values) {
  std::string text;
  char field[16];
  for (int v : values) {
    std::snprintf(field, sizeof field, " %4d", v);
    text += field;
  }
  return text + "\n";
}

std::string load(int n, int direction, double value) {
  char line[64];
  std::snprintf(line, sizeof line, " %4d %4d  %12.5E\n", n, direction, value);
  return line;
}

}  // namespace

std::string TrussModel(int panels) {
  const int nodes = 2 * (panels + 1);
  std::string text = "TITLE: BENCHMARK TRUSS STRIP\n" + ints({nodes, 1, 1, 1});
  for (int i = 0; i <= panels; ++i) {
    // The left end is held in x and y and the right end in y only, while the third code is 1 at
    // every node.
    const bool pinned = i == 0, roller = i == panels;
    text += node(2 * i + 1, pinned ? 1 : 0, pinned || roller ? 1 : 0, 1, i, 0);
    text += node(2 * i + 2, 0, 0, 1, i, 1);
  }
  // The second number announces the load records that follow, one for each bottom node between the
  // supports: 3 panels give 2 loads, 1 panel none.
  text += ints({0}) + ints({1, panels - 1});
  for (int i = 1; i < panels; ++i) text += load(2 * i + 1, 2, -1.0);
  // One upright at the left end plus four bars a panel, so 3 panels give 13. The count must match
  // the records written below.
  const int elements = 1 + 4 * panels;
  text += ints({1, elements, 1}) + "    1   2.00000E+05   1.00000E-03\n";
  int k = 1;
  text += ints({k++, 1, 2, 1, 0});
  for (int i = 0; i < panels; ++i) {
    const int b = 2 * i + 1, t = 2 * i + 2;
    text += ints({k++, b, b + 2, 1, 0});
    text += ints({k++, t, t + 2, 1, 0});
    text += ints({k++, b, t + 2, 1, 0});
    // The panel's right upright also serves as the left one of the next panel, which is why only
    // the first upright is written ahead of the loop.
    text += ints({k++, b + 2, t + 2, 1, 0});
  }
  return text;
}

std::string FrameModel(int storeys) {
  const int nodes = 2 * (storeys + 1);
  std::string text = "TITLE: BENCHMARK FRAME\n" + ints({nodes, 1, 1, 1});
  for (int i = 0; i <= storeys; ++i) {
    const int fixed = i == 0 ? 1 : 0;
    text += node(2 * i + 1, fixed, fixed, fixed, 0, 3.0 * i);
    text += node(2 * i + 2, fixed, fixed, fixed, 6, 3.0 * i);
  }
  text += ints({0}) + ints({1, storeys});
  for (int i = 1; i <= storeys; ++i) text += load(2 * i + 1, 1, 1.0);
  // Each storey adds two columns and the beam on top of them, hence three elements a storey.
  text +=
      ints({2, 3 * storeys, 1}) + "    1   2.00000E+08   1.00000E-02   8.00000E-05   1.00000E-01\n";
  int k = 1;
  for (int i = 0; i < storeys; ++i) {
    const int l = 2 * i + 1, r = 2 * i + 2;
    text += ints({k++, l, l + 2, 1, 0});
    text += ints({k++, r, r + 2, 1, 0});
    text += ints({k++, l + 2, r + 2, 1, 0});
  }
  return text;
}

std::string QuadModel(int nx, int ny) {
  const int nodes = (nx + 1) * (ny + 1);
  std::string text = "TITLE: BENCHMARK QUAD MESH\n" + ints({nodes, 1, 1, 1});
  for (int i = 0; i <= nx; ++i) {
    for (int j = 0; j <= ny; ++j) {
      const int fixed = i == 0 ? 1 : 0;
      // Numbers run up a column of ny + 1 nodes before moving on in x, so node numbers within an
      // element differ by at most ny + 2. With ny = 3, the node at i = 1, j = 2 is 1 * 4 + 2 + 1 =
      // 7.
      text += node(i * (ny + 1) + j + 1, fixed, fixed, 1, i, j);
    }
  }
  text += ints({0}) + ints({1, ny + 1});
  for (int j = 0; j <= ny; ++j) text += load(nx * (ny + 1) + j + 1, 2, -1.0);
  text += ints({3, nx * ny, 1}) + "    1   2.00000E+05   3.00000E-01\n";
  int k = 1;
  for (int i = 0; i < nx; ++i) {
    for (int j = 0; j < ny; ++j) {
      const int n1 = i * (ny + 1) + j + 1;
      // The corners go anticlockwise from the lower left: with ny = 3, the element at i = 1, j = 0
      // joins nodes 5, 9, 10 and 6.
      text += ints({k++, n1, n1 + ny + 1, n1 + ny + 2, n1 + 1, 1, 0});
    }
  }
  return text;
}

}  // namespace kova::bench
