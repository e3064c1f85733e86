// The byte image of the model store in NAME.MOD: blocks 1 to 21, little-endian integers and
// 6-byte reals, without gaps.
#include "input/model/model_file.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "input/model/carried_text.h"
#include "input/model/real6.h"

namespace kova::input {
namespace {

class Writer {
 public:
  std::vector<std::uint8_t> bytes;
  bool ok = true;
  std::string badValue;

  void byte(int value) { bytes.push_back(static_cast<std::uint8_t>(value)); }
  void int16(int value) {
    const auto v = static_cast<std::uint16_t>(value);
    byte(v & 0xFF);
    byte(v >> 8);
  }
  void int32(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) byte((v >> shift) & 0xFF);
  }
  void real(double value, const char* what) {
    const auto encoded = EncodeReal6(value);
    if (!encoded) {
      if (ok) badValue = what;
      ok = false;
      bytes.insert(bytes.end(), 6, 0);
      return;
    }
    bytes.insert(bytes.end(), encoded->begin(), encoded->end());
  }
  void raw(std::string_view value) { bytes.insert(bytes.end(), value.begin(), value.end()); }
  // A length byte and `width` characters, zero behind the text.
  void text(const std::string& value, std::size_t width) {
    const std::size_t length = std::min(value.size(), width);
    byte(static_cast<int>(length));
    for (std::size_t k = 0; k < width; ++k) byte(k < length ? value[k] : 0);
  }
};

class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool failed = false;

  int byte() {
    if (position_ >= bytes_.size()) {
      failed = true;
      return 0;
    }
    return bytes_[position_++];
  }
  std::int16_t int16() {
    const int low = byte();
    const int high = byte();
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  }
  std::int32_t int32() {
    std::uint32_t v = 0;
    for (int shift = 0; shift < 32; shift += 8) v |= static_cast<std::uint32_t>(byte()) << shift;
    return static_cast<std::int32_t>(v);
  }
  double real() {
    Real6 r{};
    for (auto& b : r) b = static_cast<std::uint8_t>(byte());
    return DecodeReal6(r);
  }
  Triple triple() {
    Triple t;
    t.x = real();
    t.y = real();
    t.z = real();
    return t;
  }
  std::size_t remaining() const { return bytes_.size() - std::min(position_, bytes_.size()); }
  // The next `count` bytes as they are.
  std::string raw(std::size_t count) {
    if (count > remaining()) {
      failed = true;
      position_ = bytes_.size();
      return {};
    }
    std::string value(reinterpret_cast<const char*>(bytes_.data() + position_), count);
    position_ += count;
    return value;
  }
  // Whether the bytes left begin with `marker`, or are the first of its bytes (a file cut
  // inside it).
  bool startsWith(std::string_view marker, bool& cut) const {
    const std::size_t n = std::min(marker.size(), remaining());
    cut = n < marker.size();
    return std::equal(marker.begin(), marker.begin() + static_cast<std::ptrdiff_t>(n),
                      bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
  }
  std::string text(std::size_t width) {
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(byte()), width);
    std::string value;
    for (std::size_t k = 0; k < width; ++k) {
      const int c = byte();
      if (k < length) value.push_back(static_cast<char>(c));
    }
    return value;
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t position_ = 0;
};

bool inRange(int value, int low, int high) {
  return value >= low && value <= high;
}

bool countsInRange(const ModelStore& m) {
  return inRange(m.MaxNode, 0, kMaxNodes) && inRange(m.ElementCount, 0, kMaxElements) &&
         inRange(m.MaterialCount, 0, kMaxMaterials) && inRange(m.NextPoint, 1, kMaxPoints + 1) &&
         inRange(m.NextLine, 1, kMaxLines + 1) && inRange(m.NextArc, 1, kMaxArcs + 1) &&
         inRange(m.EdgeCount, 0, kMaxEdges) && inRange(m.CurrentMaterial, 1, kMaxMaterials);
}

// Every node, point and material number that the drawing and the commands use as an index.
// An element names defined node numbers (1 to MaxNode; the third and fourth only for the
// four-node types) and a material set the model has: elements get the current material, which
// is at most MaterialCount, or 1 before any set is entered.
bool referencesInRange(const ModelStore& m) {
  const bool fourNodes = IsQuadrilateralType(m.ElementType);
  for (int k = 1; k <= m.ElementCount; ++k) {
    const Element& e = m.Elements[k];
    if (!inRange(e.NodeI, 1, m.MaxNode) || !inRange(e.NodeJ, 1, m.MaxNode)) return false;
    for (int node : {e.NodeK, e.NodeL}) {
      if (!inRange(node, fourNodes ? 1 : 0, fourNodes ? m.MaxNode : kMaxNodes)) return false;
    }
    if (!inRange(e.Material, 1, std::max<int>(1, m.MaterialCount))) return false;
  }
  for (int k = 1; k < m.NextLine; ++k) {
    const Line& l = m.Lines[k];
    if (!inRange(l.StartPoint, 0, kMaxPoints) || !inRange(l.EndPoint, 0, kMaxPoints)) return false;
  }
  for (int k = 1; k < m.NextArc; ++k) {
    const Arc& a = m.Arcs[k];
    for (int point : {a.StartPoint, a.MidPoint, a.EndPoint, a.CenterPoint}) {
      if (!inRange(point, 0, kMaxPoints)) return false;
    }
  }
  for (int k = 1; k <= m.EdgeCount; ++k) {
    if (!inRange(m.Edges[k].Node1, 0, kMaxNodes) || !inRange(m.Edges[k].Node2, 0, kMaxNodes)) {
      return false;
    }
  }
  return true;
}

// The title becomes the first line of NAME.ANA: a line end or another control character in it
// would split that line.
bool titleIsText(const std::string& title) {
  for (char c : title) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) return false;
  }
  return true;
}

