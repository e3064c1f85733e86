// FILES: recall NAME.MOD, store NAME.MOD together with the analysis file NAME.ANA, import NAME.ANA.
#pragma once

#include <string>

#include "common/file_operations.h"
#include "input/screen/input_state.h"

namespace kova::input {

// A file command for the typed name: true when the file menu is left afterwards.
using FileCommand = bool (*)(InputState& state, const std::string& typedName);
// "F1 RCL FN.MOD", "F2 STO FN.MOD" (with its continuation line beside F3, which does nothing)
// and "F4 IMP FN.ANA", each asking a name first.
extern const Menu<FileCommand> kFileMenu;
void FileMenu(InputState& state);

// The typed name with "." and the extension added and the file's own name in upper case; a
// folder typed in front keeps its case: "models/plate", "mod" gives "models/PLATE.MOD".
std::string AddExtension(const std::string& name, const std::string& extension);

// RCL FN.MOD for a typed name: true when the model was recalled (then the title, the model and
// the status box are drawn again).
bool RecallModel(InputState& state, const std::string& typedName);
// STO FN.MOD & FN.ANA for a typed name: true when both files were written or the export refused
// an incomplete model (back to the main menu), false to show the file menu again. The files are
// written through `files` (the real file system by default).
bool StoreModel(InputState& state, const std::string& typedName);
bool StoreModel(InputState& state, const std::string& typedName, FileOperations& files);

}  // namespace kova::input
