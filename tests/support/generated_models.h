// Test support: analysis files of the sizes and shapes the large-model tests need.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kova::test {

// A plane stress cantilever of nx x ny unit squares (E 2E5, nu 0.3), clamped at x = 0, a tip
// shear of -1 at every node of the free end. With `seed` not 0 the node numbers are shuffled
// (as a mesher may leave them); with 0 they run along the short side.
std::string Cantilever(int nx, int ny, std::uint32_t seed = 0);
// The node numbers Cantilever gives: entry i (ny + 1) + j is the node at column i, row j
// (0-based).
std::vector<int> CantileverNumbering(int nx, int ny, std::uint32_t seed);

// A quarter ring of radii 1 and 2 in plane strain: `radial` x `around` elements, clamped at
// one straight edge, on rollers along the other (at 90 degrees from the first, inclined at
// `rollerAngle` when it is not 0), loaded by an internal pressure's nodal forces.
std::string QuarterRing(int radial, int around, double rollerAngle = 0);

// A fan of `nodes` nodes: node 1 joined by a bar to every other node and the outer nodes to
// their neighbours, so that every column of the skyline reaches equation 1.
std::string Fan(int nodes);

// A straight truss chain of `bars` bars along X, both ends pinned, Z fixed everywhere, one load
// along the chain at node 2; with `looseY` the inner nodes are free in Y too (a mechanism).
std::string Chain(int bars, bool looseY);

}  // namespace kova::test
