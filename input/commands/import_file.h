// F4 IMP FN.ANA of the file menu: an analysis file opened in the editor, with what the editor
// refuses or adjusts shown in the prompt area.
#pragma once

#include <string>
#include <vector>

#include "input/screen/input_state.h"

namespace kova::input {

// IMP FN.ANA for a typed name (the name without extension, as the other file commands take
// it): true when the model was imported, then drawn with its title and status box and the view
// fitted to it. A file that cannot be found, read or held leaves the model as it was; bad input
// and refusals are also written whole to the error stream.
bool ImportModel(InputState& state, const std::string& typedName);

// The model named on kovaip's command line: a name ending in ".ANA" (any case) imports that
// analysis file, any other name recalls NAME.MOD (a name ending in ".MOD" that file).
void OpenNamedModel(InputState& state, const std::string& name);

// A message in the prompt colour over as many lines of the prompt area as it needs, then the
// key wait, then erased. The area holds the lines from the prompt line down to the frames; a
// message longer than the area is shortened, its last line ending in "...".
void ShowPromptAreaMessage(InputState& state, const std::string& text);
// The lines of that message, for a screen `columns` characters wide and `rows` lines high:
// broken at the last blank of each line where there is one, cut otherwise.
std::vector<std::string> PromptAreaLines(const std::string& text, std::size_t columns,
                                         std::size_t rows);

}  // namespace kova::input
