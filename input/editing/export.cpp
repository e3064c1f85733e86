// The analysis file export: node records with boundary codes, inclined records, the load case
// with pressure shares added, and the one element group.
#include "input/editing/export.h"

#include "common/fixed_format.h"
#include "input/editing/edge_list.h"
#include "input/editing/model_edits.h"

namespace kova::input {
namespace {

std::string integer(long long value, int width = 5) {
  return FormatInteger(value, width);
}

// Two blanks, then the value in 12 columns: sign or blank, d.ddddd, E, sign, two digits.
std::string real(double value) {
  return "  " + FormatScientific(value, 12, 5);
}

struct BoundaryCodes {
  int x = 0, y = 0, z = 1;
  bool inclined = false;
};

// Z is fixed for every type but the beam, whose rotation is free unless the code fixes it. An
// inclined roller of a beam leaves the rotation free: it holds the node on its line only.
BoundaryCodes boundaryCodes(std::int32_t code, ElementType elementType) {
  const RestraintDirections r = DecodeRestraint(code);
  BoundaryCodes b;
  b.x = r.x ? 1 : 0;
  b.y = r.y ? 1 : 0;
  b.z = elementType == ElementType::kBeam && !r.z ? 0 : 1;
  b.inclined = r.inclined;
  return b;
}

}  // namespace

std::string NotWrittenText(const std::string& fileName) {
  return "Analysis file, " + fileName + ", not written - Incomplete data";
}

AnalysisExport ExportAnalysis(const ModelStore& m) {
  AnalysisExport out;
  if (m.MaxNode == 0) out.missing.push_back(kNoNodesDefined);
  if (m.ElementCount == 0) out.missing.push_back(kNoElementsDefined);
  if (m.MaterialCount == 0) out.missing.push_back(kNoMaterialsDefined);
  if (!out.complete()) return out;

  const bool beam = m.ElementType == ElementType::kBeam;
  const bool fourNodes = IsQuadrilateralType(m.ElementType);
  std::string& t = out.text;
  t += m.Title + "\n";
  t += integer(m.MaxNode) + integer(1) + integer(1) + integer(1) + "\n";

  // A node counts as defined for the analysis exactly when an element uses it; a node that no
  // element uses is written fully fixed.
  Table<bool, kMaxNodes> used{};
  for (int k = 1; k <= m.ElementCount; ++k) {
    const Element& e = m.Elements[k];
    for (int node : {e.NodeI, e.NodeJ}) {
      if (node >= 1 && node <= m.MaxNode) used[node] = true;
    }
    if (fourNodes) {
      for (int node : {e.NodeK, e.NodeL}) {
        if (node >= 1 && node <= m.MaxNode) used[node] = true;
      }
    }
  }
  const auto restraint = [&](int i) { return used[i] ? m.RestraintCode[i] : 7; };

  // Elements changed since the edge list was built may have taken the free side of a pressure
  // away. The file gets only the pressures whose side is still free, carried over to the free
  // sides found here as the next pressure command would carry them, however many free sides
  // there are; the editor's own model is left as it is.
  Table<Triple, kMaxNodes> carriedForce{};
  const Table<Triple, kMaxNodes>* pressureForce = &m.PressureForce;
  bool anyPressure = false;
  for (int k = 1; k <= m.EdgeCount && k <= kMaxEdges; ++k) anyPressure |= m.EdgePressure[k] != 0;
  if (m.EdgesStale && anyPressure) {
    const std::vector<Edge> sides = FreeSides(m);
    int removed = 0;
    carriedForce = PressureForcesOn(m, sides, CarryPressures(m, sides, removed));
    pressureForce = &carriedForce;
  }
  auto forceX = [&](int i) { return m.NodeForce[i].x + (*pressureForce)[i].x; };
  auto forceY = [&](int i) { return m.NodeForce[i].y + (*pressureForce)[i].y; };
  int inclinedCount = 0;
  int loadCount = 0;
  for (int i = 1; i <= m.MaxNode; ++i) {
    const BoundaryCodes b = boundaryCodes(restraint(i), m.ElementType);
    if (b.inclined) ++inclinedCount;
    if (used[i]) {
      if (forceX(i) != 0) ++loadCount;
      if (forceY(i) != 0) ++loadCount;
      if (beam && m.NodeForce[i].z != 0) ++loadCount;
    }
    t += integer(i) + integer(b.x, 3) + integer(b.y, 3) + integer(b.z, 3) + real(m.NodeXY[i].x) +
         real(m.NodeXY[i].y) + real(0.0) + integer(0) + "\n";
  }

  t += integer(inclinedCount) + "\n";
  for (int i = 1; i <= m.MaxNode; ++i) {
    if (restraint(i) < 0) t += integer(i) + real(InclinedAngle(restraint(i))) + "\n";
  }

  t += integer(1) + integer(loadCount) + "\n";
  for (int i = 1; i <= m.MaxNode; ++i) {
    if (!used[i]) continue;
    if (forceX(i) != 0) t += integer(i) + integer(1) + real(forceX(i)) + "\n";
    if (forceY(i) != 0) t += integer(i) + integer(2) + real(forceY(i)) + "\n";
    if (beam && m.NodeForce[i].z != 0) t += integer(i) + integer(3) + real(m.NodeForce[i].z) + "\n";
  }

  t += integer(CodeOf(m.ElementType)) + integer(m.ElementCount) + integer(m.MaterialCount) + "\n";
  const int constants = beam ? 4 : 2;
  for (int s = 1; s <= m.MaterialCount; ++s) {
    t += integer(s);
    for (int c = 0; c < constants; ++c)
      t += real(m.Materials[s].value[static_cast<std::size_t>(c)]);
    t += "\n";
  }
  for (int k = 1; k <= m.ElementCount; ++k) {
    const Element& e = m.Elements[k];
    t += integer(k) + integer(e.NodeI) + integer(e.NodeJ);
    if (fourNodes) t += integer(e.NodeK) + integer(e.NodeL);
    t += integer(e.Material) + integer(0) + "\n";
  }
  return out;
}

}  // namespace kova::input