// The numbers the program works with: arcs of at most a full turn either way (the drawing
// walks an arc in chords of 0.05 radian), and node and point coordinates that the autoscale
// window around them can be stored with.
bool valuesInRange(const ModelStore& m) {
  // A full turn as a 6-byte real may lie a rounding step above 2 pi.
  const double fullTurn = 2 * std::numbers::pi * (1 + 1E-9);
  for (int k = 1; k <= m.NextArc && k <= kMaxArcs; ++k) {
    if (!(std::fabs(m.ArcGeom[k].angle) <= fullTurn)) return false;
  }
  for (int k = 1; k <= m.MaxNode; ++k) {
    if (!StorableCoordinate(m.NodeXY[k].x) || !StorableCoordinate(m.NodeXY[k].y)) return false;
  }
  for (int k = 1; k <= m.NextPoint && k <= kMaxPoints; ++k) {
    if (!StorableCoordinate(m.Points[k].x) || !StorableCoordinate(m.Points[k].y)) return false;
  }
  return true;
}

// Blocks 1 to 5: the title, status texts, switches, autoscale window and force scale.
void readSettings(Reader& r, ModelStore& m) {
  m.Title = r.text(kStoredTitle);
  for (std::string& s : m.StatusText) s = r.text(kMaxStatusText);
  for (int k = 1; k <= kEntitySwitches; ++k) m.EntitySwitch[k] = r.byte() != 0;
  for (int k = 1; k <= kLabelSwitches; ++k) m.LabelSwitch[k] = r.byte() != 0;
  m.WinXMin = r.real();
  m.WinYMin = r.real();
  m.WinXMax = r.real();
  m.WinYMax = r.real();
  m.ForceScale = r.real();
}

// Block 6, the counters, with the element type's code returned as the file holds it.
std::int16_t readCounters(Reader& r, ModelStore& m) {
  for (std::int16_t* v : {&m.MaxNode, &m.ElementCount, &m.MaterialCount}) *v = r.int16();
  const std::int16_t typeCode = r.int16();
  for (std::int16_t* v :
       {&m.NextPoint, &m.NextLine, &m.NextArc, &m.CurrentMaterial, &m.FormatFlag, &m.EdgeCount}) {
    *v = r.int16();
  }
  return typeCode;
}

