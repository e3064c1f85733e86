// Writing a converted mesh as NAME.ANA (through the shared record writer) and NAME.MAP.
#include "gmsh/model_files.h"

#include <charconv>
#include <fstream>
#include <system_error>
#include <vector>

#include "common/analysis_writer.h"
#include "common/element_types.h"
#include "common/file_names.h"
#include "common/file_operations.h"

namespace kova::mesh {

void WriteAnalysisFile(const KovaModel& m, const std::string& title, std::ostream& out) {
  AnalysisWriter w(out);
  const bool beam = m.elementType == ElementType::kBeam;
  const std::size_t n = m.x.size();
  w.Title(title);
  w.Control(m.nodeCount(), 1, 1);
  std::int64_t inclined = 0, loads = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // A plane model holds Z everywhere; a beam's Z, its rotation, only where a group fixes it.
    const int z = !beam || (m.fixed[i] & kFixZ) ? 1 : 0;
    w.Node(static_cast<std::int64_t>(i) + 1, m.fixed[i] & kFixX ? 1 : 0, m.fixed[i] & kFixY ? 1 : 0,
           z, m.x[i], m.y[i], 0.0);
    if (m.onRoller(i)) ++inclined;
    loads += (m.fx[i] != 0) + (m.fy[i] != 0) + (beam && m.mz[i] != 0);
  }
  w.InclinedCount(inclined);
  for (std::size_t i = 0; i < n; ++i) {
    if (m.onRoller(i)) w.Inclined(static_cast<std::int64_t>(i) + 1, m.rollerAngle[i]);
  }
  w.LoadCase(1, loads);
  for (std::size_t i = 0; i < n; ++i) {
    const auto node = static_cast<std::int64_t>(i) + 1;
    if (m.fx[i] != 0) w.Load(node, 1, m.fx[i]);
    if (m.fy[i] != 0) w.Load(node, 2, m.fy[i]);
    if (beam && m.mz[i] != 0) w.Load(node, 3, m.mz[i]);
  }
  w.GroupHeader(m.elementType, m.elementCount(), static_cast<std::int64_t>(m.materials.size()));
  for (std::size_t s = 0; s < m.materials.size(); ++s) {
    w.Material(static_cast<std::int64_t>(s) + 1, m.materials[s]);
  }
  const auto per = static_cast<std::size_t>(m.nodesPerElement);
  std::int64_t nodes[4];
  for (std::size_t e = 0; e < m.elementMaterial.size(); ++e) {
    for (std::size_t k = 0; k < per; ++k) nodes[k] = m.elementNodes[e * per + k] + 1;
    w.Element(static_cast<std::int64_t>(e) + 1, std::span<const std::int64_t>(nodes, per),
              m.elementMaterial[e]);
  }
  w.Finish();
}

void WriteNodeMap(const KovaModel& m, std::ostream& out) {
  std::string buffer = "GMSH NODE  KOVA NODE\n";
  char field[48];
  for (std::size_t i = 0; i < m.gmshTag.size(); ++i) {
    char* at = std::to_chars(field, field + 20, m.gmshTag[i]).ptr;
    *at++ = ' ';
    at = std::to_chars(at, at + 20, i + 1).ptr;
    *at++ = '\n';
    buffer.append(field, at);
    if (buffer.size() > (1 << 20)) {
      out << buffer;
      buffer.clear();
    }
  }
  out << buffer;
}

std::filesystem::path TemporaryName(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".KOVATMP";
  return temporary;
}

namespace {

template <class Write>
std::string writeWhole(const std::filesystem::path& path, Write write) {
  const std::filesystem::path temporary = TemporaryName(path);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    try {
      if (out) write(out);
    } catch (...) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw;
    }
    out.close();
    if (out) return "";
  }
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  return "cannot write " + path.string();
}

}  // namespace

WrittenFiles WriteModelFiles(const KovaModel& model, const std::string& title,
                             const std::filesystem::path& ana, const std::filesystem::path& map) {
  WrittenFiles result;
  std::error_code ignored;
  if (std::filesystem::is_directory(ana, ignored)) {
    result.error = "cannot write " + ana.string() + ": it is a folder";
    return result;
  }
  result.error = writeWhole(ana, [&](std::ostream& out) { WriteAnalysisFile(model, title, out); });
  if (!result.error.empty()) return result;
  const bool differ = model.numbersDiffer();
  if (differ) {
    result.error = writeWhole(map, [&](std::ostream& out) { WriteNodeMap(model, out); });
    if (!result.error.empty()) {
      std::filesystem::remove(TemporaryName(ana), ignored);
      return result;
    }
  }
  // Each file reaches the disk before it takes its name, the map before NAME.ANA.
  std::vector<FileMove> moves;
  if (differ) moves.push_back({TemporaryName(map), map});
  moves.push_back({TemporaryName(ana), ana});
  if (const auto failed = MoveIntoPlace(RealFileOperations(), {}, moves)) {
    result.mapWritten = differ && failed->file != map;
    result.error = "cannot write " + failed->file.string();
    return result;
  }
  result.mapWritten = differ;
  if (!differ) {
    // A map of an earlier run would now tell wrong numbers.
    const std::filesystem::path old = FindExistingFile(map);
    if (std::filesystem::is_regular_file(old, ignored) && std::filesystem::remove(old, ignored)) {
      result.mapRemoved = true;
    }
  }
  return result;
}

}  // namespace kova::mesh
