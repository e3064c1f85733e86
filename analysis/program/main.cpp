// kova: the batch analysis program. Analyses the model named on the command line, or asks for
// its name.
#include <iostream>
#include <string>
#include <vector>

#include "analysis/program/command_line.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const int status = kova::RunKovaCommandLine(arguments, std::cin, std::cout, std::cerr);
  std::cout << std::flush;
  return status;
}
