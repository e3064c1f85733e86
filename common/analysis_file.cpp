// The analysis file NAME.ANA record by record: the one reader of kova, of kovaip's import and of
// the converters.
#include "common/analysis_file.h"

#include <algorithm>
#include <cmath>

#include "common/element_types.h"
#include "common/fixed_format.h"

namespace kova {

// The error number is 0 for a refusal that has no number of its own; stop() passes 6, 7 or 11. As
// a RecordError it is caught by handlers of that type, as in ConvertToCalculix.
AnalysisFileRefusal::AnalysisFileRefusal(int errorNumber, std::string file, std::string record,
                                         int line, std::string problem)
    : RecordError(std::move(file), std::move(record), line, std::move(problem)),
      errorNumber_(errorNumber) {}

std::string NotBetween(const std::string& what, std::int64_t value, std::int64_t low,
                       std::int64_t high) {
  return what + " " + std::to_string(value) + " IS NOT BETWEEN " + std::to_string(low) + " AND " +
         std::to_string(high);
}

// Decides how many fields ReadMaterial takes from a material record, so a change here changes the
// file format.
int MaterialConstantCount(ElementType elementType) {
  return elementType == ElementType::kBeam ? 4 : 2;
}

// The rounded pi is slightly too large, so 45 degrees gives a tangent just above 1 and
// InclinedRuleOf makes Y the master there. A more exact constant could turn that choice round.
double InclinedTangent(double angle) {
  return std::tan(angle * 3.1415926536 / 180);
}

// Picks the master direction so that the factor never exceeds 1 in size. At 30 degrees t is 0.577:
// X is master and Y = 0.577 X. At 60 degrees t is 1.732: Y is master and X = 0.577 Y.
InclinedRule InclinedRuleOf(double t) {
  InclinedRule rule;
  if (std::fabs(t) < 1) {
    rule.masterIsX = true;
    rule.factor = t;
  } else {
    rule.masterIsX = false;
    // From a tangent of 1000 up, at about 89.94 degrees, the factor becomes exactly 0, which the
    // deck writer turns into a plain fixed direction instead of an equation.
    rule.factor = t >= 1000 ? 0.0 : 1 / t;
  }
  return rule;
}

AnalysisFileReader::AnalysisFileReader(std::istream& in, std::string fileName)
    : records_(in, std::move(fileName)) {}

// The line reported is the reader's current one, so a check belongs directly after the read of its
// record, before the next record is read.
void AnalysisFileReader::refuse(const char* record, const std::string& problem) const {
  throw AnalysisFileRefusal(0, FileName(), record, RecordLine(), problem);
}

void AnalysisFileReader::stop(int errorNumber, const char* record, const std::string& text) const {
  throw AnalysisFileRefusal(errorNumber, FileName(), record, RecordLine(), text);
}

std::string AnalysisFileReader::ReadTitle() {
  return records_.ReadText(kTitleRecord, kTitleWidth);
}

void AnalysisFileReader::ReadControl(ControlRecord& c) {
  records_.Read(kControlRecord, {&c.nodeCount, &c.groupCount, &c.loadCaseCount});
}

// At least one node is required because ReadNodes ends only at the record of the last node. Zero
// groups or load cases pass.
void AnalysisFileReader::CheckControl(const ControlRecord& c) const {
  if (c.nodeCount < 1) {
    refuse(kControlRecord,
           "THE NUMBER OF NODES " + std::to_string(c.nodeCount) + " IS NOT POSITIVE");
  }
  if (c.groupCount < 0 || c.loadCaseCount < 0) {
    refuse(kControlRecord, "A NEGATIVE NUMBER OF ELEMENT GROUPS OR LOAD CASES");
  }
}

namespace {

// Generates the nodes between record q (increment p) and record n.
void generateNodes(const NodeArrays& t, std::int32_t q, std::int32_t n, std::int32_t p) {
  // Whole steps only: from 1 to 11 by 5 gives num = 2 and the single node 6. A negative increment
  // works when n lies below q; when the signs disagree num is negative and nothing is generated.
  const std::int32_t num = (n - q) / p;
  // Also keeps the divisions below from a num of 0, which arises when the increment is larger than
  // the gap.
  if (num - 1 < 1) return;
  const double dx = (t.x[n - 1] - t.x[q - 1]) / num;
  const double dy = (t.y[n - 1] - t.y[q - 1]) / num;
  const double dz = (t.z[n - 1] - t.z[q - 1]) / num;
  // q and n lie in 1 .. count, and so does every node between them.
  for (std::int32_t j = 1; j <= num - 1; ++j) {
    const std::int32_t node = q + j * p - 1;
    // Each node is built on the one before it, so the loop must run upwards. The boundary codes of
    // q are thereby handed along the whole row; those of n are not used.
    const std::int32_t before = q + (j - 1) * p - 1;
    t.x[node] = t.x[before] + dx;
    t.y[node] = t.y[before] + dy;
    t.z[node] = t.z[before] + dz;
    for (int dof = 0; dof < 3; ++dof) t.codes[3 * node + dof] = t.codes[3 * before + dof];
    if (t.given != nullptr) t.given[node] = 1;
  }
}

}  // namespace

// Nodes may come in any order, but the record of node t.count ends the reading. Nodes neither read
// nor generated are left as the caller set them, and can be told by their unset `given` mark when
// that array is supplied.
std::int32_t AnalysisFileReader::ReadNodes(const NodeArrays& t) {
  std::int32_t previousNode = 0;
  std::int32_t previousIncrement = 0;
  std::int32_t n = 0;
  std::int32_t node = 0, codes[3] = {0, 0, 0}, increment = 0;
  double x = 0.0, y = 0.0, z = 0.0;
  do {
    records_.Read(kNodeRecord, {&node, &codes[0], &codes[1], &codes[2], &x, &y, &z, &increment});
    // Must come before the stores below, which use the number as an array index.
    if (node < 1 || node > t.count) refuse(kNodeRecord, NotBetween("NODE", node, 1, t.count));
    n = node;
    for (int dof = 0; dof < 3; ++dof) t.codes[3 * (n - 1) + dof] = codes[dof];
    t.x[n - 1] = x;
    t.y[n - 1] = y;
    t.z[n - 1] = z;
    if (t.given != nullptr) t.given[n - 1] = 1;
    // Generation waits for the second record, since it needs both ends, and uses the increment of
    // the first. Node 1 at x = 0 with increment 1, followed by node 5 at x = 8, gives nodes 2, 3
    // and 4 at x = 2, 4 and 6.
    if (previousIncrement != 0) generateNodes(t, previousNode, n, previousIncrement);
    previousNode = n;
    previousIncrement = increment;
  } while (n != t.count);
  // The last record's increment has no later record to generate towards; it is handed to the
  // caller.
  return previousIncrement;
}

std::int32_t AnalysisFileReader::ReadInclinedCount() {
  std::int32_t count = 0;
  records_.Read(kInclinedCountRecord, {&count});
  if (count < 0) {
    refuse(kInclinedCountRecord,
           "THE NUMBER OF INCLINED NODES " + std::to_string(count) + " IS NEGATIVE");
  }
  return count;
}

void AnalysisFileReader::ReadInclined(InclinedRecord& r) {
  records_.Read(kInclinedRecord, {&r.node, &r.angle});
}

// The angle limits keep the tangent finite, about 5730 at most. The angle is tested first, so a
// record wrong in both fields reports error 11.
void AnalysisFileReader::CheckInclined(const InclinedRecord& r, std::int32_t nodeCount) const {
  if (r.angle < -89.99 || r.angle > 89.99) {
    stop(11, kInclinedRecord,
         "ERROR 11 - INCLINED BOUNDARY ANGLE MUST BE BETWEEN -89.99 AND +89.99 DEGR");
  }
  if (r.node < 1 || r.node > nodeCount) {
    refuse(kInclinedRecord, NotBetween("NODE", r.node, 1, nodeCount));
  }
}

void AnalysisFileReader::ReadLoadCase(LoadCaseRecord& r) {
  records_.Read(kLoadCaseRecord, {&r.number, &r.loadCount});
}

void AnalysisFileReader::CheckLoadCase(const LoadCaseRecord& r) const {
  if (r.loadCount < 0) {
    refuse(kLoadCaseRecord, "THE NUMBER OF LOADS " + std::to_string(r.loadCount) + " IS NEGATIVE");
  }
}

void AnalysisFileReader::ReadLoad(LoadRecord& r) {
  records_.Read(kLoadRecord, {&r.node, &r.direction, &r.magnitude});
}

// Direction 3 is accepted whatever the element type; CalculixInput later drops loads in directions
// its elements do not have.
void AnalysisFileReader::CheckLoad(const LoadRecord& r, std::int32_t nodeCount) const {
  if (r.node < 1 || r.node > nodeCount)
    refuse(kLoadRecord, NotBetween("NODE", r.node, 1, nodeCount));
  if (r.direction < 1 || r.direction > 3) {
    refuse(kLoadRecord, NotBetween("DIRECTION", r.direction, 1, 3));
  }
}

// `number` is the caller's count of groups, as the record carries none. Both counts are checked
// before they go into the header that ReadElements relies on.
GroupHeader AnalysisFileReader::ReadGroupHeader(GroupHeaderRecord& r, std::int32_t number) {
  records_.Read(kGroupHeaderRecord, {&r.elementType, &r.elementCount, &r.materialCount});
  if (r.elementCount < 1) {
    refuse(kGroupHeaderRecord,
           "THE NUMBER OF ELEMENTS " + std::to_string(r.elementCount) + " IS NOT POSITIVE");
  }
  if (r.materialCount < 0) {
    refuse(kGroupHeaderRecord,
           "THE NUMBER OF MATERIAL SETS " + std::to_string(r.materialCount) + " IS NEGATIVE");
  }
  GroupHeader group;
  group.number = number;
  // Every code other than 2 to 5 is a truss group.
  const std::optional<ElementType> type = ElementTypeOfCode(r.elementType);
  group.elementType = type && (*type == ElementType::kBeam || IsQuadrilateralType(*type))
                          ? *type
                          : ElementType::kTruss;
  group.elementCount = r.elementCount;
  // A count of 0 stands for one material set, so set 1 is valid in every group.
  group.materialCount = r.materialCount == 0 ? 1 : r.materialCount;
  return group;
}

// With two constants, the last two entries of `r.constants` keep whatever they held before.
void AnalysisFileReader::ReadMaterial(MaterialRecord& r, ElementType elementType) {
  double* c = r.constants;
  if (MaterialConstantCount(elementType) == 2) {
    records_.Read(kMaterialRecord, {&r.set, &c[0], &c[1]});
  } else {
    records_.Read(kMaterialRecord, {&r.set, &c[0], &c[1], &c[2], &c[3]});
  }
}

void AnalysisFileReader::CheckMaterialSet(const GroupHeader& group, std::int32_t set) const {
  if (set < 1 || set > group.materialCount) {
    refuse(kMaterialRecord, NotBetween("MATERIAL SET", set, 1, group.materialCount));
  }
}

// Makes elements 1 to elementCount in order, reading a record only when the previous one is used
// up. Gaps are generated from the earlier record by adding its increment to every node and keeping
// its material. A truss record 1 with nodes 1 2 and increment 1, then record 4 with nodes 10 11,
// gives 2-3 and 3-4 for elements 2 and 3, and 10-11 for element 4.
void AnalysisFileReader::ReadElements(const GroupHeader& group, std::int32_t nodeCount,
                                      const ElementMaker& make) {
  const int npe = NodesPerElement(group.elementType);
  const bool truss = group.elementType == ElementType::kTruss;
  std::int32_t number = 0, nodes[4] = {0, 0, 0, 0}, material = 0, increment = 0;
  // Generated node numbers are kept wide, so that a huge increment is refused by the range
  // check rather than wrapped round.
  std::int64_t current[4] = {0, 0, 0, 0};
  std::int32_t currentMaterial = 0, currentIncrement = 0;
  std::int32_t made[4] = {0, 0, 0, 0};
  std::int32_t next = 1;
  bool first = true;
  for (;;) {
    if (npe == 2) {
      records_.Read(kElementRecord, {&number, &nodes[0], &nodes[1], &material, &increment});
    } else {
      records_.Read(kElementRecord,
                    {&number, &nodes[0], &nodes[1], &nodes[2], &nodes[3], &material, &increment});
    }
    // In the other groups an increment of 0 stays 0, and generated elements repeat the same nodes.
    if (truss && increment == 0) increment = 1;
    if (first && number != 1)
      stop(7, kElementRecord, "ERROR 7 - ELEMENT NO 1 IS NOT DEFINED FIRST");
    first = false;
    // A truss number beyond the group is let through: the loop then generates up to the last
    // element and returns without using that record's nodes.
    if (!truss && number > group.elementCount) {
      stop(6, kElementRecord,
           "ERROR 6 - " + FormatInteger(number, 5) +
               " ELEM IS HIGHER THAN NO. OF ELEMENTS IN THE GROUP");
    }
    do {
      // The record takes over only at its own number, so its material and increment do not touch
      // the elements generated before it.
      if (next == number) {
        std::copy(nodes, nodes + npe, current);
        currentMaterial = material;
        currentIncrement = increment;
      }
      const std::string element = "ELEMENT " + std::to_string(next) + ": ";
      for (int i = 0; i < npe; ++i) {
        if (current[i] < 1 || current[i] > nodeCount) {
          refuse(kElementRecord, element + NotBetween("NODE", current[i], 1, nodeCount));
        }
      }
      if (currentMaterial < 1 || currentMaterial > group.materialCount) {
        refuse(kElementRecord,
               element + NotBetween("MATERIAL SET", currentMaterial, 1, group.materialCount));
      }
      // The narrowing loses nothing, as the range check has just passed.
      for (int i = 0; i < npe; ++i) made[i] = static_cast<std::int32_t>(current[i]);
      // `made` is refilled for the next element, so the maker must copy the nodes it wants to
      // keep.
      make(next, made, currentMaterial);
      // The only normal way out. It comes before another record is read, so what follows the group
      // stays in the stream for the next reader.
      if (next == group.elementCount) return;
      for (int i = 0; i < npe; ++i) current[i] += currentIncrement;
      next = next + 1;
    } while (next <= number);
  }
}

}  // namespace kova
