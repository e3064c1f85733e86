// The sections behind the last element group: each record checked against the model, the
// listing's echo, and the loads of every load case and combination.
#include "analysis/reading/frame_input.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <set>

#include "common/fixed_format.h"

namespace kova {
namespace {

// A real in a message: six significant digits.
std::string realText(double value) {
  // The longest %.6G text, such as -1.23457E+308, has 13 characters, so 32 leave ample room.
  // 1234567 comes out as 1.23457E+06, so a value in a message can differ from the file's in its
  // later digits.
  char text[32];
  std::snprintf(text, sizeof text, "%.6G", value);
  return text;
}

// The checks of one record against the model; a fault names the record's line.
class RecordCheck {
 public:
  // Made anew for each record in the loops below, so that a refusal carries that record's own
  // line. It keeps a reference to the analysis and must not outlive it.
  RecordCheck(Analysis& a, Section section, int line)
      : a_(a), record_(SectionRecordName(section)), line_(line) {}

  // Leaves by an exception, so the code behind a call may rely on the condition just checked, such
  // as an index being in range.
  [[noreturn]] void Refuse(const std::string& problem) const {
    throw AnalysisFileRefusal(0, a_.anaName.string(), record_, line_, problem);
  }

  // The index in file order of the one load case carrying `number`.
  std::size_t LoadCase(std::int32_t number) const {
    // The search runs on after a match, because a number carried by two load cases would leave
    // open which one the record means. With a count of one, `found` is that single match; the
    // result indexes the model's `cases` as well, which has one entry per load case in the same
    // order.
    std::size_t found = 0, count = 0;
    for (std::size_t i = 0; i < a_.loadCaseNumbers.size(); ++i) {
      if (a_.loadCaseNumbers[i] == number) found = i, ++count;
    }
    if (count == 0) Refuse("LOAD CASE " + std::to_string(number) + " DOES NOT EXIST");
    if (count > 1) {
      Refuse("LOAD CASE " + std::to_string(number) + " IS THE NUMBER OF " +
             std::to_string(count) + " LOAD CASES");
    }
    return found;
  }

  // The group, of one of the types `allowed` accepts (`kinds` names them in the message).
  ModelGroup& Group(std::int32_t group, bool (*allowed)(ElementType), const char* kinds) const {
    // Groups are numbered from 1 in the records and stored from 0, so group 3 is entry 2. The
    // range is checked before the type because the type is read from the entry itself.
    const std::int32_t count = static_cast<std::int32_t>(a_.groups.size());
    if (group < 1 || group > count) Refuse(NotBetween("GROUP", group, 1, count));
    ModelGroup& g = a_.groups[static_cast<std::size_t>(group - 1)];
    if (!allowed(g.type)) Refuse("GROUP " + std::to_string(group) + " IS NOT " + kinds);
    return g;
  }

  // Callers use element - 1 as an index into the group's arrays, so this has to come before
  // `memberLength` or any access to `ends` or `hinges`.
  void Element(const ModelGroup& g, std::int32_t element) const {
    if (element < 1 || element > g.elementCount) {
      Refuse(NotBetween("ELEMENT", element, 1, g.elementCount));
    }
  }

  void Node(std::int32_t node) const {
    if (node < 1 || node > a_.control.nodeCount) {
      Refuse(NotBetween("NODE", node, 1, a_.control.nodeCount));
    }
  }

  // A node on an inclined boundary: its X and Y are no global directions of their own.
  void NotInclined(std::int32_t node, const char* what) const {
    if (a_.control.inclinedCount == 0) return;
    const PoolArray<std::int32_t> inclined =
        a_.pool.Ints(a_.layout.inclinedNode, a_.control.inclinedCount);
    for (std::int32_t i = 1; i <= inclined.size(); ++i) {
      if (inclined(i) == node) {
        Refuse("NODE " + std::to_string(node) + " IS ON AN INCLINED BOUNDARY, WHERE " + what +
               " CANNOT ACT");
      }
    }
  }