// Blocks 7 to 14: the tables of nodes, points, materials, arc geometry and restraints.
void readNodeTables(Reader& r, ModelStore& m) {
  for (int k = 1; k <= m.MaxNode; ++k) m.NodeDefined[k] = r.byte() != 0;
  for (int k = 1; k <= m.NextPoint; ++k) {
    Point p;
    p.x = r.real();
    p.y = r.real();
    p.z = r.real();
    p.Active = r.real();
    if (k <= kMaxPoints) m.Points[k] = p;  // the record after a full table is discarded
  }
  for (int k = 1; k <= m.MaxNode; ++k) m.NodeXY[k] = r.triple();
  for (int k = 1; k <= m.MaxNode; ++k) m.NodeForce[k] = r.triple();
  for (int k = 1; k <= m.MaxNode; ++k) m.NodeSpare[k] = r.real();
  for (int k = 1; k <= m.MaterialCount; ++k) {
    for (double& v : m.Materials[k].value) v = r.real();
  }
  for (int k = 1; k <= m.NextArc; ++k) {
    ArcGeometry g;
    g.radius = r.real();
    g.angle = r.real();
    if (k <= kMaxArcs) m.ArcGeom[k] = g;
  }
  for (int k = 1; k <= m.MaxNode; ++k) m.RestraintCode[k] = r.int32();
}

// Blocks 15 to 18: the elements, lines, arcs and edges.
void readConnections(Reader& r, ModelStore& m) {
  for (int k = 1; k <= m.ElementCount; ++k) {
    Element& e = m.Elements[k];
    for (std::int16_t* v : {&e.NodeI, &e.NodeJ, &e.NodeK, &e.NodeL, &e.Material}) *v = r.int16();
  }
  for (int k = 1; k <= m.NextLine; ++k) {
    Line l;
    l.StartPoint = r.int16();
    l.EndPoint = r.int16();
    l.Active = r.int16();
    if (k <= kMaxLines) m.Lines[k] = l;
  }
  for (int k = 1; k <= m.NextArc; ++k) {
    Arc a;
    for (std::int16_t* v : {&a.StartPoint, &a.MidPoint, &a.EndPoint, &a.CenterPoint, &a.Active}) {
      *v = r.int16();
    }
    if (k <= kMaxArcs) m.Arcs[k] = a;
  }
  for (int k = 1; k <= m.EdgeCount; ++k) {
    m.Edges[k].Node1 = r.int16();
    m.Edges[k].Node2 = r.int16();
  }
}

// Blocks 19 to 21: the pressure forces, the edge pressures and the stale flag.
void readPressures(Reader& r, ModelStore& m) {
  for (int k = 1; k <= m.MaxNode; ++k) m.PressureForce[k] = r.triple();
  for (int k = 1; k <= m.EdgeCount; ++k) m.EdgePressure[k] = r.real();
  m.EdgesStale = r.byte() != 0;
}

// No node beyond MaxNode stays defined, restrained or loaded.
void forgetNodesBeyondMaxNode(ModelStore& m) {
  // The nodes are those of the file alone, so that a node defined later above MaxNode does not
  // bring back one of the model before (with its restraint and forces) or start with them.
  for (int k = m.MaxNode + 1; k <= kMaxNodes; ++k) {
    m.NodeDefined[k] = false;
    m.RestraintCode[k] = 0;
    m.NodeForce[k] = Triple{};
    m.PressureForce[k] = Triple{};
  }
}

// The carried records stand behind block 21, after a marker: the edited case's number, the
// count of the carried cases, then the cases' text and the sections' text, each behind its
// length. A model without them ends with block 21, as a file of the editor always has.
void writeCarried(Writer& w, const CarriedRecords& carried) {
  if (carried.Empty()) return;
  const std::string cases = CarriedCasesText(carried.cases);
  if (cases.size() + carried.sections.size() > kMaxCarriedText) {
    if (w.ok) w.badValue = "carried load cases and sections";
    w.ok = false;
    return;
  }
  w.raw(kCarriedMarker);
  w.int32(carried.editedCase);
  w.int32(static_cast<std::int32_t>(carried.cases.size()));
  w.int32(static_cast<std::int32_t>(cases.size()));
  w.raw(cases);
  w.int32(static_cast<std::int32_t>(carried.sections.size()));
  w.raw(carried.sections);
}

