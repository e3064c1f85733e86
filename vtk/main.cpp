// kovavtk: writes the results of an analysis as NAME.vtu for ParaView.
#include <iostream>
#include <string>
#include <vector>

#include "vtk/kovavtk.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const int status = kova::RunKovavtk(arguments, std::cin, std::cout, std::cerr);
  std::cout << std::flush;
  return status;
}
