// The whole analysis file in memory, read record by record with kova's own reader and checks.
#include "common/analysis_model.h"

namespace kova {

// Builds an AnalysisModel in one forward pass over the file. ReadAnalysisModel drives a single
// AnalysisFileReader through the records in file order, and the helpers move what they read into
// the model. The control record has to come first: its node count sizes the node tables and bounds
// the node numbers of the inclined, load and element records, and its other counts set how often
// the later helpers loop. A bad record or an excessive count leaves by exception, so a caller
// never receives a half-filled model.
AnalysisLimitExceeded::AnalysisLimitExceeded(std::string what, std::int64_t count,
                                             std::int64_t limit)
    : std::runtime_error(std::to_string(count) + " " + what + ", AT MOST " + std::to_string(limit)),
      what_(std::move(what)),
      count_(count),
      limit_(limit) {}

namespace {

// The limit itself still passes: with the default of 10,000,000 nodes, 10,000,001 is the first
// count refused.
void checkLimit(const char* what, std::int64_t count, std::int64_t limit) {
  if (count > limit) throw AnalysisLimitExceeded(what, count, limit);
}

void readNodes(AnalysisFileReader& reader, AnalysisModel& m) {
  const auto n = static_cast<std::size_t>(m.control.nodeCount);
  m.x.assign(n, 0.0);
  m.y.assign(n, 0.0);
  m.z.assign(n, 0.0);
  m.codes.assign(3 * n, 0);
  m.given.assign(n, 0);
  // The pointers reach into the model's vectors, so those must not be resized until ReadNodes
  // returns.
  NodeArrays nodes;
  nodes.count = m.control.nodeCount;
  nodes.x = m.x.data();
  nodes.y = m.y.data();
  nodes.z = m.z.data();
  nodes.codes = m.codes.data();
  nodes.given = m.given.data();
  reader.ReadNodes(nodes);
}

void readInclined(AnalysisFileReader& reader, AnalysisModel& m) {
  const std::int32_t count = reader.ReadInclinedCount();
  // One record serves the whole run, because a value left out keeps that of the record before.
  InclinedRecord record;
  for (std::int32_t i = 1; i <= count; ++i) {
    reader.ReadInclined(record);
    reader.CheckInclined(record, m.control.nodeCount);
    m.inclined.push_back(record);
  }
}

void readLoadCases(AnalysisFileReader& reader, AnalysisModel& m) {
  LoadCaseRecord caseRecord;
  for (std::int32_t l = 1; l <= m.control.loadCaseCount; ++l) {
    reader.ReadLoadCase(caseRecord);
    reader.CheckLoadCase(caseRecord);
    AnalysisLoadCase loadCase;
    loadCase.number = caseRecord.number;
    // Declared inside the loop, so omitted load values never carry over from the previous load
    // case.
    LoadRecord record;
    for (std::int32_t k = 1; k <= caseRecord.loadCount; ++k) {
      reader.ReadLoad(record);
      reader.CheckLoad(record, m.control.nodeCount);
      loadCase.loads.push_back(record);
    }
    m.loadCases.push_back(std::move(loadCase));
  }
}

void readGroups(AnalysisFileReader& reader, AnalysisModel& m, const AnalysisLimits& limits) {
  GroupHeaderRecord headerRecord;
  // Summed over the groups in 64 bits: two groups of 6,000,000 elements pass singly, but the
  // second exceeds the default limit.
  std::int64_t elements = 0;
  for (std::int32_t g = 1; g <= m.control.groupCount; ++g) {
    AnalysisGroup group;
    group.header = reader.ReadGroupHeader(headerRecord, g);
    group.record = headerRecord;
    const GroupHeader& h = group.header;
    elements += h.elementCount;
    // Both checks come before the resize and reserve below, which allocate by these counts.
    checkLimit("ELEMENTS", elements, limits.elements);
    checkLimit("MATERIAL SETS", h.materialCount, limits.materialSets);

    group.materials.resize(static_cast<std::size_t>(h.materialCount));
    for (std::int32_t s = 1; s <= h.materialCount; ++s) {
      // Numbered in advance, so a set without a record still carries its number.
      group.materials[static_cast<std::size_t>(s - 1)].set = s;
    }
    MaterialRecord material;
    for (std::int32_t i = 1; i <= h.materialCount; ++i) {
      reader.ReadMaterial(material, h.elementType);
      // Must precede the indexing: set 0 would turn into a huge index.
      reader.CheckMaterialSet(h, material.set);
      // Records may come in any order; a repeated set replaces the earlier one.
      group.materials[static_cast<std::size_t>(material.set - 1)] = material;
    }

    group.elements.reserve(static_cast<std::size_t>(h.elementCount));
    const int npe = NodesPerElement(h.elementType);
    reader.ReadElements(h, m.control.nodeCount,
                        [&](std::int32_t, const std::int32_t* nodes, std::int32_t set) {
                          AnalysisElement e;
                          for (int i = 0; i < npe; ++i) e.nodes[i] = nodes[i];
                          e.material = set;
                          group.elements.push_back(e);
                        });
    m.groups.push_back(std::move(group));
  }
}

}  // namespace

AnalysisModel ReadAnalysisModel(std::istream& in, const std::string& fileName,
                                const AnalysisLimits& limits) {
  AnalysisFileReader reader(in, fileName);
  AnalysisModel m;
  m.title = reader.ReadTitle();
  reader.ReadControl(m.control);
  reader.CheckControl(m.control);
  checkLimit("NODES", m.control.nodeCount, limits.nodes);
  checkLimit("ELEMENT GROUPS", m.control.groupCount, limits.groups);
  readNodes(reader, m);
  readInclined(reader, m);
  readLoadCases(reader, m);
  readGroups(reader, m, limits);
  m.sections = reader.ReadSections();
  return m;
}

std::int32_t FixedInclinedNode(const AnalysisModel& m) {
  for (const InclinedRecord& r : m.inclined) {
    // A fixed Z code does not count.
    if (m.Code(r.node, 1) != 0 || m.Code(r.node, 2) != 0) return r.node;
  }
  return 0;
}

}  // namespace kova
