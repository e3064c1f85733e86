// A KOVA model, as kova reads it from NAME.ANA, written as a CalculiX input deck NAME.inp.
#include "ccx/inp_writer.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <vector>

#include "common/element_types.h"
#include "common/printable_bytes.h"

namespace kova {
namespace {

// The kinds of model a deck holds; the groups of one deck are all of one kind.
enum class Kind { kTruss, kPlane, kAxisymmetric };

Kind kindOf(const AnalysisGroup& group) {
  const ElementType type = group.header.elementType;
  if (type == ElementType::kBeam) {
    throw InpRefusal("GROUP " + std::to_string(group.header.number) +
                     " HOLDS BEAM ELEMENTS, WHICH KOVAINP DOES NOT WRITE: CALCULIX EXPANDS "
                     "BEAMS TO 3-D, AND ITS RESULTS WOULD NOT MATCH KOVA'S PLANE FRAMES");
  }
  if (type == ElementType::kAxisymmetric) return Kind::kAxisymmetric;
  return IsQuadrilateralType(type) ? Kind::kPlane : Kind::kTruss;
}

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::kTruss:
      return "TRUSSES";
    case Kind::kPlane:
      return "PLANE ELEMENTS";
    case Kind::kAxisymmetric:
      return "AXISYMMETRIC ELEMENTS";
  }
  return "";
}

// Collects the deck's text; the overload chosen decides the format, whole numbers plain and reals
// through InpReal. Callers cast 32-bit integers to long long because an int would be ambiguous
// between the long long and double overloads.
class Deck {
 public:
  Deck& operator<<(const std::string& text) {
    text_ += text;
    return *this;
  }
  Deck& operator<<(const char* text) {
    text_ += text;
    return *this;
  }
  Deck& operator<<(long long value) {
    text_ += std::to_string(value);
    return *this;
  }
  Deck& operator<<(double value) {
    text_ += InpReal(value);
    return *this;
  }
  // Handed out by reference so that the caller can reserve space and finally move the text out.
  std::string& text() { return text_; }

 private:
  std::string text_;
};

// The one name that joins elements, material and section, as in G2S3 for set 3 of group 2.
// writeElements and writeMaterials must both take it from here.
std::string setName(const AnalysisGroup& group, std::int32_t set) {
  return "G" + std::to_string(group.header.number) + "S" + std::to_string(set);
}

// The inclined constraint of a roller node: the slave direction (1 X, 2 Y) equals the factor
// times the master direction.
struct Roller {
  std::int32_t node = 0;
  int slave = 2, master = 1;
  double factor = 0.0;
};

// `used` is indexed by node number from 1, so it holds one entry more than there are nodes. The
// refusals come before the test of `used`, so a doubled record is refused even on a node without
// elements.
std::vector<Roller> rollersOf(const AnalysisModel& a, const std::vector<std::uint8_t>& used) {
  if (const std::int32_t node = FixedInclinedNode(a)) {
    throw InpRefusal("ROLLER NODE " + std::to_string(node) +
                     " IS ALSO FIXED IN X OR Y, WHICH KOVA REFUSES (ERROR 2)");
  }
  std::vector<std::uint8_t> seen(used.size(), 0);
  std::vector<Roller> rollers;
  for (const InclinedRecord& r : a.inclined) {
    if (seen[static_cast<std::size_t>(r.node)]) {
      throw InpRefusal("NODE " + std::to_string(r.node) + " HAS TWO INCLINED RECORDS");
    }
    seen[static_cast<std::size_t>(r.node)] = 1;
    // A node without elements is not written to the deck, so an equation must not name it.
    if (!used[static_cast<std::size_t>(r.node)]) continue;
    // The rule picks the master direction from the tangent of the angle; the other direction
    // becomes the slave.
    const InclinedRule rule = InclinedRuleOf(InclinedTangent(r.angle));
    Roller roller;
    roller.node = r.node;
    roller.master = rule.masterIsX ? 1 : 2;
    roller.slave = rule.masterIsX ? 2 : 1;
    roller.factor = rule.factor;
    rollers.push_back(roller);
  }
  return rollers;
}

void writeElements(Deck& deck, const AnalysisModel& a, Kind kind, InpDeck& result) {
  std::int64_t offset = 0;
  for (const AnalysisGroup& group : a.groups) {
    const bool axisymmetric = group.header.elementType == ElementType::kAxisymmetric;
    // One block per material set and element shape (quadrilaterals, then triangles), each
    // element keeping its number counted over the groups in order.
    std::vector<std::vector<std::size_t>> blocks(
        2 * static_cast<std::size_t>(group.header.materialCount));
    for (std::size_t k = 0; k < group.elements.size(); ++k) {
      const AnalysisElement& e = group.elements[k];
      const bool triangle = kind != Kind::kTruss && e.nodes[2] == e.nodes[3];
      blocks[2 * static_cast<std::size_t>(e.material - 1) + (triangle ? 1 : 0)].push_back(k);
    }
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      if (blocks[b].empty()) continue;
      const bool triangles = b % 2 == 1;
      const char* ccxType = kind == Kind::kTruss ? "T3D2"
                            : triangles          ? (axisymmetric ? "CAX3" : "CPE3")
                                                 : (axisymmetric ? "CAX4" : "CPE4");
      const int corners = kind == Kind::kTruss ? 2 : triangles ? 3 : 4;
      deck << "*ELEMENT, TYPE=" << ccxType
           << ", ELSET=" << setName(group, static_cast<std::int32_t>(b / 2) + 1) << "\n";
      for (const std::size_t k : blocks[b]) {
        deck << offset + static_cast<long long>(k) + 1;
        for (int i = 0; i < corners; ++i) {
          deck << ", " << static_cast<long long>(group.elements[k].nodes[i]);
        }
        deck << "\n";
        ++result.elements;
        if (axisymmetric && triangles) ++result.axisymmetricTriangles;
      }
    }
    offset += static_cast<std::int64_t>(group.elements.size());
  }
}

