// kova: the batch analysis program. Asks for a model name and analyses NAME.ANA.
#include <iostream>

#include "analysis/driver.h"

int main() {
  std::ios::sync_with_stdio(false);
  const int status = kova::RunKova(std::cin, std::cout);
  std::cout << std::flush;
  return status;
}
