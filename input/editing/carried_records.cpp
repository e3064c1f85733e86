// The carried load cases and sections kept in step with the edits of the model.
#include "input/editing/carried_records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "input/editing/export.h"
#include "input/model/carried_text.h"

namespace kova::input {
namespace {

// A record of the sections: its section and its place in that section's list.
struct SectionRecordAt {
  Section section = Section::kReleases;
  std::size_t index = 0;
};

// Where the element stands among a record's values; -1 for a record that names none.
int elementToken(Section section) {
  switch (section) {
    case Section::kReleases:
      return 1;
    case Section::kMemberLoads:
    case Section::kTemperature:
      return 2;
    default:
      return -1;
  }
}

bool namesNode(Section section) {
  return section == Section::kSprings || section == Section::kSupportDisplacements;
}

// The record standing on each line of the text (line numbers from 1), nothing on the others.
std::vector<std::optional<SectionRecordAt>> recordsByLine(const FrameSections& s,
                                                          std::size_t lines) {
  std::vector<std::optional<SectionRecordAt>> at(lines + 1);
  auto place = [&](Section section, const auto& list) {
    for (std::size_t k = 0; k < list.size(); ++k) {
      const auto line = static_cast<std::size_t>(list[k].line);
      if (line < at.size()) at[line] = SectionRecordAt{section, k};
    }
  };
  place(Section::kReleases, s.releases);
  place(Section::kSprings, s.springs);
  place(Section::kSupportDisplacements, s.supportDisplacements);
  place(Section::kMemberLoads, s.memberLoads);
  place(Section::kTemperature, s.temperatures);
  place(Section::kGravity, s.gravity);
  place(Section::kCombinations, s.combinations);
  return at;
}

// What becomes of a record line: kept as it stands, dropped, or written again with its element
// number changed.
struct Verdict {
  enum class Kind { kKeep, kDrop, kRenumber } kind = Kind::kKeep;
  std::int32_t element = 0;
};

using SectionJudge = std::function<Verdict(const FrameSections&, const SectionRecordAt&)>;

// Runs every record line of the sections through `judge`; the other lines stay as they are.
// Text that does not read is dropped whole: nothing is written that the analysis could not read.
void judgeSections(std::string& text, const SectionJudge& judge) {
  if (text.empty()) return;
  const std::optional<FrameSections> read = ReadCarriedSections(text);
  if (!read) {
    text.clear();
    return;
  }
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const std::vector<std::optional<SectionRecordAt>> byLine = recordsByLine(*read, lines.size());
  std::string out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::optional<SectionRecordAt>& at = byLine[k + 1];
    if (!at) {
      out += lines[k] + "\n";
      continue;
    }
    const Verdict verdict = judge(*read, *at);
    if (verdict.kind == Verdict::Kind::kDrop) continue;
    if (verdict.kind == Verdict::Kind::kKeep) {
      out += lines[k] + "\n";
      continue;
    }
    // The values as they stood, one blank apart, with the new element number.
    std::vector<std::string> values = SplitSectionRecord(lines[k]);
    values[static_cast<std::size_t>(elementToken(at->section))] = std::to_string(verdict.element);
    std::string line;
    for (const std::string& v : values) line += (line.empty() ? "" : " ") + v;
    out += line + "\n";
  }
  text = std::move(out);
}

// The group and element a record names, when it names one.
struct NamedElement {
  bool names = false;
  std::int32_t group = 0, element = 0;
};

NamedElement namedElement(const FrameSections& s, const SectionRecordAt& at) {
  switch (at.section) {
    case Section::kReleases:
      return {true, s.releases[at.index].group, s.releases[at.index].element};
    case Section::kMemberLoads:
      return {true, s.memberLoads[at.index].group, s.memberLoads[at.index].element};
    case Section::kTemperature:
      return {true, s.temperatures[at.index].group, s.temperatures[at.index].element};
    default:
      return {};
  }
}

std::int32_t namedNode(const FrameSections& s, const SectionRecordAt& at) {
  switch (at.section) {
    case Section::kSprings:
      return s.springs[at.index].node;
    case Section::kSupportDisplacements:
      return s.supportDisplacements[at.index].node;
    default:
      return 0;
  }
}

void dropCaseLoads(ModelStore& m, const std::function<bool(const LoadRecord&)>& drop) {
  for (CarriedLoadCase& c : m.Carried.cases) {
    std::erase_if(c.loads, drop);
  }
}

Verdict keepUnless(bool drop) {
  return drop ? Verdict{Verdict::Kind::kDrop, 0} : Verdict{};
}

// What the model offers the records: its nodes, elements, degrees of freedom and load cases,
// as the export writes them.
class ModelFit {
 public:
  explicit ModelFit(const ModelStore& m) : m_(m), used_(UsedNodes(m)) {
    cases_.push_back(m.Carried.editedCase);
    for (const CarriedLoadCase& c : m.Carried.cases) cases_.push_back(c.number);
  }

