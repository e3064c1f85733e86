// Rotations that no member end holds any more, taken out of the equations.
#include "analysis/elements/dropped_rotations.h"

#include <algorithm>
#include <vector>

#include "analysis/elements/element_family.h"
#include "analysis/reading/column_heights.h"

namespace kova {
namespace {

struct Record {
  std::vector<std::int32_t> ints;
  std::vector<double> reals;
};

// Reads the next record of `file` into room of `intRoom` and `realRoom` words at `ints` and
// `reals`, and keeps a copy of what it held.
Record readRecord(ScratchFile& file, std::int32_t* ints, std::int32_t intRoom, double* reals,
                  std::int32_t realRoom) {
  const ScratchFile::Counts counts = file.Read(ints, intRoom, reals, realRoom);
  return {std::vector<std::int32_t>(ints, ints + counts.ints),
          std::vector<double>(reals, reals + counts.reals)};
}

void writeAll(ScratchFile& file, const std::vector<Record>& records) {
  const std::filesystem::path path = file.Path();
  file.Close();
  file.Create(path);
  for (const Record& r : records) {
    file.Write(r.ints.data(), static_cast<std::int32_t>(r.ints.size()), r.reals.data(),
               static_cast<std::int32_t>(r.reals.size()));
  }
}

}  // namespace

void DropRotations(Analysis& a) {
  if (!a.frames || a.frames->droppedRotations.empty()) return;
  ControlData& c = a.control;
  const std::int32_t oldCount = c.equationCount;
  std::vector<char> dropped(static_cast<std::size_t>(oldCount) + 1, 0);
  for (const std::int32_t n : a.frames->droppedRotations) {
    dropped[static_cast<std::size_t>(a.Equation(n, kZ))] = 1;
  }
  // The new numbers, in the old order without the dropped ones.
  std::vector<std::int32_t> renumbered(static_cast<std::size_t>(oldCount) + 1, 0);
  std::int32_t count = 0;
  for (std::int32_t e = 1; e <= oldCount; ++e) {
    if (!dropped[static_cast<std::size_t>(e)]) renumbered[static_cast<std::size_t>(e)] = ++count;
  }
  const auto newNumber = [&](std::int32_t e) {
    return e > 0 && e <= oldCount ? renumbered[static_cast<std::size_t>(e)] : e;
  };
  for (std::int32_t n = 1; n <= c.nodeCount; ++n) {
    for (int dof = kX; dof <= kZ; ++dof) a.Equation(n, dof) = newNumber(a.Equation(n, dof));
  }

  // The element scratch file: each group's header record, then its blocks, whose integer block
  // starts with the location vectors.
  std::vector<Record> elements;
  {
    a.elements.Rewind();
    const auto intRoom =
        static_cast<std::int32_t>(a.pool.IntCapacity() - a.layout.intGroupArea + 1);
    const auto realRoom =
        static_cast<std::int32_t>(a.pool.RealCapacity() - a.layout.realGroupArea + 1);
    std::int32_t* ints = a.pool.Ints(a.layout.intGroupArea, intRoom).data();
    double* reals = a.pool.Reals(a.layout.realGroupArea, realRoom).data();
    for (std::int32_t g = 1; g <= c.groupCount; ++g) {
      std::int32_t header[4] = {0, 0, 0, 0};
      double none = 0;
      elements.push_back(readRecord(a.elements, header, 4, &none, 0));
      elements.push_back(readRecord(a.elements, ints, intRoom, reals, realRoom));
    }
  }
  // The location vectors in the new numbering, and the column heights again from them.
  c.equationCount = count;
  if (count > 0) {
    PoolArray<std::int32_t> heights = a.pool.Ints(a.layout.columnHeight, count);
    std::fill(heights.data(), heights.data() + heights.size(), 0);
  }
  for (std::size_t g = 0; g + 1 < elements.size(); g += 2) {
    const std::vector<std::int32_t>& header = elements[g].ints;
    const ElementType type = ElementTypeOfCode(header.at(1)).value_or(ElementType::kTruss);
    const int nd = FamilyOf(type).locationsPerElement;
    std::vector<std::int32_t>& ints = elements[g + 1].ints;
    const std::size_t locations =
        std::min(static_cast<std::size_t>(nd) * static_cast<std::size_t>(header.at(2)), ints.size());
    for (std::size_t i = 0; i < locations; ++i) ints[i] = newNumber(ints[i]);
    for (std::size_t at = 0; at + static_cast<std::size_t>(nd) <= locations; at += static_cast<std::size_t>(nd)) {
      UpdateColumnHeights(a, ints.data() + at, nd);
    }
  }
  writeAll(a.elements, elements);

  // The load scratch file: the inclined tangents (when there are inclined nodes), then one
  // load vector per load case.
  const std::size_t inclinedRecords = c.inclinedCount > 0 ? 1 : 0;
  std::vector<Record> loads;
  {
    a.loads.Rewind();
    std::vector<double> room(static_cast<std::size_t>(std::max(oldCount, c.inclinedCount)) + 1);
    const auto realRoom = static_cast<std::int32_t>(room.size());
    std::int32_t none = 0;
    for (std::size_t r = 0; r < inclinedRecords + static_cast<std::size_t>(c.loadCaseCount); ++r) {
      loads.push_back(readRecord(a.loads, &none, 0, room.data(), realRoom));
    }
  }
  for (std::size_t r = inclinedRecords; r < loads.size(); ++r) {
    std::vector<double> vector(static_cast<std::size_t>(count), 0.0);
    for (std::int32_t e = 1; e <= oldCount && e <= static_cast<std::int32_t>(loads[r].reals.size()); ++e) {
      const std::int32_t to = renumbered[static_cast<std::size_t>(e)];
      if (to != 0) vector[static_cast<std::size_t>(to - 1)] = loads[r].reals[static_cast<std::size_t>(e - 1)];
    }
    loads[r].reals = std::move(vector);
  }
  writeAll(a.loads, loads);
}

}  // namespace kova
