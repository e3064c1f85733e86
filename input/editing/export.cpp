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

// The nodes that an element uses: only they count as defined for the analysis.
Table<bool, kMaxNodes> usedNodes(const ModelStore& m) {
  const bool fourNodes = IsQuadrilateralType(m.ElementType);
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
  return used;
}

// The pressure forces the file gets: the model's own, or those carried to today's free sides.
Table<Triple, kMaxNodes> exportedPressureForces(const ModelStore& m) {
  // Elements changed since the edge list was built may have taken the free side of a pressure
  // away. The file gets only the pressures whose side is still free, carried over to the free
  // sides found here as the next pressure command would carry them, however many free sides
  // there are; the editor's own model is left as it is.
  bool anyPressure = false;
  for (int k = 1; k <= m.EdgeCount && k <= kMaxEdges; ++k) anyPressure |= m.EdgePressure[k] != 0;
  if (!m.EdgesStale || !anyPressure) return m.PressureForce;
  const std::vector<Edge> sides = FreeSides(m);
  int removed = 0;
  return PressureForcesOn(m, sides, CarryPressures(m, sides, removed));
}

// What the records read of the model beside the model itself.
struct ExportedNodes {
  Table<bool, kMaxNodes> used;
  Table<Triple, kMaxNodes> pressureForce;

  // A node that no element uses is written fully fixed.
  std::int32_t restraint(const ModelStore& m, int i) const {
    return used[i] ? m.RestraintCode[i] : 7;
  }
};

// The node records, then the inclined count and the inclined records.
void writeNodes(std::string& t, const ModelStore& m, const ExportedNodes& nodes) {
  int inclinedCount = 0;
  for (int i = 1; i <= m.MaxNode; ++i) {
    const BoundaryCodes b = boundaryCodes(nodes.restraint(m, i), m.ElementType);
    if (b.inclined) ++inclinedCount;
    t += integer(i) + integer(b.x, 3) + integer(b.y, 3) + integer(b.z, 3) + real(m.NodeXY[i].x) +
         real(m.NodeXY[i].y) + real(0.0) + integer(0) + "\n";
  }
  t += integer(inclinedCount) + "\n";
  for (int i = 1; i <= m.MaxNode; ++i) {
    const std::int32_t code = nodes.restraint(m, i);
    if (code < 0) t += integer(i) + real(InclinedAngle(code)) + "\n";
  }
}

// The one load case: the nonzero forces (with their pressure shares) and beam moments of the
// used nodes.
void writeLoadCase(std::string& t, const ModelStore& m, const ExportedNodes& nodes) {
  const bool beam = m.ElementType == ElementType::kBeam;
  std::string records;
  int loadCount = 0;
  const auto load = [&](int i, int direction, double value) {
    if (value == 0) return;
    records += integer(i) + integer(direction) + real(value) + "\n";
    ++loadCount;
  };
  for (int i = 1; i <= m.MaxNode; ++i) {
    if (!nodes.used[i]) continue;
    load(i, 1, m.NodeForce[i].x + nodes.pressureForce[i].x);
    load(i, 2, m.NodeForce[i].y + nodes.pressureForce[i].y);
    if (beam) load(i, 3, m.NodeForce[i].z);
  }
  t += integer(1) + integer(loadCount) + "\n" + records;
}

// The element group: its header, the material sets and the elements.
void writeElementGroup(std::string& t, const ModelStore& m) {
  const bool fourNodes = IsQuadrilateralType(m.ElementType);
  t += integer(CodeOf(m.ElementType)) + integer(m.ElementCount) + integer(m.MaterialCount) + "\n";
  const int constants = m.ElementType == ElementType::kBeam ? 4 : 2;
  for (int s = 1; s <= m.MaterialCount; ++s) {
    t += integer(s);
    for (int c = 0; c < constants; ++c) {
      t += real(m.Materials[s].value[static_cast<std::size_t>(c)]);
    }
    t += "\n";
  }
  for (int k = 1; k <= m.ElementCount; ++k) {
    const Element& e = m.Elements[k];
    t += integer(k) + integer(e.NodeI) + integer(e.NodeJ);
    if (fourNodes) t += integer(e.NodeK) + integer(e.NodeL);
    t += integer(e.Material) + integer(0) + "\n";
  }
}

}  // namespace

std::string NotWrittenText(const std::string& fileName) {
  return "Analysis file, " + fileName + ", not written - Incomplete data";
}

std::string EmptyModelText(const std::string& fileName) {
  return "Analysis file, " + fileName + ", not written - The model is empty";
}

AnalysisExport ExportAnalysis(const ModelStore& m) {
  AnalysisExport out;
  if (m.MaxNode == 0) out.missing.push_back(kNoNodesDefined);
  if (m.ElementCount == 0) out.missing.push_back(kNoElementsDefined);
  if (m.MaterialCount == 0) out.missing.push_back(kNoMaterialsDefined);
  out.empty = ModelIsEmpty(m);
  if (!out.complete()) return out;

  std::string& t = out.text;
  t += m.Title + "\n";
  t += integer(m.MaxNode) + integer(1) + integer(1) + integer(1) + "\n";
  const ExportedNodes nodes{usedNodes(m), exportedPressureForces(m)};
  writeNodes(t, m, nodes);
  writeLoadCase(t, m, nodes);
  writeElementGroup(t, m);
  return out;
}

}  // namespace kova::input
