// The undo history of the model: every completed change is one step, kept as a copy of the model
// from before it, so that undo and redo move between whole states; and whether the model has
// changed since it was last stored or recalled. No screen: the editor's keys and messages are
// in the screen room.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "input/model/model_store.h"

namespace kova::input {

// Whether two stores hold the same model: the title, the counters, the nodes, elements,
// materials, restraints, forces, the pressures on their edges and the geometry. What only shows
// or derives the model does not count: the view window, the display switches, the texts last
// drawn, the force scale of the arrows, the edge list's bookkeeping and the pressure forces
// (which follow from the pressures and the coordinates).
bool SameModel(const ModelStore& a, const ModelStore& b);

// The steps kept for undo: the oldest goes when a newer one would make more.
inline constexpr int kUndoDepth = 100;

class UndoHistory {
 public:
  // How an undone or redone step treats what only shows the model (the view window, the
  // display switches). An edit keeps them as they are at the moment; a step that replaced the
  // whole store (a recall, CLEAR MEM, an import) brings back those of the state it returns to.
  enum class Scope { kModel, kWholeStore };

  UndoHistory();

  // Records the change from the model as last recorded to `model` as one step named `what`
  // ("NODE 3 DEFINED"); a step recorded drops every step that could be redone. Records nothing
  // and returns false when the model is the same.
  bool record(const ModelStore& model, const std::string& what, Scope scope = Scope::kModel);
  // Puts `model` back to the state before the last step and returns the step's name; nothing
  // when there is no step. A change that was never recorded becomes a step of its own first
  // ("LAST CHANGE"), so that nothing is lost without a trace.
  std::optional<std::string> undo(ModelStore& model);
  // Brings back the step undone last; nothing when there is none.
  std::optional<std::string> redo(ModelStore& model);
  int undoSteps() const { return static_cast<int>(undo_.size()); }
  int redoSteps() const { return static_cast<int>(redo_.size()); }

  // Changed: `model` is not the state last stored or recalled, and not empty (an empty model,
  // as at the start or after CLEAR MEM, has nothing to lose).
  bool changed(const ModelStore& model) const;
  // The model as it is now was stored (NAME.MOD written) or recalled.
  void markStored(const ModelStore& model);
  // The model counts as changed until the next store, whatever steps are undone or redone.
  void markChanged();
  // Forgets every step; the model as it is counts as stored.
  void reset(const ModelStore& model);

  // The model as last recorded, undone or redone.
  const ModelStore& recorded() const { return current_; }

  // The bytes the steps and the last recorded model hold.
  std::size_t bytes() const;

 private:
  struct Step {
    std::string what;
    ModelStore other;  // the state on the other side of the step
    Scope scope;
    long serial;  // that state's number
  };
  // Records a change made without a step, under a name of its own.
  void settle(const ModelStore& model);
  // `model` becomes the state of `step`, and the state left goes onto `other` for the way back.
  std::string move(ModelStore& model, std::deque<Step>& from, std::deque<Step>& other);

  std::deque<Step> undo_, redo_;
  ModelStore current_;  // the model as last recorded, undone or redone
  long serial_ = 0;     // the number of that state
  long next_ = 1;
  long stored_ = 0;  // the number of the state last stored or recalled; -1 for none
};

}  // namespace kova::input