// The carried block, when the bytes behind block 21 begin with its marker; other bytes there
// are not read, as before.
DecodeStatus readCarried(Reader& r, ModelStore& m) {
  bool cut = false;
  if (r.remaining() == 0 || !r.startsWith(kCarriedMarker, cut)) {
    m.Carried = CarriedRecords{};
    return DecodeStatus::kOk;
  }
  if (cut) return DecodeStatus::kShortFile;
  r.raw(kCarriedMarker.size());
  CarriedRecords carried;
  carried.editedCase = r.int32();
  const std::int32_t caseCount = r.int32();
  const std::int32_t casesLength = r.int32();
  if (r.failed) return DecodeStatus::kShortFile;
  if (casesLength < 0 || static_cast<std::size_t>(casesLength) > kMaxCarriedText) {
    return DecodeStatus::kBadCounts;
  }
  const std::string cases = r.raw(static_cast<std::size_t>(casesLength));
  const std::int32_t sectionsLength = r.int32();
  if (r.failed) return DecodeStatus::kShortFile;
  if (sectionsLength < 0 ||
      static_cast<std::size_t>(casesLength) + static_cast<std::size_t>(sectionsLength) >
          kMaxCarriedText) {
    return DecodeStatus::kBadCounts;
  }
  carried.sections = r.raw(static_cast<std::size_t>(sectionsLength));
  if (r.failed) return DecodeStatus::kShortFile;
  std::optional<std::vector<CarriedLoadCase>> read = ReadCarriedCases(cases, caseCount, m.MaxNode);
  if (!read || !ReadCarriedSections(carried.sections)) return DecodeStatus::kBadCounts;
  carried.cases = std::move(*read);
  m.Carried = std::move(carried);
  return DecodeStatus::kOk;
}

}  // namespace

bool StorableCoordinate(double value) {
  return std::fabs(value) <= kLargestCoordinate;  // false for NaN and the infinities too
}

