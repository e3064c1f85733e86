// kovainp: writes a KOVA analysis file as a CalculiX input deck.
#include <iostream>
#include <string>
#include <vector>

#include "ccx/kovainp.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const int status = kova::RunKovainp(arguments, std::cin, std::cout, std::cerr);
  std::cout << std::flush;
  return status;
}
