// The model's undo steps, undo and redo with their message, and the unsaved-work warnings.
#include "input/screen/model_steps.h"

#include <optional>

#include "input/editing/carried_records.h"
#include "input/screen/drawing.h"
#include "input/screen/screen_frame.h"
#include "toolkit/interaction/input_line.h"

namespace kova::input {
namespace {

// The model after an undo or redo: the view fitted again when the step brought back another
// autoscale window, then the title, the drawing and the status box.
void showModel(InputState& state, const ModelStore& before) {
  const ModelStore& m = state.model;
  if (m.WinXMin != before.WinXMin || m.WinYMin != before.WinYMin || m.WinXMax != before.WinXMax ||
      m.WinYMax != before.WinYMax) {
    state.ui.view.AspectFit(m.WinXMin, m.WinYMin, m.WinXMax, m.WinYMax);
  }
  DrawTitle(state);
  Redraw(state);
}

// The message of an undo or redo on the prompt line, in place of whatever stood there.
void showStepMessage(InputState& state, const std::string& message) {
  Platform& p = state.platform();
  const int y = state.ui.layout.promptY;
  state.colour(kBackground);
  if (!state.stepMessage.empty()) p.outtextxy(0, y, state.stepMessage);
  if (!state.ui.promptShown.empty()) p.outtextxy(0, y, state.ui.promptShown);
  state.colour(kPromptColour);
  p.outtextxy(0, y, message);
  state.colour(kTextColour);
  state.stepMessage = message;
}

void step(InputState& state, std::optional<std::string> (UndoHistory::*move)(ModelStore&),
          const char* done, const char* nothing) {
  const ModelStore before = state.model;
  const std::optional<std::string> what = (state.history.*move)(state.model);
  if (what) showModel(state, before);
  showStepMessage(state, what ? done + *what : std::string(nothing));
}

}  // namespace

void RecordStep(InputState& state, const std::string& what) {
  // The edit may have left carried records that no longer fit: they go with the same step.
  const int before = CarriedRecordCount(state.history.recorded());
  FitCarriedRecords(state.model);
  const int dropped = before - CarriedRecordCount(state.model);
  state.history.record(state.model, what);
  if (dropped > 0) {
    Redraw(state);
    ShowMessage(state.ui, CarriedDroppedText(dropped));
  }
}

void RecordReplacement(InputState& state, const std::string& what) {
  state.history.record(state.model, what, UndoHistory::Scope::kWholeStore);
}

bool ModelChanged(const InputState& state) {
  return state.history.changed(state.model);
}

void MarkStored(InputState& state) {
  state.history.markStored(state.model);
}

std::string WithChangedWarning(const InputState& state, const std::string& question) {
  return ModelChanged(state) ? std::string(kModelChanged) + "  " + question : question;
}

void UndoStep(InputState& state) {
  step(state, &UndoHistory::undo, kUndone, kNothingToUndo);
}

void RedoStep(InputState& state) {
  step(state, &UndoHistory::redo, kRedone, kNothingToRedo);
}

void ClearStepMessage(InputState& state) {
  if (state.stepMessage.empty()) return;
  Platform& p = state.platform();
  const int y = state.ui.layout.promptY;
  state.colour(kBackground);
  p.outtextxy(0, y, state.stepMessage);
  if (!state.ui.promptShown.empty()) {
    state.colour(kPromptColour);
    p.outtextxy(0, y, state.ui.promptShown);
  }
  state.colour(kTextColour);
  state.stepMessage.clear();
}

EditorKeys::EditorKeys(InputState& state) : state_(state) {
  state.ui.menuHooks.otherKey = [&state](int key) {
    if (key == kUndoKey) UndoStep(state);
    if (key == kRedoKey) RedoStep(state);
  };
  state.ui.menuHooks.chosen = [&state] { ClearStepMessage(state); };
  state.platform().setCloseWarning(kChangedCloseWarning);
  state.platform().setCloseCheck([&state] { return ModelChanged(state); });
}

EditorKeys::~EditorKeys() {
  state_.platform().setCloseCheck({});
  state_.ui.menuHooks = MenuHooks{};
}

}  // namespace kova::input
