// libFuzzer harness for the result model and kovavtk's writing: the input is a mesh file text
// and, behind the first '#', a nodal values file text. Whatever the bytes, loading either refuses
// them with a ResultFileError or gives a model that is written out; nothing else may happen.
// Built with clang only:
//   CXX=clang++ cmake -S . -B build-fuzz && cmake --build build-fuzz --target result_model_fuzz
//   build-fuzz/tests/results/result_model_fuzz -max_total_time=60 CORPUS_FOLDER
// (the result files in tests/analysis/fixtures, joined by a '#', make a good first corpus).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "results/result_model.h"
#include "vtk/vtu_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t split = text.find('#');
  std::istringstream mesh(text.substr(0, split));
  std::istringstream values(split == std::string::npos ? "" : text.substr(split + 1));
  kova::ResultFileReader meshReader(mesh, "FUZZ.MSH"), valuesReader(values, "FUZZ.NVL");
  try {
    const kova::ResultModel model = kova::LoadResultModel(meshReader, valuesReader);
    const std::string vtu = kova::VtuText(model);
    if (vtu.empty()) __builtin_trap();
  } catch (const kova::ResultFileError&) {
  }
  return 0;
}
