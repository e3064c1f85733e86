// kova: the batch analysis program. Asks for a model name and analyses NAME.ANA.
#include <exception>
#include <iostream>

#include "analysis/driver.h"

int main() {
  std::ios::sync_with_stdio(false);
  kova::Analysis analysis(std::cout);
  try {
    kova::Analyse(analysis, std::cin, {});
  } catch (const kova::ErrorStop& stop) {
    return kova::ReportErrorStop(analysis, stop);
  } catch (const std::exception& error) {
    return kova::ReportInternalError(analysis, error);
  }
  std::cout << std::flush;
  return 0;
}
