// Prints one of the analysis benchmark's generated models, for the web benchmark:
//   web_bench_models TRUSS panels | FRAME storeys | QUADS nx ny
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/analysis/models.h"

int main(int argc, char** argv) {
  const std::string family = argc > 2 ? argv[1] : "";
  const int a = argc > 2 ? std::atoi(argv[2]) : 0;
  const int b = argc > 3 ? std::atoi(argv[3]) : 0;
  std::string text;
  if (family == "TRUSS" && a > 0) {
    text = kova::bench::TrussModel(a);
  } else if (family == "FRAME" && a > 0) {
    text = kova::bench::FrameModel(a);
  } else if (family == "QUADS" && a > 0 && b > 0) {
    text = kova::bench::QuadModel(a, b);
  } else {
    std::fprintf(stderr, "usage: web_bench_models TRUSS panels | FRAME storeys | QUADS nx ny\n");
    return 2;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
