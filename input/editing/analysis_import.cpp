// An analysis file NAME.ANA taken into the editor without a screen: read with kova's own reader,
// refused when the editor cannot hold it, adjusted where the editor writes it otherwise.
#include "input/editing/analysis_import.h"

#include <algorithm>
#include <cmath>

#include "common/analysis_model.h"
#include "common/fixed_format.h"
#include "input/editing/carried_records.h"
#include "input/model/carried_text.h"
#include "input/model/model_file.h"

namespace kova::input {
namespace {

// What the editor changes on the way in, counted by kind for the one message about them.
struct Adjustments {
  // The title has two yes/no marks because there is one title; the other adjustments can occur
  // many times and are counted.
  bool titleCut = false;
  bool titleCleaned = false;
  int anglesRounded = 0;
  int fixedLoadsDropped = 0;
  int zCodesDropped = 0;
  int zLoadsDropped = 0;
  int carriedDropped = 0;

  // Joins a part for each adjustment that took place with commas. Nothing adjusted gives an empty
  // text, which ImportAnalysis takes as the sign to add no note.
  std::string message() const {
    std::string text;
    auto add = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (titleCut) add("TITLE CUT TO " + std::to_string(kMaxTitle) + " CHARACTERS");
    if (titleCleaned) add("CONTROL CHARACTERS OF THE TITLE MADE BLANKS");
    auto count = [&](int n, const std::string& what) {
      if (n > 0) add(std::to_string(n) + " " + what);
    };
    count(anglesRounded, "ROLLER ANGLE(S) ROUNDED TO 0.01 DEG");
    count(fixedLoadsDropped, "LOAD(S) ON FIXED DIRECTIONS DROPPED");
    count(zCodesDropped, "FREE Z CODE(S) DROPPED");
    count(zLoadsDropped, "Z LOAD(S) DROPPED");
    count(carriedDropped, "SECTION OR LOAD RECORD(S) THAT DO NOT FIT THE MODEL DROPPED");
    return text.empty() ? text : "ADJUSTED: " + text;
  }
};

// A reason the editor cannot hold the model.
struct Refusal {
  std::string reason;
};

// The formatted text can start with blanks from its fixed width; they are cut so that the number
// sits cleanly inside a sentence.
std::string number(double value) {
  std::string text = FormatScientific(value, 12, 5);
  return text.substr(text.find_first_not_of(' '));
}

std::string editorTitle(const std::string& fileTitle, Adjustments& adjusted) {
  // The editor's titles begin with "TITLE: "; a title without it gets it in front.
  std::string title = fileTitle.compare(0, kTitlePrefix.size(), kTitlePrefix) == 0
                          ? fileTitle.substr(kTitlePrefix.size())
                          : fileTitle;
  // For a title of blanks alone the search returns npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  title.erase(title.find_last_not_of(' ') + 1);
  for (char& c : title) {
    // Without the unsigned cast, bytes above 127 would be negative where char is signed, and would
    // be blanked as control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) {
      c = ' ';
      adjusted.titleCleaned = true;
    }
  }
  title = kTitlePrefix + title;
  // The length is tested with the prefix in place, so the prefix uses up part of kMaxTitle and a
  // title that came without it can be cut sooner.
  if (title.size() > kMaxTitle) {
    title.resize(kMaxTitle);
    adjusted.titleCut = true;
  }
  return title;
}

// The refusals that the counts already passed: one group of a type the editor holds, plane
// nodes that the model file can store, and rollers the editor can draw and export.
void checkHoldable(const AnalysisModel& a) {
  // Must come first: the lines below and ImportAnalysis itself take groups.front().
  if (a.groups.empty()) throw Refusal{"IT HAS NO ELEMENT GROUP"};
  // The file's own code: the group header has already read any other code as a truss.
  const std::int32_t code = a.groups.front().record.elementType;
  const std::optional<ElementType> type = ElementTypeOfCode(code);
  if (!type || *type == ElementType::kNone) {
    throw Refusal{"ELEMENT TYPE " + std::to_string(code) + " IS NOT ONE OF THE EDITOR'S 1 TO " +
                  std::to_string(kMaxElementTypeCode)};
  }
  for (std::int32_t n = 1; n <= a.NodeCount(); ++n) {
    // Node numbers count from 1, the coordinate arrays from 0.
    const std::size_t i = static_cast<std::size_t>(n - 1);
    if (a.z[i] != 0) {
      throw Refusal{"NODE " + std::to_string(n) + " HAS Z = " + number(a.z[i]) +
                    ", THE EDITOR'S MODELS ARE PLANE"};
    }
    if (!StorableCoordinate(a.x[i]) || !StorableCoordinate(a.y[i])) {
      throw Refusal{"NODE " + std::to_string(n) + " LIES BEYOND " + number(kLargestCoordinate) +
                    ", WHICH THE MODEL FILE CANNOT HOLD"};
    }
  }
  // Node numbers start at 1, so a result of 0 means that no such node was found.
  if (const std::int32_t node = FixedInclinedNode(a)) {
    throw Refusal{"ROLLER NODE " + std::to_string(node) + " IS ALSO FIXED IN X OR Y"};
  }
  // One place more than there are nodes, so that a node number is the index directly. A second
  // record for a node is refused because takeNodes would overwrite the angle of the first.
  std::vector<bool> roller(static_cast<std::size_t>(a.NodeCount()) + 1, false);
  for (const InclinedRecord& r : a.inclined) {
    if (roller[static_cast<std::size_t>(r.node)]) {
      throw Refusal{"NODE " + std::to_string(r.node) + " HAS TWO INCLINED RECORDS"};
    }
    roller[static_cast<std::size_t>(r.node)] = true;
    // takeNodes replaces the whole restraint code of a roller by its angle code, so a fixed
    // rotation, the 4 in a beam's code, would be lost without notice.
    if (*type == ElementType::kBeam && a.Code(r.node, 3) != 0) {
      throw Refusal{"ROLLER NODE " + std::to_string(r.node) + " OF A BEAM HAS ITS ROTATION FIXED"};
    }
  }
}

// Works in a fixed order: first which nodes are defined, then the plain restraint codes, whose
// count of dropped Z codes looks only at defined nodes, and last the rollers, which overwrite the
// plain code.
void takeNodes(const AnalysisModel& a, const AnalysisGroup& group, ModelStore& m,
               Adjustments& adjusted) {
  const bool beam = group.header.elementType == ElementType::kBeam;
  const int nodesPerElement = IsQuadrilateralType(group.header.elementType) ? 4 : 2;
  m.MaxNode = static_cast<std::int16_t>(a.NodeCount());
  for (std::int32_t n = 1; n <= a.NodeCount(); ++n) {
    m.NodeDefined[n] = a.given[static_cast<std::size_t>(n - 1)] != 0;
  }
  for (const AnalysisElement& e : group.elements) {
    // Two-node types use only the first two entries of e.nodes; the others must not mark a node as
    // defined.
    for (int k = 0; k < nodesPerElement; ++k) m.NodeDefined[e.nodes[k]] = true;
  }
  for (std::int32_t n = 1; n <= a.NodeCount(); ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    m.NodeXY[n] = Triple{a.x[i], a.y[i], 0.0};
    // The code is a sum of 1 for X, 2 for Y and, in a beam, 4 for the rotation: a beam node fixed
    // in X and in rotation gets 1 + 4 = 5.
    std::int32_t code = 0;
    if (a.Code(n, 1) != 0) code += 1;
    if (a.Code(n, 2) != 0) code += 2;
    if (beam) {
      if (a.Code(n, 3) != 0) code += 4;
    } else if (a.Code(n, 3) == 0 && m.NodeDefined[n]) {
      ++adjusted.zCodesDropped;  // Z is no freedom here: the editor always fixes it
    }
    m.RestraintCode[n] = code;
  }
  for (const InclinedRecord& r : a.inclined) {
    // An angle of 30.125 gives 3012.5, which is 0.5 from a whole number, and is counted; 30.12
    // gives 3012 but for binary noise, which the tolerance absorbs.
    if (std::fabs(r.angle * 100 - std::round(r.angle * 100)) > 1E-6) ++adjusted.anglesRounded;
    m.RestraintCode[r.node] = InclinedRestraintCode(r.angle);
  }
}

void takeLoads(const AnalysisModel& a, ElementType elementType, ModelStore& m,
               Adjustments& adjusted) {
  // Without a load case the forces and ForceScale stay as the new model has them.
  if (a.loadCases.empty()) return;
  const bool beam = elementType == ElementType::kBeam;
  for (const LoadRecord& load : a.loadCases.front().loads) {
    // Tested before the fixed directions, so that a Z load on a model without rotations counts
    // once, as a Z load, even where Z is fixed as well.
    if (load.direction == 3 && !beam) {
      ++adjusted.zLoadsDropped;
      continue;
    }
    if (a.Code(load.node, load.direction) != 0) {
      ++adjusted.fixedLoadsDropped;  // kova drops it too
      continue;
    }
    // Records for the same node and direction add up: 10 and then 5 give 15.
    Triple& f = m.NodeForce[load.node];
    double& component = load.direction == 1 ? f.x : load.direction == 2 ? f.y : f.z;
    component += load.magnitude;
    // Finite loads can still overflow when added, such as 1.5E308 twice, so the sum is tested
    // after each step.
    if (!std::isfinite(component)) {
      throw Refusal{"THE LOADS ON NODE " + std::to_string(load.node) +
                    " ADD UP BEYOND THE RANGE OF A REAL"};
    }
  }
  // The largest X or Y force in size, but at least 1.0: forces of 300 and -1200 give 1200, forces
  // of 0.2 and -0.5 give 1.0. Moments in z are left out. The loop needs MaxNode, so takeNodes must
  // have run before.
  m.ForceScale = 1.0;
  for (int n = 1; n <= m.MaxNode; ++n) {
    m.ForceScale =
        std::max({m.ForceScale, std::fabs(m.NodeForce[n].x), std::fabs(m.NodeForce[n].y)});
  }
}

void takeGroup(const AnalysisGroup& group, ModelStore& m) {
  const GroupHeader& h = group.header;
  m.ElementType = h.elementType;
  m.MaterialCount = static_cast<std::int16_t>(h.materialCount);
  const int constants = MaterialConstantCount(h.elementType);
  for (const MaterialRecord& set : group.materials) {
    for (int c = 0; c < constants; ++c) {
      // Stored under the set's own number, so the order of the sets in the file does not matter.
      m.Materials[set.set].value[static_cast<std::size_t>(c)] = set.constants[c];
    }
  }
  m.ElementCount = static_cast<std::int16_t>(group.elements.size());
  const bool fourNodes = IsQuadrilateralType(h.elementType);
  for (std::size_t k = 0; k < group.elements.size(); ++k) {
    const AnalysisElement& e = group.elements[k];
    // The list counts from 0, the editor's element table from 1.
    Element& to = m.Elements[k + 1];
    to.NodeI = static_cast<std::int16_t>(e.nodes[0]);
    to.NodeJ = static_cast<std::int16_t>(e.nodes[1]);
    // K and L are copied even when they are equal, since that is how CornerCount tells a triangle
    // from a quadrilateral.
    if (fourNodes) {
      to.NodeK = static_cast<std::int16_t>(e.nodes[2]);
      to.NodeL = static_cast<std::int16_t>(e.nodes[3]);
    }
    to.Material = static_cast<std::int16_t>(e.material);
  }
}

// The load cases behind the first and the sections, carried as they are; the first case keeps
// its number.
void takeCarried(const AnalysisModel& a, ModelStore& m) {
  CarriedRecords& carried = m.Carried;
  if (!a.loadCases.empty()) carried.editedCase = a.loadCases.front().number;
  for (std::size_t c = 1; c < a.loadCases.size(); ++c) {
    carried.cases.push_back({a.loadCases[c].number, a.loadCases[c].loads});
  }
  carried.sections = a.sections.text;
  // The size is that of the cases written out as text plus the sections, taken before
  // FitCarriedRecords drops anything.
  const std::size_t size = CarriedCasesText(carried.cases).size() + carried.sections.size();
  if (size > kMaxCarriedText) {
    throw Refusal{"ITS LOAD CASES BEHIND THE FIRST AND ITS SECTIONS TAKE " + std::to_string(size) +
                  " BYTES, THE EDITOR HOLDS " + std::to_string(kMaxCarriedText)};
  }
}

// Handed to the reader, which reports a count beyond them as AnalysisLimitExceeded. They also keep
// the counts and numbers within the editor's tables, which the take functions index without checks
// of their own.
AnalysisLimits editorLimits() {
  AnalysisLimits limits;
  limits.nodes = kMaxNodes;
  limits.groups = 1;
  limits.elements = kMaxElements;
  limits.materialSets = kMaxMaterials;
  return limits;
}

}  // namespace