  // A load case number that exactly one case carries.
  bool loadCase(std::int32_t number) const {
    return std::count(cases_.begin(), cases_.end(), number) == 1;
  }
  bool node(std::int32_t n) const { return n >= 1 && n <= m_.MaxNode && m_.NodeDefined[n]; }
  bool element(std::int32_t group, std::int32_t e) const {
    return group == 1 && e >= 1 && e <= m_.ElementCount;
  }
  bool beam() const { return m_.ElementType == ElementType::kBeam; }
  bool truss() const { return m_.ElementType == ElementType::kTruss; }

  // Whether the direction (1 X, 2 Y, 3 Z) of a node that is not on an inclined record is
  // fixed; nothing for an inclined node or a rotation of a model without rotations.
  std::optional<bool> fixed(std::int32_t n, std::int32_t direction) const {
    if (!node(n) || (direction == 3 && !beam())) return std::nullopt;
    const BoundaryCodes b =
        ExportedBoundaryCodes(used_[n] ? m_.RestraintCode[n] : 7, m_.ElementType);
    if (b.inclined) return std::nullopt;
    return (direction == 1 ? b.x : direction == 2 ? b.y : b.z) != 0;
  }

  // The member's length as the analysis finds it from the written coordinates.
  double length(std::int32_t e) const {
    const Element& el = m_.Elements[e];
    const Triple& i = m_.NodeXY[el.NodeI];
    const Triple& j = m_.NodeXY[el.NodeJ];
    const double dx = ExportedReal(j.x) - ExportedReal(i.x);
    const double dy = ExportedReal(j.y) - ExportedReal(i.y);
    return std::sqrt(dx * dx + dy * dy);
  }

  bool memberLoad(const MemberLoadRecord& r) const {
    if (!loadCase(r.loadCase) || !element(r.group, r.element) || !beam()) return false;
    const double reach = length(r.element) * (1 + 1E-9);
    const double a = r.values[2], b = r.values[3];
    switch (r.kind) {
      case MemberLoadKind::kUniform:
        return true;
      case MemberLoadKind::kLinear:
        return 0 <= a && a < b && b <= reach;
      case MemberLoadKind::kPointForce:
      case MemberLoadKind::kPointMoment:
        return 0 <= r.values[1] && r.values[1] <= reach;
    }
    return false;
  }

  bool fits(const FrameSections& s, const SectionRecordAt& at) const {
    switch (at.section) {
      case Section::kReleases: {
        const ReleaseRecord& r = s.releases[at.index];
        return element(r.group, r.element) && beam();
      }
      case Section::kSprings: {
        const SpringRecord& r = s.springs[at.index];
        return node(r.node) && used_[r.node] && fixed(r.node, r.direction) == false;
      }
      case Section::kSupportDisplacements: {
        const SupportDisplacementRecord& r = s.supportDisplacements[at.index];
        return loadCase(r.loadCase) && fixed(r.node, r.direction) == true;
      }
      case Section::kMemberLoads:
        return memberLoad(s.memberLoads[at.index]);
      case Section::kTemperature: {
        const TemperatureRecord& r = s.temperatures[at.index];
        return loadCase(r.loadCase) && element(r.group, r.element) &&
               (beam() || (truss() && r.difference == 0));
      }
      case Section::kGravity: {
        const GravityRecord& r = s.gravity[at.index];
        return loadCase(r.loadCase) && r.group == 1;
      }
      case Section::kCombinations: {
        const CombinationRecord& r = s.combinations[at.index];
        return std::all_of(r.terms.begin(), r.terms.end(),
                           [&](const CombinationTerm& t) { return loadCase(t.loadCase); });
      }
    }
    return false;
  }

