// NAME.FRC and the listing's envelope of the combinations.
#include "analysis/results/force_file.h"

#include <ostream>

#include "common/fixed_format.h"

namespace kova {
namespace {

// The points of a member between its ends: ten even steps.
constexpr int kDivisions = 10;

// Kind 1 gives CASE and any other kind COMB, both four letters, so the envelope's columns line up.
std::string setName(const ResultSet& set) {
  return (set.kind == 1 ? "CASE" : "COMB") + FormatInteger(set.number, 5);
}

}  // namespace

bool HasMembers(const Analysis& a) {
  for (const ModelGroup& g : a.groups) {
    if (IsTwoNodeType(g.type)) return true;
  }
  return false;
}

// Bars and beams both count as members here, while the envelope keeps beams only. The set count is
// written as given, ahead of the sets themselves.
void WriteForceHeader(Analysis& a, TextFile& file, std::int32_t setCount) {
  std::int64_t members = 0;
  for (const ModelGroup& g : a.groups) {
    if (IsTwoNodeType(g.type)) members += g.elementCount;
  }
  file << a.control.title << '\n'
       << Integer(a.control.nodeCount, 6) << Integer(members, 6) << Integer(setCount, 6) << '\n';
}

// The first value becomes both extremes, whatever its sign, because `given` is still false. Later
// ones must be strictly beyond, so a tie keeps the earlier set: 2, -3, 2 leaves the largest with
// the first set and the smallest with the second.
void Envelope::Range::Add(double value, const ResultSet& set, double at) {
  if (!largest.given || value > largest.value) largest = {value, set, at, true};
  if (!smallest.given || value < smallest.value) smallest = {value, set, at, true};
}

// Must run before the AddMember calls of the same set, since it also takes memberIndex_ back to
// the first beam. The position is passed as 0, as a nodal value has no place along a member.
void Envelope::AddDisplacements(Analysis& a, const ResultSet& set, const PoolArray<double>& u,
                                const SectionLoads* loads) {
  const std::size_t count = 3 * static_cast<std::size_t>(a.control.nodeCount);
  if (displacements_.size() < count) displacements_.resize(count);
  for (std::int32_t n = 1; n <= a.control.nodeCount; ++n) {
    for (int dof = 1; dof <= 3; ++dof) {
      displacements_[3 * static_cast<std::size_t>(n - 1) + static_cast<std::size_t>(dof - 1)].Add(
          DofValue(a, loads, u, n, dof), set, 0);
    }
  }
  ++setsSeen_;
  memberIndex_ = 0;
}

// Beams are matched by the order of the calls, not by group and element number: the first set
// appends them and later sets walk the same list. Each set must therefore bring the beams in the
// same order, or the extremes of different beams would mix.
void Envelope::AddMember(const ResultSet& set, const MemberDiagram& d, ElementType type) {
  if (type != ElementType::kBeam) return;
  if (memberIndex_ == members_.size()) members_.push_back({d.group, d.element, {}, {}, {}});
  Member& member = members_[memberIndex_++];
  for (const SectionForces& p : d.points) {
    member.n.Add(p.n, set, p.x);
    member.v.Add(p.v, set, p.x);
    member.m.Add(p.m, set, p.x);
  }
}

void Envelope::Write(Analysis& a) const {
  TextFile& out = a.listing;
  out << "\n E N V E L O P E\n"
      << "\n D I S P L A C E M E N T S \n\n"
      << "NODE DIR       LARGEST         OF      SMALLEST         OF\n";
  for (std::size_t i = 0; i < displacements_.size(); ++i) {
    const Range& r = displacements_[i];
    // Undoes the index of AddDisplacements: entry 4 is node 4 / 3 + 1 = 2, direction 4 % 3 + 1 =
    // 2.
    out << Integer(static_cast<std::int64_t>(i / 3 + 1), 4) << Integer(static_cast<std::int64_t>(i % 3 + 1), 4)
        << Scientific(r.largest.value, 14, 4) << "  " << setName(r.largest.set)
        << Scientific(r.smallest.value, 14, 4) << "  " << setName(r.smallest.set) << '\n';
  }
  // A model without beams, such as one of bars alone, ends its envelope with the displacements.
  if (members_.empty()) return;
  out << "\n B E A M    F O R C E S \n\n"
      << "GROUP  ELEM       LARGEST         OF        AT      SMALLEST         OF        AT\n";
  for (const Member& m : members_) {
    const std::pair<const char*, const Range*> rows[3] = {{"N", &m.n}, {"V", &m.v}, {"M", &m.m}};
    for (const auto& [name, r] : rows) {
      out << Integer(m.group, 5) << Integer(m.element, 6) << ' ' << name
          << Scientific(r->largest.value, 13, 4) << "  " << setName(r->largest.set)
          << Scientific(r->largest.at, 10, 3) << Scientific(r->smallest.value, 14, 4) << "  "
          << setName(r->smallest.set) << Scientific(r->smallest.at, 10, 3) << '\n';
    }
  }
}

void WriteForceSet(Analysis& a, TextFile& file, const ResultSet& set, const PoolArray<double>& u,
                   const SectionLoads* loads, Envelope* envelope) {
  file << Integer(set.kind, 6) << Integer(set.number, 6) << '\n';
  for (std::int32_t n = 1; n <= a.control.nodeCount; ++n) {
    file << Integer(n, 6);
    for (int dof = 1; dof <= 3; ++dof) file << Scientific(DofValue(a, loads, u, n, dof), 14, 6);
    file << '\n';
  }
  // Comes ahead of the member visit because it restarts the envelope's beam count.
  if (envelope != nullptr) envelope->AddDisplacements(a, set, u, loads);
  VisitMemberDiagrams(a, u, loads, kDivisions, true, [&](const MemberDiagram& d) {
    // The number of points goes ahead of them, so a reader knows how many lines belong to the
    // member.
    file << Integer(d.group, 6) << Integer(d.element, 6) << Integer(d.nodeI, 6)
         << Integer(d.nodeJ, 6) << Integer(static_cast<std::int64_t>(d.points.size()), 6) << '\n';
    for (const SectionForces& p : d.points) {
      file << Scientific(p.x, 14, 6) << Scientific(p.n, 14, 6) << Scientific(p.v, 14, 6)
           << Scientific(p.m, 14, 6) << '\n';
    }
    if (envelope != nullptr) {
      // Group numbers start at 1 and the vector at 0. The type lets AddMember pass over bars,
      // whose forces still go to the file.
      envelope->AddMember(set, d, a.groups[static_cast<std::size_t>(d.group - 1)].type);
    }
  });
}

}  // namespace kova
