// Rotations that no member end holds any more, taken out of the equations: the equation table
// numbered again without them, and the element and load scratch files and the column heights
// made anew in the new numbering.
#pragma once

#include "analysis/run/analysis.h"

namespace kova {

// Takes analysis.frames->droppedRotations out of the equations (nothing without any).
void DropRotations(Analysis& analysis);

}  // namespace kova
