// The loads of a load case or combination that the sections add.
#include "analysis/run/frame_model.h"

namespace kova {
namespace {

// Sums the loads of several SectionLoads into one, each scaled by a factor. AddScaled goes through
// groups and their loaded elements and hands each member's loading to addScaled, then adds the
// weights and settlements itself. Spread loads, forces and moments are appended as scaled copies
// and never merged, while thermal, weight and settlement values add up to a single number.
void addScaled(MemberLoading& to, const MemberLoading& from, double factor) {
  for (SpreadLoad s : from.spread) {
    s.px1 *= factor, s.py1 *= factor, s.px2 *= factor, s.py2 *= factor;
    to.spread.push_back(s);
  }
  for (PointForce f : from.forces) {
    f.px *= factor, f.py *= factor;
    to.forces.push_back(f);
  }
  for (PointMoment m : from.moments) {
    m.moment *= factor;
    to.moments.push_back(m);
  }
  to.thermalStrain += factor * from.thermalStrain;
  to.thermalCurvature += factor * from.thermalCurvature;
}

}  // namespace

bool SectionLoads::Empty() const {
  for (const auto& group : members) {
    // An element entry counts as a load even when its own loading is empty; so does a settlement
    // of 0 below.
    if (!group.empty()) return false;
  }
  for (const auto& w : weight) {
    if (w[0] != 0 || w[1] != 0) return false;
  }
  return settlements.empty();
}

void SectionLoads::AddScaled(const SectionLoads& other, double factor) {
  // The lists only grow, so groups beyond the end of `other` keep what they have.
  if (members.size() < other.members.size()) members.resize(other.members.size());
  if (weight.size() < other.weight.size()) weight.resize(other.weight.size(), {0, 0});
  for (std::size_t g = 0; g < other.members.size(); ++g) {
    for (const auto& [element, loading] : other.members[g]) {
      // Indexing the map creates an empty loading for an element not loaded so far, which then
      // receives the first term.
      addScaled(members[g][element], loading, factor);
    }
  }
  for (std::size_t g = 0; g < other.weight.size(); ++g) {
    weight[g][0] += factor * other.weight[g][0];
    weight[g][1] += factor * other.weight[g][1];
  }
  for (const auto& [dof, value] : other.settlements) settlements[dof] += factor * value;
}

}  // namespace kova