  // A distance from node I along a member of length L: 0 to L, a little beyond L taken as L.
  double Distance(const char* name, double value, double length) const {
    // Written as !(value >= 0) so that a NaN is refused too, since it fails every comparison. With
    // a length of 5 the limit is 5.000000005: 5.000000004 passes as rounding in the input and is
    // returned as exactly 5, while 5.00001 is refused.
    if (!(value >= 0) || value > length * (1 + 1e-9)) {
      Refuse(std::string("DISTANCE ") + name + " " + realText(value) + " IS NOT BETWEEN 0 AND " +
             "THE MEMBER'S LENGTH " + realText(length));
    }
    return std::min(value, length);
  }

 private:
  Analysis& a_;
  std::string record_;
  int line_;
};

bool isBeam(ElementType type) {
  return type == ElementType::kBeam;
}
// For records that suit a group of whatever type: `Group` then checks the number alone, and its
// `kinds` text is never printed.
bool isAnyType(ElementType) {
  return true;
}

// `ends` holds x and y of the first end, then x and y of the second, so ends (0, 0) and (3, 4)
// give a length of 5.
double memberLength(const ModelGroup& g, std::int32_t element) {
  const auto& e = g.ends[static_cast<std::size_t>(element - 1)];
  return std::hypot(e[2] - e[0], e[3] - e[1]);
}

// The local components (along x, along y) of a member load's direction on a member of direction
// cosines c, s.
struct OnMember {
  double x, y;
};
// The result is the unit global or local direction projected on the member's axes, local y being
// local x turned a quarter counterclockwise. With c = 0.6 and s = 0.8, global Y gives (0.8, 0.6),
// so a load of -10 along it becomes -8 along the member and -6 across it.
OnMember directionOnMember(MemberLoadDirection direction, double c, double s) {
  switch (direction) {
    case MemberLoadDirection::kGlobalX:
      return {c, -s};
    case MemberLoadDirection::kGlobalY:
      return {s, c};
    case MemberLoadDirection::kLocalX:
      return {1, 0};
    case MemberLoadDirection::kLocalY:
      return {0, 1};
  }
  // Reached only by a value outside the four enumerators, as each of them returns above.
  return {0, 0};
}

// One slot per group even where nothing loads it, so that indexing by group number - 1 stays in
// range for load cases and combinations alike.
SectionLoads emptyLoads(const Analysis& a) {
  SectionLoads loads;
  loads.members.resize(a.groups.size());
  loads.weight.resize(a.groups.size(), {0, 0});
  return loads;
}

// Works through the sections in a fixed order, whatever their order in the file, and the first
// fault found ends the run. Combinations must stay last: they add up the load cases that the loops
// before them fill.
void checkAndKeep(Analysis& a, FrameModel& f) {
  const FrameSections& s = f.sections;
  for (const ReleaseRecord& r : s.releases) {
    const RecordCheck check(a, Section::kReleases, r.line);
    ModelGroup& g = check.Group(r.group, isBeam, "A BEAM GROUP");
    check.Element(g, r.element);
    // The array is made at the group's first release, so a group without releases keeps it empty.
    if (g.hinges.empty()) g.hinges.assign(static_cast<std::size_t>(g.elementCount), 0);
    g.hinges[static_cast<std::size_t>(r.element - 1)] |=
        static_cast<std::uint8_t>((r.hingeI ? 1 : 0) | (r.hingeJ ? 2 : 0));
  }
  for (const SpringRecord& r : s.springs) {
    const RecordCheck check(a, Section::kSprings, r.line);
    check.Node(r.node);
    check.NotInclined(r.node, "A SPRING");
    // Equation number 0 marks a fixed direction. A spring needs an equation to add its stiffness
    // to, whereas a support displacement below needs the opposite.
    if (a.Equation(r.node, r.direction) == 0) {
      check.Refuse("DIRECTION " + std::to_string(r.direction) + " OF NODE " +
                   std::to_string(r.node) + " IS FIXED: A SPRING ACTS ON A FREE ONE");
    }
    // Springs repeated on one direction act side by side: 100 and 50 make 150.
    f.springs[{r.node, r.direction}] += r.stiffness;
  }
  for (const SupportDisplacementRecord& r : s.supportDisplacements) {
    const RecordCheck check(a, Section::kSupportDisplacements, r.line);
    const std::size_t c = check.LoadCase(r.loadCase);
    check.Node(r.node);
    check.NotInclined(r.node, "A SUPPORT DISPLACEMENT");
    if (a.Equation(r.node, r.direction) != 0) {
      check.Refuse("DIRECTION " + std::to_string(r.direction) + " OF NODE " +
                   std::to_string(r.node) + " IS FREE: A SUPPORT DISPLACEMENT MOVES A FIXED ONE");
    }
    // Repeated records for the same case, node and direction are summed, not replaced.
    f.cases[c].settlements[{r.node, r.direction}] += r.value;
  }
  for (const MemberLoadRecord& r : s.memberLoads) {
    const RecordCheck check(a, Section::kMemberLoads, r.line);
    const std::size_t c = check.LoadCase(r.loadCase);
    const ModelGroup& g = check.Group(r.group, isBeam, "A BEAM GROUP");
    check.Element(g, r.element);
    const double length = memberLength(g, r.element);
    const auto& e = g.ends[static_cast<std::size_t>(r.element - 1)];
    const OnMember d =
        directionOnMember(r.direction, (e[2] - e[0]) / length, (e[3] - e[1]) / length);
    MemberLoading& loading =
        f.cases[c].members[static_cast<std::size_t>(r.group - 1)][r.element];
    const double* v = r.values;
    switch (r.kind) {
      case MemberLoadKind::kUniform:
        // A uniform load is kept as a linear one over the whole member with equal values at both
        // ends, so `spread` has a single form: start, end, then the x and y components at the
        // start and at the end.
        loading.spread.push_back({0, length, v[0] * d.x, v[0] * d.y, v[0] * d.x, v[0] * d.y});
        break;
      case MemberLoadKind::kLinear: {
        // v[0] and v[1] are the intensities at the distances v[2] and v[3]. On a member of length
        // 6, the values 0, 10, 1, 4 describe a load growing from 0 at 1 to 10 at 4.
        const double from = check.Distance("A", v[2], length);
        const double to = check.Distance("B", v[3], length);
        // Compared after both distances were cut to the length, so two values a hair beyond the
        // end both become the length and are refused as an empty stretch.
        if (!(from < to)) {
          check.Refuse("DISTANCE A " + realText(v[2]) + " IS NOT SHORT OF DISTANCE B " +
                       realText(v[3]));
        }
        loading.spread.push_back({from, to, v[0] * d.x, v[0] * d.y, v[1] * d.x, v[1] * d.y});
        break;
      }
      case MemberLoadKind::kPointForce:
        loading.forces.push_back({check.Distance("A", v[1], length), v[0] * d.x, v[0] * d.y});
        break;
      case MemberLoadKind::kPointMoment:
        // A moment in the plane has no parts along the local axes, so the direction plays no role
        // here.
        loading.moments.push_back({check.Distance("A", v[1], length), v[0]});
        break;
    }
  }
  for (const TemperatureRecord& r : s.temperatures) {
    const RecordCheck check(a, Section::kTemperature, r.line);
    const std::size_t c = check.LoadCase(r.loadCase);
    const ModelGroup& g = check.Group(r.group, IsTwoNodeType, "A TRUSS OR BEAM GROUP");
    check.Element(g, r.element);
    if (g.type == ElementType::kTruss && r.difference != 0) {
      check.Refuse("GROUP " + std::to_string(r.group) +
                   " IS A TRUSS GROUP, WHOSE MEMBERS TAKE NO TEMPERATURE DIFFERENCE");
    }
    MemberLoading& loading =
        f.cases[c].members[static_cast<std::size_t>(r.group - 1)][r.element];
    // An alpha of 1.2E-5 and a uniform change of 30 add a strain of 3.6E-4; several records on one
    // element accumulate.
    loading.thermalStrain += r.alpha * r.uniform;
    // The difference across the depth bends the member: 1.2E-5 * 20 / 0.4 gives a curvature of
    // 6E-4. The depth is divided by only when there is a difference.
    if (r.difference != 0) loading.thermalCurvature += r.alpha * r.difference / r.depth;
  }
  for (const GravityRecord& r : s.gravity) {
    const RecordCheck check(a, Section::kGravity, r.line);
    const std::size_t c = check.LoadCase(r.loadCase);
    check.Group(r.group, isAnyType, "");
    // Density times acceleration is a weight per unit volume, held per group and summed over the
    // records: 7850 with a gY of -9.81 gives -77008.5 in Y.
    auto& w = f.cases[c].weight[static_cast<std::size_t>(r.group - 1)];
    w[0] += r.density * r.gX;
    w[1] += r.density * r.gY;
  }
  for (const CombinationRecord& r : s.combinations) {
    const RecordCheck check(a, Section::kCombinations, r.line);
    SectionLoads combined = emptyLoads(a);
    std::vector<std::pair<std::size_t, double>> terms;
    // Terms are looked up among the load case numbers, so a combination can't build on another
    // combination. Each term is kept as case index and factor beside the summed loads.
    for (const CombinationTerm& t : r.terms) {
      terms.push_back({check.LoadCase(t.loadCase), t.factor});
      combined.AddScaled(f.cases[terms.back().first], t.factor);
    }
    // The two lists grow together, so the same index gives a combination's loads and its terms.
    f.combinations.push_back(std::move(combined));
    f.combinationTerms.push_back(std::move(terms));
  }
}

// The rotations that every member end at their node releases, with nothing else to hold them.
void findDroppedRotations(Analysis& a, FrameModel& f) {
  // Sized one larger than the node count so that node numbers, which start at 1, index directly;
  // entry 0 stays unused.
  const std::size_t nodes = static_cast<std::size_t>(a.control.nodeCount) + 1;
  std::vector<int> rigidEnds(nodes, 0), releasedEnds(nodes, 0);
  for (const ModelGroup& g : a.groups) {
    if (g.type != ElementType::kBeam) continue;
    for (std::int32_t k = 1; k <= g.elementCount; ++k) {
      for (int end = 0; end < 2; ++end) {
        auto& count = g.HingeAt(k, end) ? releasedEnds : rigidEnds;
        ++count[static_cast<std::size_t>(g.Node(k, end))];
      }
    }
  }
  for (std::int32_t n = 1; n <= a.control.nodeCount; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    // A rotation is dropped when at least one beam end meets the node, all such ends are released
    // and the direction is free. Two hinged ends qualify; one hinged and one rigid do not, as the
    // rigid end still gives stiffness. A node without beam ends has no released end and is passed
    // over.
    if (releasedEnds[i] == 0 || rigidEnds[i] > 0 || a.Equation(n, kZ) == 0) continue;
    // A rotational spring holds the node by itself, so its equation keeps a stiffness. This is why
    // the springs must have been gathered before.
    if (f.springs.count({n, kZ}) != 0) continue;
    f.droppedRotations.push_back(n);
  }
  // With no member end or spring to take it up, a moment on a dropped rotation would have nowhere
  // to go, so the load's own input line is refused.
  for (const auto& [node, line] : a.momentLoads) {
    for (const std::int32_t n : f.droppedRotations) {
      if (n == node) {
        throw AnalysisFileRefusal(0, a.anaName.string(), kLoadRecord, line,
                                  "NODE " + std::to_string(node) +
                                      " TAKES A MOMENT, BUT EVERY MEMBER END AT IT IS RELEASED");
      }
    }
  }
}

// The listing's echo of one section as read.
void listBlock(Analysis& a, const FrameSections& s, const SectionBlock& b) {
  TextFile& out = a.listing;
  // A block is a run of consecutive records in its section's list, `first` included and `end`
  // excluded.
  const std::size_t end = b.first + b.count;
  switch (b.section) {
    case Section::kReleases:
      out << "\n R E L E A S E S \n\n"
          << "GROUP   ELEM  HINGE I  HINGE J\n";
      for (std::size_t i = b.first; i < end; ++i) {
        const ReleaseRecord& r = s.releases[i];
        out << Integer(r.group, 5) << Integer(r.element, 7) << Integer(r.hingeI, 9)
            << Integer(r.hingeJ, 9) << '\n';
      }
      break;
    case Section::kSprings:
      out << "\n S P R I N G S \n\n"
          << "NODE  DIRECTION      STIFFNESS\n";
      for (std::size_t i = b.first; i < end; ++i) {
        const SpringRecord& r = s.springs[i];
        out << Integer(r.node, 4) << Integer(r.direction, 11) << Scientific(r.stiffness, 15, 4)
            << '\n';
      }
      break;
    case Section::kSupportDisplacements:
      out << "\n S U P P O R T    D I S P L A C E M E N T S \n\n"
          << "CASE  NODE  DIRECTION          VALUE\n";
      for (std::size_t i = b.first; i < end; ++i) {
        const SupportDisplacementRecord& r = s.supportDisplacements[i];
        out << Integer(r.loadCase, 4) << Integer(r.node, 6) << Integer(r.direction, 11)
            << Scientific(r.value, 15, 4) << '\n';
      }
      break;
    case Section::kMemberLoads:
      out << "\n M E M B E R    L O A D S \n\n"
          << "CASE GROUP   ELEM KIND  DIR        VALUES\n";
      for (std::size_t i = b.first; i < end; ++i) {
        const MemberLoadRecord& r = s.memberLoads[i];
        // The direction is echoed as it stood in the input, not as the enumerator it was turned
        // into.
        out << Integer(r.loadCase, 4) << Integer(r.group, 6) << Integer(r.element, 7)
            << Integer(static_cast<std::int32_t>(r.kind), 5) << Integer(r.directionAsRead, 5);
        // The number of columns follows the kind, so unused entries of `values` are not printed.
        for (int v = 0; v < MemberLoadValueCount(r.kind); ++v) out << Scientific(r.values[v], 13, 4);
        out << '\n';
      }
      break;
    case Section::kTemperature:
      out << "\n T E M P E R A T U R E \n\n"
          << "CASE GROUP   ELEM        ALPHA      UNIFORM   DIFFERENCE        DEPTH\n";
      for (std::size_t i = b.first; i < end; ++i) {
        const TemperatureRecord& r = s.temperatures[i];
        out << Integer(r.loadCase, 4) << Integer(r.group, 6) << Integer(r.element, 7)
            << Scientific(r.alpha, 13, 4) << Scientific(r.uniform, 13, 4)
            << Scientific(r.difference, 13, 4) << Scientific(r.depth, 13, 4) << '\n';
      }
      break;
    case Section::kGravity:
      out << "\n G R A V I T Y \n\n"
          << "CASE GROUP      DENSITY           GX           GY\n";
      for (std::size_t i = b.first; i < end; ++i) {
        const GravityRecord& r = s.gravity[i];
        out << Integer(r.loadCase, 4) << Integer(r.group, 6) << Scientific(r.density, 13, 4)
            << Scientific(r.gX, 13, 4) << Scientific(r.gY, 13, 4) << '\n';
      }
      break;
    case Section::kCombinations:
      out << "\n L O A D    C O M B I N A T I O N S \n\n"
          << "COMB TERMS   CASE       FACTOR\n";
      for (std::size_t i = b.first; i < end; ++i) {
        const CombinationRecord& r = s.combinations[i];
        out << Integer(r.number, 4) << Integer(static_cast<std::int64_t>(r.terms.size()), 6);
        for (std::size_t t = 0; t < r.terms.size(); ++t) {
          // Later terms go on lines of their own, indented by ten blanks, the width of the COMB
          // and TERMS columns (4 + 6), so the case numbers line up.
          if (t > 0) out << "\n          ";
          out << Integer(r.terms[t].loadCase, 7) << Scientific(r.terms[t].factor, 13, 4);
        }
        out << '\n';
      }
      break;
  }
}

}  // namespace

void FrameSectionInput(Analysis& a) {
  FrameSections sections = a.input->ReadSections();
  // Without any section `frames` stays unset, and neither the listing nor the groups are touched.
  if (sections.Empty()) return;
  FrameModel& f = a.frames.emplace();
  f.sections = std::move(sections);
  // Must precede `checkAndKeep`, which indexes the cases by position and adds to them.
  f.cases.assign(a.loadCaseNumbers.size(), emptyLoads(a));
  // Coordinates are copied in node order from index 0, so node n is found at n - 1.
  for (std::int32_t n = 1; n <= a.control.nodeCount; ++n) {
    f.nodeX.push_back(a.X(n));
    f.nodeY.push_back(a.Y(n));
  }
  // Echoed before the checks, so that the listing already shows the records when one of them is
  // refused.
  for (const SectionBlock& block : f.sections.blocks) listBlock(a, f.sections, block);
  checkAndKeep(a, f);
  // Needs the hinges and springs that `checkAndKeep` has just stored; run earlier, it would find
  // no released ends from these sections.
  findDroppedRotations(a, f);
}

}  // namespace kova