void writeMaterials(Deck& deck, const AnalysisModel& a, Kind kind) {
  for (const AnalysisGroup& group : a.groups) {
    const bool planeStress = group.header.elementType == ElementType::kPlaneStress;
    std::vector<std::uint8_t> inUse(group.materials.size(), 0);
    for (const AnalysisElement& e : group.elements) {
      inUse[static_cast<std::size_t>(e.material - 1)] = 1;
    }
    for (const MaterialRecord& m : group.materials) {
      // ccx wants no section without elements.
      if (!inUse[static_cast<std::size_t>(m.set - 1)]) continue;
      double modulus = m.constants[0];
      double poisson = kind == Kind::kTruss ? 0.0 : m.constants[1];
      if (planeStress) {
        // The plane strain constants that behave as plane stress with E and nu.
        modulus = modulus * (1 + 2 * poisson) / ((1 + poisson) * (1 + poisson));
        poisson = poisson / (1 + poisson);
      }
      const std::string name = setName(group, m.set);
      if (!std::isfinite(modulus) || !std::isfinite(poisson)) {
        throw InpRefusal("MATERIAL SET " + std::to_string(m.set) + " OF GROUP " +
                         std::to_string(group.header.number) +
                         " HAS NO PLANE STRAIN EQUIVALENT (POISSON RATIO " +
                         InpReal(m.constants[1]) + ")");
      }
      deck << "*MATERIAL, NAME=" << name << "\n*ELASTIC\n" << modulus << ", " << poisson << "\n";
      deck << "*SOLID SECTION, ELSET=" << name << ", MATERIAL=" << name << "\n";
      if (kind == Kind::kTruss) {
        deck << m.constants[1] << "\n";  // the area
      } else if (kind == Kind::kPlane) {
        deck << 1.0 << "\n";  // KOVA's plane elements are of unit thickness
      }
    }
  }
}

void writeBoundaries(Deck& deck, const AnalysisModel& a, Kind kind,
                     const std::vector<std::uint8_t>& used, const std::vector<Roller>& rollers) {
  // Trusses are written as elements in space with three directions, the others with X and Y only.
  const int dofs = kind == Kind::kTruss ? 3 : 2;
  bool opened = false;
  // Opens the *BOUNDARY card at the first fixed direction, so a model with none gets no empty
  // card. The direction stands twice because ccx takes a first and a last one.
  auto fix = [&](std::int32_t node, int dof) {
    if (!opened) deck << "*BOUNDARY\n";
    opened = true;
    deck << static_cast<long long>(node) << ", " << static_cast<long long>(dof) << ", "
         << static_cast<long long>(dof) << "\n";
  };
  for (std::int32_t n = 1; n <= a.NodeCount(); ++n) {
    if (!used[static_cast<std::size_t>(n)]) continue;
    for (int dof = 1; dof <= dofs; ++dof) {
      if (a.Code(n, dof) != 0) fix(n, dof);
    }
  }
  // A factor 0 holds the slave direction at 0: a plain boundary.
  for (const Roller& r : rollers) {
    // Done in a pass of its own before any *EQUATION, since fix() does not open the card a second
    // time and these lines must still fall under it.
    if (r.factor == 0.0) fix(r.node, r.slave);
  }
  for (const Roller& r : rollers) {
    if (r.factor == 0.0) continue;
    // Two terms that add up to zero: 1 * slave - factor * master. For slave Y, master X and factor
    // 0.5 this says Y = 0.5 X. The slave comes first because ccx eliminates the first term of an
    // equation.
    deck << "*EQUATION\n2\n"
         << static_cast<long long>(r.node) << ", " << static_cast<long long>(r.slave) << ", " << 1.0
         << ", " << static_cast<long long>(r.node) << ", " << static_cast<long long>(r.master)
         << ", " << -r.factor << "\n";
  }
}

