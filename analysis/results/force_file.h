// NAME.FRC: for every load case and combination the node displacements and the internal forces
// N, V and M along every bar and beam, the output program's source for its diagrams; and the
// listing's envelope of the combinations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/elements/frame_loads.h"
#include "analysis/run/analysis.h"

namespace kova {

// Whether the model has a truss or beam group, and so a force file.
bool HasMembers(const Analysis& analysis);

// The force file's first lines: the title, the node count, the member count and `setCount`.
void WriteForceHeader(Analysis& analysis, TextFile& file, std::int32_t setCount);

// A load case (kind 1) or combination (kind 2) by the number its record gives it.
struct ResultSet {
  int kind = 1;
  std::int32_t number = 0;
};

// The largest and smallest values of the load cases and combinations: every node's
// displacement in each direction, every beam's N, V and M along it.
class Envelope {
 public:
  void AddDisplacements(Analysis& analysis, const ResultSet& set, const PoolArray<double>& u,
                        const SectionLoads* loads);
  void AddMember(const ResultSet& set, const MemberDiagram& diagram, ElementType type);
  // Lists the envelope behind the combinations.
  void Write(Analysis& analysis) const;

 private:
  struct Extreme {
    double value = 0;
    ResultSet set;
    double at = 0;
    bool given = false;
  };
  struct Range {
    Extreme largest, smallest;
    void Add(double value, const ResultSet& set, double at);
  };
  std::vector<Range> displacements_;  // 3 per node
  struct Member {
    std::int32_t group = 0, element = 0;
    Range n, v, m;
  };
  std::vector<Member> members_;
  std::size_t memberIndex_ = 0;
  int setsSeen_ = 0;
};

// Writes one set: its line, the displacements of every node and the internal forces of every
// bar and beam for the displacements `u` with the sections' loads of `loads`; the envelope
// (when given) takes the same values.
void WriteForceSet(Analysis& analysis, TextFile& file, const ResultSet& set,
                   const PoolArray<double>& u, const SectionLoads* loads, Envelope* envelope);

}  // namespace kova
