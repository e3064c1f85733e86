// kovaop: the output program of KOVA, showing the results of an analysis.
#include "output/shell.h"

int main() {
  auto platform = kova::CreatePlatform();
  return kova::RunKovaop(*platform);
}
