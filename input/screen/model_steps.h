// The model's changes as the user sees them: each completed edit recorded as one undo step,
// Ctrl+Z and Ctrl+Y at every menu with their message on the prompt line, and the warnings
// before unsaved work is lost (the prompt line's, and the window's close button).
#pragma once

#include <string>

#include "input/screen/input_state.h"

namespace kova::input {

inline constexpr const char* kModelChanged = "MODEL CHANGED SINCE LAST STORE";
inline constexpr const char* kNothingToUndo = "NOTHING TO UNDO";
inline constexpr const char* kNothingToRedo = "NOTHING TO REDO";
inline constexpr const char* kUndone = "UNDONE: ";
inline constexpr const char* kRedone = "REDONE: ";
// The window's title after a first click on its close button while the model has changed.
inline constexpr const char* kChangedCloseWarning =
    "KOVA - model changed - close again to quit without saving";
// Ctrl+Z and Ctrl+Y as readkey gives them.
inline constexpr int kUndoKey = 26;
inline constexpr int kRedoKey = 25;

// Records the change of the model since the last step as one undo step named `what` (such as
// "NODE 3 DEFINED"); nothing is recorded when the model did not change. Every command calls it
// once for each edit it completes.
void RecordStep(InputState& state, const std::string& what);
// The same for a change that replaced the whole store (a recall, CLEAR MEM, an import): undoing
// it brings back the view window and the display switches of the model before, too.
void RecordReplacement(InputState& state, const std::string& what);

// Whether the model changed since the last store that wrote NAME.MOD, or since the last recall.
// An empty model (at the start, after CLEAR MEM) has nothing to lose and counts as unchanged.
bool ModelChanged(const InputState& state);
// The model as it is was stored (NAME.MOD written) or recalled: it counts as unchanged.
void MarkStored(InputState& state);
// A question that may lose unsaved work (EXIT, CLEAR MEM, a recall): when the model changed,
// "MODEL CHANGED SINCE LAST STORE" stands in front of it, so that the prompt line shows the
// warning, in the prompt colour and without waiting for a key, right before the question. The
// question and its answers stay the same. Unchanged, the question alone.
std::string WithChangedWarning(const InputState& state, const std::string& question);

// Ctrl+Z and Ctrl+Y: the last step undone, or the last undone step brought back. The drawing,
// the title and the status box follow, and the prompt line says what happened ("UNDONE: NODE 3
// DEFINED", "NOTHING TO UNDO") until the next menu choice.
void UndoStep(InputState& state);
void RedoStep(InputState& state);
// Erases the message of the last undo or redo, giving the prompt line back to the prompt that
// stood there before.
void ClearStepMessage(InputState& state);

// Undo and redo at every menu, their message cleared at the next menu choice, and the window's
// close button warning only while the model has changed (with kChangedCloseWarning). The
// returned guard takes the close check away again when the program ends.
class EditorKeys {
 public:
  explicit EditorKeys(InputState& state);
  ~EditorKeys();
  EditorKeys(const EditorKeys&) = delete;
  EditorKeys& operator=(const EditorKeys&) = delete;

 private:
  InputState& state_;
};

}  // namespace kova::input