 private:
  const ModelStore& m_;
  Table<bool, kMaxNodes> used_;
  std::vector<std::int32_t> cases_;
};

// The nodes of a beam model whose rotation only released member ends meet, with no spring and
// no restraint to hold it: the analysis takes that rotation out, and a moment on it would be
// lost.
std::vector<bool> droppedRotations(const ModelStore& m, const FrameSections& s) {
  std::vector<bool> dropped(static_cast<std::size_t>(m.MaxNode) + 1, false);
  if (m.ElementType != ElementType::kBeam || s.releases.empty()) return dropped;
  std::vector<std::array<bool, 2>> released(static_cast<std::size_t>(m.ElementCount) + 1,
                                            {false, false});
  for (const ReleaseRecord& r : s.releases) {
    if (r.group != 1 || r.element < 1 || r.element > m.ElementCount) continue;
    auto& ends = released[static_cast<std::size_t>(r.element)];
    ends[0] = ends[0] || r.hingeI != 0;
    ends[1] = ends[1] || r.hingeJ != 0;
  }
  std::vector<int> rigidEnds(dropped.size(), 0), releasedEnds(dropped.size(), 0);
  for (int k = 1; k <= m.ElementCount; ++k) {
    const Element& e = m.Elements[k];
    const int nodes[2] = {e.NodeI, e.NodeJ};
    for (int end = 0; end < 2; ++end) {
      if (nodes[end] < 1 || nodes[end] > m.MaxNode) continue;
      auto& count = released[static_cast<std::size_t>(k)][static_cast<std::size_t>(end)]
                        ? releasedEnds
                        : rigidEnds;
      ++count[static_cast<std::size_t>(nodes[end])];
    }
  }
  for (int n = 1; n <= m.MaxNode; ++n) {
    const auto i = static_cast<std::size_t>(n);
    dropped[i] = releasedEnds[i] > 0 && rigidEnds[i] == 0 &&
                 ExportedBoundaryCodes(m.RestraintCode[n], m.ElementType).z == 0;
  }
  for (const SpringRecord& r : s.springs) {
    if (r.direction == 3 && r.node >= 1 && r.node <= m.MaxNode) {
      dropped[static_cast<std::size_t>(r.node)] = false;
    }
  }
  return dropped;
}

}  // namespace

int CarriedRecordCount(const ModelStore& m) {
  int count = 0;
  for (const CarriedLoadCase& c : m.Carried.cases) count += static_cast<int>(c.loads.size());
  const FrameSections s = CarriedSections(m);
  count += static_cast<int>(s.releases.size() + s.springs.size() + s.supportDisplacements.size() +
                            s.memberLoads.size() + s.temperatures.size() + s.gravity.size() +
                            s.combinations.size());
  return count;
}

CarriedRecords FittingCarriedRecords(const ModelStore& m) {
  CarriedRecords carried = m.Carried;
  for (CarriedLoadCase& c : carried.cases) {
    std::erase_if(c.loads, [&](const LoadRecord& load) {
      return load.node < 1 || load.node > m.MaxNode || !m.NodeDefined[load.node];
    });
  }
  const ModelFit fit(m);
  judgeSections(carried.sections, [&](const FrameSections& s, const SectionRecordAt& at) {
    return keepUnless(!fit.fits(s, at));
  });
  if (const std::optional<FrameSections> kept = ReadCarriedSections(carried.sections)) {
    const std::vector<bool> dropped = droppedRotations(m, *kept);
    for (CarriedLoadCase& c : carried.cases) {
      std::erase_if(c.loads, [&](const LoadRecord& load) {
        return load.direction == 3 && load.magnitude != 0 &&
               dropped[static_cast<std::size_t>(load.node)];
      });
    }
  }
  return carried;
}

int FitCarriedRecords(ModelStore& m) {
  if (m.Carried.Empty()) return 0;
  const int before = CarriedRecordCount(m);
  m.Carried = FittingCarriedRecords(m);
  return before - CarriedRecordCount(m);
}

void CarriedElementRemoved(ModelStore& m, int element) {
  judgeSections(m.Carried.sections, [&](const FrameSections& s, const SectionRecordAt& at) {
    const NamedElement named = namedElement(s, at);
    if (!named.names || named.group != 1 || named.element < element) return Verdict{};
    if (named.element == element) return Verdict{Verdict::Kind::kDrop, 0};
    return Verdict{Verdict::Kind::kRenumber, named.element - 1};
  });
}

void CarriedElementChanged(ModelStore& m, int element) {
  judgeSections(m.Carried.sections, [&](const FrameSections& s, const SectionRecordAt& at) {
    const NamedElement named = namedElement(s, at);
    return keepUnless(named.names && named.group == 1 && named.element == element);
  });
}

void CarriedNodeDeleted(ModelStore& m, int node) {
  dropCaseLoads(m, [&](const LoadRecord& load) { return load.node == node; });
  judgeSections(m.Carried.sections, [&](const FrameSections& s, const SectionRecordAt& at) {
    return keepUnless(namesNode(at.section) && namedNode(s, at) == node);
  });
}

void CarriedMeshReplaced(ModelStore& m) {
  dropCaseLoads(m, [](const LoadRecord&) { return true; });
  judgeSections(m.Carried.sections, [&](const FrameSections& s, const SectionRecordAt& at) {
    return keepUnless(namedElement(s, at).names || namesNode(at.section));
  });
}

std::string CarriedDroppedText(int dropped) {
  return std::to_string(dropped) + " CARRIED RECORD(S) DROPPED - THEY NO LONGER FIT THE MODEL";
}

FrameSections CarriedSections(const ModelStore& m) {
  std::optional<FrameSections> read = ReadCarriedSections(m.Carried.sections);
  return read ? std::move(*read) : FrameSections{};
}

}  // namespace kova::input
