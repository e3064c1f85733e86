// Test support: analysis files of the sizes and shapes the large-model tests need.
#include "support/generated_models.h"

#include <cmath>
#include <cstdio>
#include <numeric>

namespace kova::test {
namespace {

std::string nodeRecord(int n, int cx, int cy, int cz, double x, double y) {
  char line[128];
  std::snprintf(line, sizeof line, "%d %d %d %d %.17g %.17g 0 0\n", n, cx, cy, cz, x, y);
  return line;
}

// The node numbers 1..count in an order of `seed` (a fixed shuffle), or in order for seed 0.
std::vector<int> numbering(int count, std::uint32_t seed) {
  std::vector<int> number(count);
  std::iota(number.begin(), number.end(), 1);
  std::uint32_t state = seed;
  for (int i = count - 1; seed != 0 && i > 0; --i) {
    state = state * 1664525u + 1013904223u;
    const int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
    std::swap(number[i], number[j]);
  }
  return number;
}

}  // namespace

std::vector<int> CantileverNumbering(int nx, int ny, std::uint32_t seed) {
  return numbering((nx + 1) * (ny + 1), seed);
}

std::string Cantilever(int nx, int ny, std::uint32_t seed) {
  const int nodes = (nx + 1) * (ny + 1);
  const std::vector<int> number = numbering(nodes, seed);
  std::vector<std::string> records(nodes + 1);
  for (int i = 0; i <= nx; ++i) {
    for (int j = 0; j <= ny; ++j) {
      const int n = number[i * (ny + 1) + j];
      const int fixed = i == 0 ? 1 : 0;
      records[n] = nodeRecord(n, fixed, fixed, 1, i, j);
    }
  }
  std::string text = "CANTILEVER " + std::to_string(nx) + " X " + std::to_string(ny) + "\n" +
                     std::to_string(nodes) + " 1 1\n";
  for (int n = 1; n <= nodes; ++n) text += records[n];
  text += "0\n1 " + std::to_string(ny + 1) + "\n";
  for (int j = 0; j <= ny; ++j) text += std::to_string(number[nx * (ny + 1) + j]) + " 2 -1\n";
  text += "3 " + std::to_string(nx * ny) + " 1\n1 2E5 0.3\n";
  int k = 1;
  for (int i = 0; i < nx; ++i) {
    for (int j = 0; j < ny; ++j) {
      const int n1 = i * (ny + 1) + j;
      text += std::to_string(k++) + " " + std::to_string(number[n1]) + " " +
              std::to_string(number[n1 + ny + 1]) + " " + std::to_string(number[n1 + ny + 2]) +
              " " + std::to_string(number[n1 + 1]) + " 1 0\n";
    }
  }
  return text;
}

std::string QuarterRing(int radial, int around, double rollerAngle) {
  const double pi = 3.14159265358979323846;
  const int nodes = (radial + 1) * (around + 1);
  auto node = [&](int i, int j) { return j * (radial + 1) + i + 1; };  // i radial, j around
  std::string text = "QUARTER RING\n" + std::to_string(nodes) + " 1 1\n";
  int inclined = 0;
  for (int j = 0; j <= around; ++j) {
    for (int i = 0; i <= radial; ++i) {
      const double r = 1.0 + static_cast<double>(i) / radial;
      const double a = pi / 2 * j / around;
      // The edge at angle 0 is held in Y (a roller along X); the edge at 90 degrees is clamped
      // in X, or on an inclined roller when one is asked for.
      const int cy = j == 0 ? 1 : 0;
      const int cx = j == around && rollerAngle == 0 ? 1 : 0;
      if (j == around && rollerAngle != 0) ++inclined;
      text += nodeRecord(node(i, j), cx, cy, 1, r * std::cos(a), r * std::sin(a));
    }
  }
  text += std::to_string(inclined) + "\n";
  for (int i = 0; inclined > 0 && i <= radial; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%d %.10g\n", node(i, around), rollerAngle);
    text += line;
  }
  // The pressure of 10 on the inner face, as nodal forces (half of each side to its two nodes).
  text += "1 " + std::to_string(2 * (around + 1)) + "\n";
  const double side = 10 * pi / 2 / around;
  for (int j = 0; j <= around; ++j) {
    const double share = j == 0 || j == around ? side / 2 : side;
    const double a = pi / 2 * j / around;
    char line[128];
    std::snprintf(line, sizeof line, "%d 1 %.17g\n%d 2 %.17g\n", node(0, j), -share * std::cos(a),
                  node(0, j), -share * std::sin(a));
    text += line;
  }
  text += "4 " + std::to_string(radial * around) + " 1\n1 2E5 0.3\n";
  int k = 1;
  for (int j = 0; j < around; ++j) {
    for (int i = 0; i < radial; ++i) {
      text += std::to_string(k++) + " " + std::to_string(node(i, j)) + " " +
              std::to_string(node(i + 1, j)) + " " + std::to_string(node(i + 1, j + 1)) + " " +
              std::to_string(node(i, j + 1)) + " 1 0\n";
    }
  }
  return text;
}

std::string Fan(int nodes) {
  std::string text = "FAN\n" + std::to_string(nodes) + " 1 1\n1 0 0 1 0 0 0 0\n";
  for (int n = 2; n <= nodes; ++n) {
    const char* codes = n == 2 ? "1 1 1" : n == 3 ? "0 1 1" : "0 0 1";
    text += std::to_string(n) + " " + codes + " " + std::to_string(n - 2) + " 1 0 0\n";
  }
  text += "0\n1 1\n1 2 -1\n1 " + std::to_string(2 * nodes - 3) + " 1\n1 1000 1\n";
  int k = 1;
  for (int n = 2; n <= nodes; ++n) text += std::to_string(k++) + " 1 " + std::to_string(n) + " 1 0\n";
  for (int n = 2; n < nodes; ++n) {
    text += std::to_string(k++) + " " + std::to_string(n) + " " + std::to_string(n + 1) + " 1 0\n";
  }
  return text;
}

std::string Chain(int bars, bool looseY) {
  // Node n at x = n - 1; the inner nodes, generated between nodes 2 and N - 1, take node 2's
  // codes: free in X, and in Y too when loose.
  const int nodes = bars + 1;
  const std::string y = looseY ? "0" : "1";
  const std::string last = std::to_string(nodes), inner = std::to_string(nodes - 1);
  return "CHAIN\n" + last + " 1 1\n1 1 1 1 0 0 0 0\n2 0 " + y + " 1 1 0 0 1\n" + inner + " 0 " + y +
         " 1 " + std::to_string(nodes - 2) + " 0 0 0\n" + last + " 1 1 1 " + inner +
         " 0 0 0\n0\n1 1\n2 1 5\n1 " + std::to_string(bars) + " 1\n1 1000 1\n1 1 2 1 1\n" +
         std::to_string(bars) + " " + inner + " " + last + " 1 0\n";
}

}  // namespace kova::test
