// Generated analysis files for the benchmark: the largest trusses, frames and quad meshes.
#pragma once

#include <string>

namespace kova::bench {

// A plane truss strip of `panels` panels, nodes numbered across the strip.
std::string TrussModel(int panels);

// A one-bay frame of `storeys` storeys with fixed bases and a lateral load at every floor.
std::string FrameModel(int storeys);

// A plane stress cantilever of nx x ny unit squares, nodes numbered along the short side.
std::string QuadModel(int nx, int ny);

}  // namespace kova::bench
