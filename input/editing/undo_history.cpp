// The undo history of the model, as whole copies of the store.
#include "input/editing/undo_history.h"

#include <vector>

namespace kova::input {
namespace {

// The pressures on the edge list, each with its two nodes: the model's pressures, whatever the
// list's order or staleness.
struct EdgeLoad {
  Edge edge;
  double pressure;
  bool operator==(const EdgeLoad&) const = default;
};

std::vector<EdgeLoad> edgeLoads(const ModelStore& m) {
  std::vector<EdgeLoad> loads;
  for (int k = 1; k <= m.EdgeCount && k <= kMaxEdges; ++k) {
    if (m.EdgePressure[k] != 0) loads.push_back({m.Edges[k], m.EdgePressure[k]});
  }
  return loads;
}

// What shows the model on this screen and must not jump back with it: the texts last drawn.
void keepDrawnTexts(ModelStore& restored, const ModelStore& shown) {
  restored.OldTitle = shown.OldTitle;
  restored.StatusText = shown.StatusText;
}

// The view and the display switches of the moment, which an edit's undo leaves alone.
void keepViewSettings(ModelStore& restored, const ModelStore& shown) {
  restored.WinXMin = shown.WinXMin;
  restored.WinYMin = shown.WinYMin;
  restored.WinXMax = shown.WinXMax;
  restored.WinYMax = shown.WinYMax;
  restored.EntitySwitch = shown.EntitySwitch;
  restored.LabelSwitch = shown.LabelSwitch;
}

constexpr const char* kUnrecordedChange = "LAST CHANGE";

}  // namespace

bool SameModel(const ModelStore& a, const ModelStore& b) {
  return a.Title == b.Title && a.MaxNode == b.MaxNode && a.ElementCount == b.ElementCount &&
         a.MaterialCount == b.MaterialCount && a.ElementType == b.ElementType &&
         a.CurrentMaterial == b.CurrentMaterial && a.NextPoint == b.NextPoint &&
         a.NextLine == b.NextLine && a.NextArc == b.NextArc && a.NodeDefined == b.NodeDefined &&
         a.NodeXY == b.NodeXY && a.NodeForce == b.NodeForce && a.NodeSpare == b.NodeSpare &&
         a.RestraintCode == b.RestraintCode && a.Elements == b.Elements &&
         a.Materials == b.Materials && a.Points == b.Points && a.Lines == b.Lines &&
         a.Arcs == b.Arcs && a.ArcGeom == b.ArcGeom && edgeLoads(a) == edgeLoads(b) &&
         a.Carried == b.Carried;
}

UndoHistory::UndoHistory() {
  ClearModel(current_);
}

bool UndoHistory::record(const ModelStore& model, const std::string& what, Scope scope) {
  if (SameModel(model, current_)) return false;
  undo_.push_back({what, current_, scope, serial_});
  if (static_cast<int>(undo_.size()) > kUndoDepth) undo_.pop_front();
  redo_.clear();
  current_ = model;
  serial_ = next_++;
  return true;
}

void UndoHistory::settle(const ModelStore& model) {
  record(model, kUnrecordedChange);
}

std::string UndoHistory::move(ModelStore& model, std::deque<Step>& from, std::deque<Step>& other) {
  Step step = std::move(from.back());
  from.pop_back();
  ModelStore& restored = step.other;
  keepDrawnTexts(restored, model);
  if (step.scope == Scope::kModel) keepViewSettings(restored, model);
  other.push_back({step.what, model, step.scope, serial_});
  model = restored;
  current_ = model;
  serial_ = step.serial;
  return step.what;
}

std::optional<std::string> UndoHistory::undo(ModelStore& model) {
  settle(model);
  if (undo_.empty()) return std::nullopt;
  return move(model, undo_, redo_);
}

std::optional<std::string> UndoHistory::redo(ModelStore& model) {
  // A change never recorded would be lost by going to a later state: it becomes the last step,
  // which leaves nothing to redo.
  settle(model);
  if (redo_.empty()) return std::nullopt;
  return move(model, redo_, undo_);
}

bool UndoHistory::changed(const ModelStore& model) const {
  // An empty model, as at the start or after CLEAR MEM, holds nothing to lose.
  static const ModelStore empty = [] {
    ModelStore m;
    ClearModel(m);
    return m;
  }();
  if (SameModel(model, empty)) return false;
  return serial_ != stored_ || !SameModel(model, current_);
}

void UndoHistory::markStored(const ModelStore& model) {
  settle(model);
  stored_ = serial_;
}

void UndoHistory::markChanged() {
  stored_ = -1;
}

void UndoHistory::reset(const ModelStore& model) {
  undo_.clear();
  redo_.clear();
  current_ = model;
  serial_ = next_++;
  stored_ = serial_;
}

std::size_t UndoHistory::bytes() const {
  std::size_t total = sizeof(*this);
  for (const auto* steps : {&undo_, &redo_}) {
    total += steps->size() * sizeof(Step);
    for (const Step& s : *steps) {
      total += s.what.capacity() + s.other.Carried.sections.capacity();
      for (const CarriedLoadCase& c : s.other.Carried.cases) {
        total += sizeof(c) + c.loads.capacity() * sizeof(LoadRecord);
      }
    }
  }
  return total;
}

}  // namespace kova::input
