// The options menu (node and element switches, the displacement scale factor, mono and colour)
// and the two drawings the switches turn on.
#pragma once

#include <optional>
#include <string>

#include "output/output_state.h"

namespace kova {

// Every element at its undeformed position in colour number `colour`: NodeI to NodeJ and, for
// the 2-D types, on to NodeK, NodeL and back to NodeI.
void DrawElements(OutputState& state, int colour);
// "*" centred on every node right of the view window's left edge and below its top edge.
void DrawNodeMarkers(OutputState& state);

// "ENTER NEW SCALE FACTOR [OLD = " + the factor in 8 columns with 2 decimals + "] = ".
std::string ScaleFactorPrompt(double dispScale);

// F9 OPTIONS of the main menu; returns on F10.
void OptionsMenu(OutputState& state);
extern const OutputMenu kOptionsMenu;

}  // namespace kova
