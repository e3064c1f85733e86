// The drawing of the carried sections on the model: hinges, springs and the member loads of the
// edited load case, drawn with the loads.
#pragma once

#include "common/frame_sections.h"
#include "input/screen/input_state.h"

namespace kova::input {

// A small open circle inside each released member end, in the element colour.
void DrawHinges(InputState& state, const FrameSections& sections);
// A zigzag along each spring's direction from its node (a coil for a rotation), in the
// restraint colour.
void DrawSprings(InputState& state, const FrameSections& sections);
// Arrows along each member load of the edited case, in the load colour: a row of arrows under a
// spread load, one arrow for a point force, a turning arrow for a point moment.
void DrawMemberLoads(InputState& state, const FrameSections& sections);

}  // namespace kova::input