EncodedModel EncodeModel(ModelStore& model) {
  model.FormatFlag = 1;
  EncodedModel result;
  if (!countsInRange(model)) return result;  // never write what cannot be read back
  const ModelStore& m = model;
  Writer w;
  w.text(m.Title, kStoredTitle);                                         // 1
  for (const std::string& s : m.StatusText) w.text(s, kMaxStatusText);   // 2
  for (int k = 1; k <= kEntitySwitches; ++k) w.byte(m.EntitySwitch[k]);  // 3
  for (int k = 1; k <= kLabelSwitches; ++k) w.byte(m.LabelSwitch[k]);    // 4
  w.real(m.WinXMin, "autoscale window");                                 // 5
  w.real(m.WinYMin, "autoscale window");
  w.real(m.WinXMax, "autoscale window");
  w.real(m.WinYMax, "autoscale window");
  w.real(m.ForceScale, "force scale");
  for (int v : {m.MaxNode, m.ElementCount, m.MaterialCount}) w.int16(v);  // 6
  w.int16(CodeOf(m.ElementType));
  for (int v : {m.NextPoint, m.NextLine, m.NextArc, m.CurrentMaterial, m.FormatFlag, m.EdgeCount}) {
    w.int16(v);
  }
  for (int k = 1; k <= m.MaxNode; ++k) w.byte(m.NodeDefined[k]);  // 7
  for (int k = 1; k <= m.NextPoint; ++k) {                        // 8
    // With a full table the record after the last point lies beyond it: zeros.
    const Point p = k <= kMaxPoints ? m.Points[k] : Point{};
    w.real(p.x, "point X");
    w.real(p.y, "point Y");
    w.real(p.z, "point Z");
    w.real(p.Active, "point flag");
  }
  for (int k = 1; k <= m.MaxNode; ++k) {  // 9
    w.real(m.NodeXY[k].x, "node X");
    w.real(m.NodeXY[k].y, "node Y");
    w.real(m.NodeXY[k].z, "node Z");
  }
  for (int k = 1; k <= m.MaxNode; ++k) {  // 10
    w.real(m.NodeForce[k].x, "force FX");
    w.real(m.NodeForce[k].y, "force FY");
    w.real(m.NodeForce[k].z, "moment MZ");
  }
  for (int k = 1; k <= m.MaxNode; ++k) w.real(m.NodeSpare[k], "node spare");  // 11
  for (int k = 1; k <= m.MaterialCount; ++k) {                                // 12
    for (double v : m.Materials[k].value) w.real(v, "material constant");
  }
  for (int k = 1; k <= m.NextArc; ++k) {  // 13
    const ArcGeometry g = k <= kMaxArcs ? m.ArcGeom[k] : ArcGeometry{};
    w.real(g.radius, "arc radius");
    w.real(g.angle, "arc angle");
  }
  for (int k = 1; k <= m.MaxNode; ++k) w.int32(m.RestraintCode[k]);  // 14
  for (int k = 1; k <= m.ElementCount; ++k) {                        // 15
    const Element& e = m.Elements[k];
    for (int v : {e.NodeI, e.NodeJ, e.NodeK, e.NodeL, e.Material}) w.int16(v);
  }
  for (int k = 1; k <= m.NextLine; ++k) {  // 16
    const Line l = k <= kMaxLines ? m.Lines[k] : Line{};
    for (int v : {l.StartPoint, l.EndPoint, l.Active}) w.int16(v);
  }
  for (int k = 1; k <= m.NextArc; ++k) {  // 17
    const Arc a = k <= kMaxArcs ? m.Arcs[k] : Arc{};
    for (int v : {a.StartPoint, a.MidPoint, a.EndPoint, a.CenterPoint, a.Active}) w.int16(v);
  }
  for (int k = 1; k <= m.EdgeCount; ++k) {  // 18
    w.int16(m.Edges[k].Node1);
    w.int16(m.Edges[k].Node2);
  }
  for (int k = 1; k <= m.MaxNode; ++k) {  // 19
    w.real(m.PressureForce[k].x, "pressure FX");
    w.real(m.PressureForce[k].y, "pressure FY");
    w.real(m.PressureForce[k].z, "pressure share");
  }
  for (int k = 1; k <= m.EdgeCount; ++k) w.real(m.EdgePressure[k], "edge pressure");  // 20
  w.byte(m.EdgesStale);                                                               // 21
  writeCarried(w, m.Carried);
  result.ok = w.ok;
  result.badValue = w.badValue;
  result.bytes = std::move(w.bytes);
  return result;
}

DecodeStatus DecodeModel(const std::vector<std::uint8_t>& bytes, ModelStore& model) {
  // Read into a copy, so that a short or damaged file leaves the model untouched.
  auto copy = std::make_unique<ModelStore>(model);
  ModelStore& m = *copy;
  Reader r(bytes);
  readSettings(r, m);
  const std::int16_t typeCode = readCounters(r, m);
  if (r.failed) return DecodeStatus::kShortFile;
  // The counts size every block that follows: check them before anything is read by them. The
  // type is checked with them, as the elements' nodes are read and checked by it.
  const std::optional<ElementType> type = ElementTypeOfCode(typeCode);
  if (!type || !countsInRange(m)) return DecodeStatus::kBadCounts;
  m.ElementType = *type;
  readNodeTables(r, m);
  readConnections(r, m);
  readPressures(r, m);
  if (r.failed) return DecodeStatus::kShortFile;
  if (!referencesInRange(m) || !titleIsText(m.Title) || !valuesInRange(m)) {
    return DecodeStatus::kBadCounts;
  }
  if (const DecodeStatus carried = readCarried(r, m); carried != DecodeStatus::kOk) return carried;
  forgetNodesBeyondMaxNode(m);
  model = std::move(m);
  return DecodeStatus::kOk;
}

}  // namespace kova::input
