// kovamsh: makes a Gmsh mesh or geometry into a KOVA analysis file.
#include <iostream>
#include <string>
#include <vector>

#include "gmsh/kovamsh.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const int status = kova::mesh::RunKovamsh(arguments, std::cout, std::cerr);
  std::cout << std::flush;
  return status;
}
