// Writing an indexed picture with the 16-colour palette as a PNG file (libpng).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kova {

// Writes width x height colour indices (row by row) as an 8-bit palette PNG; false on failure.
bool WriteIndexedPng(const std::string& path, int width, int height,
                     const std::vector<std::uint8_t>& pixels);

}  // namespace kova