AnalysisImport ImportAnalysis(std::istream& in, const std::string& fileName,
                              const ModelStore& current) {
  AnalysisImport result;
  const std::string refused = fileName + " NOT IMPORTED: ";
  try {
    const AnalysisModel a = ReadAnalysisModel(in, fileName, editorLimits());
    // Runs before anything is copied, because the steps below rely on its checks, such as one
    // inclined record per roller.
    checkHoldable(a);
    const AnalysisGroup& group = a.groups.front();
    auto m = std::make_unique<ModelStore>();
    Adjustments adjusted;
    m->Title = editorTitle(a.title, adjusted);
    m->OldTitle = current.OldTitle;
    m->StatusText = current.StatusText;
    m->EntitySwitch = current.EntitySwitch;
    m->LabelSwitch = current.LabelSwitch;
    takeGroup(group, *m);
    takeNodes(a, group, *m, adjusted);
    takeLoads(a, group.header.elementType, *m, adjusted);
    takeCarried(a, *m);
    // Has to follow all the take steps: whether a carried record fits depends on the element type,
    // the elements, the nodes, their restraints and the case numbers.
    adjusted.carriedDropped = FitCarriedRecords(*m);
    if (a.loadCases.size() > 1) {
      result.notes.push_back("THE FIRST OF " + std::to_string(a.loadCases.size()) +
                             " LOAD CASES EDITED, THE OTHERS CARRIED AS THEY ARE");
    }
    // Asked after the fitting, so sections that were emptied by it are not announced as carried.
    if (!m->Carried.sections.empty()) {
      result.notes.push_back("THE SECTIONS BEHIND THE ELEMENTS CARRIED AS THEY ARE");
    }
    // Built last, when carriedDropped is known too.
    if (const std::string text = adjusted.message(); !text.empty()) result.notes.push_back(text);
    result.model = std::move(m);
    result.outcome = AnalysisImport::Outcome::kImported;
  } catch (const AnalysisLimitExceeded& limit) {
    result.outcome = AnalysisImport::Outcome::kRefused;
    result.problem = refused + std::to_string(limit.count()) + " " + limit.counted() +
                     ", THE EDITOR HOLDS " + std::to_string(limit.limit());
  } catch (const Refusal& refusal) {
    result.outcome = AnalysisImport::Outcome::kRefused;
    result.problem = refused + refusal.reason;
  } catch (const RecordError& error) {
    result.outcome = AnalysisImport::Outcome::kUnreadable;
    result.problem = "INPUT ERROR - FILE " + error.file() + ", LINE " +
                     std::to_string(error.line()) + ", " + error.record() + ": " + error.problem();
  }
  return result;
}

}  // namespace kova::input