void writeSteps(Deck& deck, const AnalysisModel& a, Kind kind,
                const std::vector<std::uint8_t>& used, const std::vector<Roller>& rollers) {
  const int dofs = kind == Kind::kTruss ? 3 : 2;
  // Axisymmetric loads are raised from one radian to the whole circumference, which is what ccx
  // expects.
  const double scale = kind == Kind::kAxisymmetric ? 2 * std::numbers::pi : 1.0;
  for (const AnalysisLoadCase& loadCase : a.loadCases) {
    // The loads of each node and direction added up in file order, as kova adds them; a load
    // on a fixed direction, or on a direction the elements do not have, is dropped.
    std::map<std::int64_t, double> loads;
    // Packs node and direction into one number, so the map runs by node and then by direction.
    // Node 7, direction 2 gives 30, and below 30 / 4 = 7 and 30 % 4 = 2 take it apart; directions
    // must stay below 4.
    auto key = [](std::int32_t node, int dof) { return std::int64_t{node} * 4 + dof; };
    for (const LoadRecord& load : loadCase.loads) {
      if (!used[static_cast<std::size_t>(load.node)] || load.direction > dofs) continue;
      if (a.Code(load.node, load.direction) != 0) continue;
      loads[key(load.node, load.direction)] += load.magnitude;
    }
    // The slave direction of a roller is eliminated: its load works on the master direction
    // through the factor.
    for (const Roller& r : rollers) {
      const auto slave = loads.find(key(r.node, r.slave));
      if (slave == loads.end()) continue;
      // The work of the slave load is load * factor * master movement, so a load of 10 with factor
      // 0.5 becomes 5 on the master. It is computed before the erase, which invalidates the
      // iterator.
      const double moved = r.factor * slave->second;
      loads.erase(slave);
      // Added to a load already on the master direction, not put in its place. With factor 0
      // nothing is moved, as the slave is held by a boundary.
      if (moved != 0.0) loads[key(r.node, r.master)] += moved;
    }
    // OP=NEW drops the loads of the step before, so the load cases do not add up. The card is
    // written even for a case without loads, for the same reason.
    deck << "*STEP\n*STATIC\n*CLOAD, OP=NEW\n";
    for (const auto& [k, value] : loads) {
      // Loads that cancel out in the sum are left out.
      if (value == 0.0) continue;
      deck << static_cast<long long>(k / 4) << ", " << static_cast<long long>(k % 4) << ", "
           << value * scale << "\n";
    }
    deck << "*NODE PRINT, NSET=NALL\nU\n*NODE FILE\nU\n*END STEP\n";
  }
}

// The title as the one line under *HEADING, without its outer blanks. ccx reads the deck line
// by line: a control byte (a line feed above all) would start a line of its own, and a line
// that began with "*" would be read as a keyword (*STEP). So the title's control and non-ASCII
// bytes are written out as \xNN, as the source file's name is in the comment line.
std::string headingLine(std::string title) {
  title.erase(title.find_last_not_of(' ') + 1);
  title.erase(0, title.find_first_not_of(' '));
  if (title.empty()) return "KOVA model";
  return (title.front() == '*' ? " " : "") + PrintableText(title);
}

}  // namespace

// Thirteen significant digits with a decimal point, so 0.5 becomes 5.000000000000E-01. The longest
// finite value takes 20 characters, well within the buffer.
std::string InpReal(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.12E", value);
  return buffer;
}

InpDeck CalculixInput(const AnalysisModel& a, const std::string& sourceName) {
  if (a.groups.empty()) throw InpRefusal("THE MODEL HAS NO ELEMENT GROUP");
  const Kind kind = kindOf(a.groups.front());
  for (const AnalysisGroup& group : a.groups) {
    if (kindOf(group) != kind) {
      throw InpRefusal("GROUP " + std::to_string(group.header.number) + " HOLDS " +
                       kindName(kindOf(group)) + " AND GROUP 1 " + kindName(kind) +
                       ": ONE DECK HOLDS ONE KIND OF ELEMENT");
    }
  }
  std::vector<std::uint8_t> used(static_cast<std::size_t>(a.NodeCount()) + 1, 0);
  for (const AnalysisGroup& group : a.groups) {
    for (const AnalysisElement& e : group.elements) {
      for (int i = 0; i < NodesPerElement(group.header.elementType); ++i) {
        used[static_cast<std::size_t>(e.nodes[i])] = 1;
      }
    }
  }
  const std::vector<Roller> rollers = rollersOf(a, used);

  InpDeck result;
  Deck deck;
  deck.text().reserve(static_cast<std::size_t>(a.NodeCount()) * 80);
  deck << "** written by kovainp from " << PrintableText(sourceName) << "\n*HEADING\n"
       << headingLine(a.title) << "\n*NODE, NSET=NALL\n";
  for (std::int32_t n = 1; n <= a.NodeCount(); ++n) {
    if (!used[static_cast<std::size_t>(n)]) continue;
    const std::size_t i = static_cast<std::size_t>(n - 1);
    deck << static_cast<long long>(n) << ", " << a.x[i] << ", " << a.y[i] << ", "
         << (kind == Kind::kTruss ? a.z[i] : 0.0) << "\n";
    ++result.nodes;
  }
  writeElements(deck, a, kind, result);
  writeMaterials(deck, a, kind);
  writeBoundaries(deck, a, kind, used, rollers);
  writeSteps(deck, a, kind, used, rollers);
  result.steps = a.loadCases.size();
  result.text = std::move(deck.text());
  return result;
}

}  // namespace kova
